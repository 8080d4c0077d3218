// libansilove as a second opinion on a splice: the field's own renderer,
// written apart from korvanti, draws the spliced picture as it was drawn
// when every row fills the 80 columns, and skewed when rows stop short.
//
// Each picture is compared with its drawing: the same rows, each put in
// place by a cursor position (ESC [ row ; 1 H), which every viewer draws
// the same, line ends and wraps aside. The input itself is not the
// reference, because libansilove wraps as soon as column 80 is drawn, so it
// shows an 80-column row followed by CR LF with a blank row after it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/fit.h"
#include "art/portable.h"
#include "art/viewer.h"
#include "tests/linux/png_pixels.h"
#include "tests/support/fitted_splice.h"
#include "tests/support/temp_dir.h"
#include "windows/console/linux/ansilove_library.h"
#include "windows/console/platform.h"

namespace {

using testing_support::decodePng;
using testing_support::PngPixels;
using testing_support::readFile;
using testing_support::TempDir;

const std::string esc = "\x1b";

// Every row fills the 80 columns: full blocks; text, a run of blanks
// written as a cursor move, one last cell; two shades.
const std::vector<std::string> fullRows = {
    esc + "[0;1;33;44m" + std::string(80, '\xDB'),
    esc + "[0;32m KORVANTI" + esc + "[70C" + esc + "[1;31m#",
    esc + "[0;35;47m" + std::string(40, '\xB1') + std::string(40, '\xB2'),
};

// Rows of 64, 42 and 3 columns.
const std::vector<std::string> shortRows = {
    esc + "[0;1;34m" + std::string(64, '\xB0'),
    esc + "[0;36m" + std::string(42, '\xB1'),
    esc + "[0;31mEND",
};

std::string joined(const std::vector<std::string>& rows, const std::string& between) {
    std::string bytes;
    for (const std::string& row : rows) bytes += row + between;
    return bytes;
}

// What korvanti writes with /C: the clear, the rows with nothing between
// them, one CR LF.
std::string spliced(const std::vector<std::string>& rows) { return esc + "[2J" + joined(rows, "") + "\r\n"; }

std::string drawing(const std::vector<std::string>& rows) {
    std::string bytes;
    for (std::size_t row = 0; row < rows.size(); ++row) bytes += esc + "[" + std::to_string(row + 1) + ";1H" + rows[row];
    return bytes;
}

// What korvanti --png hands libansilove: the picture as the viewer model
// draws it, every row put in place.
std::string asDrawn(std::string_view picture) { return art::portableDrawing(art::draw(picture)); }

class PngPreview : public ::testing::Test {
protected:
    void SetUp() override {
        void* present = ::dlopen(backend::ansiloveLibraryName, RTLD_LAZY);
        if (present == nullptr) GTEST_SKIP() << backend::ansiloveLibraryName << " is not installed on this machine";
        ::dlclose(present);
    }

    PngPixels rendered(const std::string& name, const std::string& picture, platform::PngRedraw redraw = nullptr) {
        const std::string png = directory.file(name + ".png");
        const std::string reason = platform::renderPng(directory.write(name + ".ans", picture), png, redraw);
        EXPECT_EQ(reason, "") << name;
        return decodePng(readFile(png));
    }

    TempDir directory;
};

TEST_F(PngPreview, AnEightyColumnPictureSplicedShowsAsDrawn) {
    const PngPixels drawn = rendered("drawn", drawing(fullRows));
    EXPECT_EQ(drawn.width, 640);
    EXPECT_EQ(drawn.height, 3 * 16);
    // Bright yellow at the top left, black where the second row begins.
    EXPECT_EQ(drawn.rgb.front(), 0xFFFF55u);
    EXPECT_EQ(drawn.rgb[16 * 640], 0x000000u);
    EXPECT_TRUE(rendered("spliced", spliced(fullRows)) == drawn);
}

TEST_F(PngPreview, ShortRowsSplicedRunIntoTheNext) {
    const PngPixels drawn = rendered("drawn", drawing(shortRows));
    // With their line ends the short rows show as drawn; without, skewed.
    EXPECT_TRUE(rendered("picture", joined(shortRows, "\r\n")) == drawn);
    EXPECT_FALSE(rendered("spliced", spliced(shortRows)) == drawn);
}

// The previews' one truth: drawn through the viewer model, a picture, its
// splice where that shows the same, and its fitted splice give the same
// pixels, and an LF-only picture shows its staircase as --view does.
TEST_F(PngPreview, ThroughTheModelTheSourceItsSpliceAndItsFitAreTheSamePixels) {
    const PngPixels drawn = rendered("drawn", drawing(fullRows));
    const std::string source = joined(fullRows, "\r\n");
    // As it is, libansilove shows a blank row under each full row.
    EXPECT_FALSE(rendered("source", source) == drawn);
    EXPECT_TRUE(rendered("source-model", source, asDrawn) == drawn);
    EXPECT_TRUE(rendered("spliced-model", spliced(fullRows), asDrawn) == drawn);

    const std::string shortSource = joined(shortRows, "\r\n");
    const std::vector<art::LineEnd> ends(shortRows.size(), art::LineEnd{true, 1});
    const std::string fitted = testing_support::fittedSplice(shortRows, ends, esc + "[2J");
    const PngPixels shortDrawn = rendered("short-drawn", drawing(shortRows));
    EXPECT_TRUE(rendered("short-model", shortSource, asDrawn) == shortDrawn);
    EXPECT_TRUE(rendered("fitted", fitted + "\r\n") == shortDrawn);
    EXPECT_TRUE(rendered("fitted-model", fitted + "\r\n", asDrawn) == shortDrawn);
}

TEST_F(PngPreview, AnLfOnlyPictureShowsTheStaircaseTheModelDraws) {
    const std::string lfOnly = "AB\nCD\nEF\n";
    const PngPixels staircase = rendered("staircase", esc + "[1;1HAB" + esc + "[2;3HCD" + esc + "[3;5HEF");
    EXPECT_FALSE(rendered("as-it-is", lfOnly) == staircase);
    EXPECT_TRUE(rendered("model", lfOnly, asDrawn) == staircase);
}

TEST_F(PngPreview, APictureThatShowsNothingIsNoPicture) {
    const std::string picture = directory.write("blank.ans", "\r\n\r\n");
    const std::string png = directory.file("blank.png");
    EXPECT_EQ(platform::renderPng(picture, png, asDrawn), picture + " shows nothing: there is no picture to render");
    EXPECT_EQ(directory.entryCount(), 1);
}

TEST_F(PngPreview, ANewPngReplacesTheOldOneKeepingItsModeAndLeavesNothingElse) {
    const std::string picture = directory.write("art.ans", drawing(fullRows));
    const std::string png = directory.write("art.png", "an older file");
    ASSERT_EQ(::chmod(png.c_str(), 0640), 0);
    ASSERT_EQ(platform::renderPng(picture, png), "");
    EXPECT_EQ(decodePng(readFile(png)).width, 640);
    struct stat status {};
    ASSERT_EQ(::stat(png.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(directory.entryCount(), 2);
}

TEST_F(PngPreview, ANewPngGetsTheModeOfANewFile) {
    const std::string png = directory.file("art.png");
    const mode_t mask = ::umask(027);
    const std::string reason = platform::renderPng(directory.write("art.ans", drawing(fullRows)), png);
    ::umask(mask);
    ASSERT_EQ(reason, "");
    struct stat status {};
    ASSERT_EQ(::stat(png.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(PngPreview, AFailureNamesItsCauseAndLeavesTheFilesAsTheyWere) {
    const std::string picture = directory.write("art.ans", drawing(fullRows));
    const std::string empty = directory.write("empty.ans", "");
    const std::string png = directory.write("art.png", "an older file");
    const std::string folder = directory.file("folder");
    std::filesystem::create_directory(folder);
    const std::string fifo = directory.file("fifo.ans");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string picture;
        std::string png;
        std::string reason;
    };
    const Case cases[] = {
        {directory.file("missing.ans"), png, "cannot read " + directory.file("missing.ans") + ": No such file or directory"},
        {directory.path.string(), png, "cannot read " + directory.path.string() + ": Is a directory"},
        {empty, png, empty + " is empty: there is no picture to render"},
        {fifo, png, "cannot read " + fifo + ": not a regular file"},
        {picture, picture, "the PNG " + picture + " would replace its own picture"},
        {picture, directory.file("no/such/dir.png"),
         "cannot write " + directory.file("no/such/dir.png") + ": No such file or directory"},
        // Rendered, but it cannot take the folder's place.
        {picture, folder, "cannot write " + folder + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + " -> " + c.png);
        EXPECT_EQ(platform::renderPng(c.picture, c.png), c.reason);
        EXPECT_EQ(readFile(png), "an older file");
        EXPECT_EQ(readFile(picture), drawing(fullRows));
        EXPECT_EQ(directory.entryCount(), 5);
    }
}

// A PNG named by a link replaces the file the link leads to, as the
// splice's output does; a link that leads nowhere is refused, and a hostile
// name is quoted in the reason.
TEST_F(PngPreview, ALinkIsFollowedToTheFileItNames) {
    const std::string picture = directory.write("art.ans", drawing(fullRows));
    std::filesystem::create_directory(directory.file("real"));
    const std::string target = directory.write("real/art.png", "an older file");
    const std::string link = directory.file("link.png");
    ASSERT_EQ(::symlink("real/art.png", link.c_str()), 0);
    EXPECT_EQ(platform::renderPng(picture, link), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(decodePng(readFile(target)).width, 640);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.file("real")), {}), 1);

    const std::string dangling = directory.file("dangling\x1b]0;T\a.png");
    ASSERT_EQ(::symlink("nowhere/at/all.png", dangling.c_str()), 0);
    EXPECT_EQ(platform::renderPng(picture, dangling),
              "cannot write '" + directory.path.string() + "/dangling'$'\\033'']0;T'$'\\a''.png': No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(directory.file("nowhere")));
}

TEST(AnsiloveLibrary, ALibraryThatCannotServeIsNamedAndLeftClosed) {
    struct Case {
        const char* fileName;
        std::string reason;
    };
    const Case cases[] = {
        {"libansilove-that-is-not-there.so.1", "libansilove is not installed"},
        // A library that loads but has none of the entry points.
        {"libz.so.1", "the installed libansilove lacks a function the preview needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        backend::AnsiloveLibrary library{};
        EXPECT_EQ(backend::loadAnsiloveLibrary(c.fileName, library), c.reason);
        EXPECT_EQ(library.handle, nullptr);
    }
}

}  // namespace
