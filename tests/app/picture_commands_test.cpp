// --view and --png through the fake back end: what reaches the picture writer
// and the renderer, and the one line a failure gets.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/run.h"
#include "art/viewer.h"
#include "windows/console/attributes.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The characters of one recorded row, trailing blanks kept.
std::string rowText(const fake::PictureRecord& picture, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column)
        text += static_cast<char>(picture.cells[static_cast<std::size_t>((row - 1) * 80 + column)].character);
    return text;
}

struct Failed {
    int status;
    std::string error;
};

Failed runCapturingErrors(const std::vector<std::string>& arguments) {
    fake::reset();
    testing::internal::CaptureStderr();
    const int status = app::run(arguments);
    return {status, testing::internal::GetCapturedStderr()};
}

TEST(ViewCommand, WritesTheDrawnRowsWithoutTheLineEndAfterTheLast) {
    TempDir dir;
    // Red "AB", then a cursor move to row 3, column 5; the final CR LF only
    // moves the cursor.
    const std::string file = dir.write("art.ans", "\x1b[31mAB\r\n\x1b[3;5HZ\r\n");
    fake::reset();
    EXPECT_EQ(app::run({"--view", file, "--color=never"}), 0);
    ASSERT_EQ(fake::pictures().size(), 1u);
    const fake::PictureRecord& picture = fake::pictures()[0];
    ASSERT_EQ(picture.cells.size(), 3u * 80u);
    EXPECT_EQ(rowText(picture, 1), "AB" + std::string(78, ' '));
    EXPECT_EQ(rowText(picture, 2), std::string(80, ' '));
    EXPECT_EQ(rowText(picture, 3), "    Z" + std::string(75, ' '));
    EXPECT_EQ(picture.cells[0].attribute, 0x04);  // red on black, in the PC's order
    EXPECT_EQ(picture.cells[1].attribute, 0x04);
    EXPECT_EQ(picture.cells[2].attribute, 0x07);  // never drawn
    EXPECT_FALSE(picture.colour);
    EXPECT_EQ(fake::presentCount(), 0);  // no screen, no windows
    EXPECT_TRUE(fake::waits().empty());
}

// The picture ends with the last row that shows anything: a mark in any
// column, its last included, or a blank in colour. Rows at the bottom that
// show nothing are left off: a blank shows its background and nothing else,
// whatever its foreground or blink.
TEST(ViewCommand, TheLastRowShownIsTheLastThatShowsAnything) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t rows;
        bool colour = true;
    };
    const Case cases[] = {
        {"blanks in black on black", "x\r\n\x1b[30m   ", 1},
        {"blinking blanks", "x\r\n\x1b[5m   ", 1},
        {"NULs and FFh", std::string("x\r\n\0\xFF", 5), 1},
        {"a blank on blue", "x\r\n\r\n\x1b[44m \x1b[0m\r\n", 3},
        {"a mark in black on black", "x\r\n\x1b[30m.", 2},
        {"a glyph in column 80", "A\r\n\x1b[2;80HZ\r\n", 2, false},
        {"a glyph in column 1", "A\r\nZ\r\n\r\n", 2, false},
        {"a blank on blue in column 80", "A\r\n\x1b[3;80H\x1b[44m \x1b[0m\r\n", 3, false},
        {"only line ends after the first row", "A\r\n\r\n\r\n", 1, false},
        {"nothing at all", "\r\n", 0, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::reset();
        std::vector<std::string> arguments{"--view", dir.write("art.ans", c.bytes)};
        if (!c.colour) arguments.emplace_back("--color=never");
        EXPECT_EQ(app::run(arguments), 0);
        ASSERT_EQ(fake::pictures().size(), 1u);
        EXPECT_EQ(fake::pictures()[0].cells.size(), c.rows * 80u);
    }
}

// A picture may take up to 64 MiB; a byte more is refused with one line, as
// a device that never ends is. The bytes are carriage returns, which draw
// nothing, and then a Z, so the picture shows whether the last byte was read.
TEST(ViewCommand, APictureOfUpTo64MiBIsShownAndOneByteMoreIsRefused) {
    constexpr std::size_t limit = std::size_t{64} << 20;
    TempDir dir;
    for (const std::size_t size : {limit - 1, limit, limit + 1}) {
        SCOPED_TRACE(size);
        std::string bytes(size - 1, '\r');
        bytes += 'Z';
        const std::string file = dir.write("big.ans", bytes);
        bytes = {};
        const Failed run = runCapturingErrors({"--view", file, "--color=never"});
        if (size <= limit) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.error, "");
            ASSERT_EQ(fake::pictures().size(), 1u);
            ASSERT_EQ(fake::pictures()[0].cells.size(), 80u);
            EXPECT_EQ(rowText(fake::pictures()[0], 1), "Z" + std::string(79, ' '));
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.error, "korvanti: " + file + ": too large for a picture\n");
            EXPECT_TRUE(fake::pictures().empty());
        }
    }
}

// A picture in a file is written as its rows are left behind, when it never
// comes back up far: what the writer gets, call after call, is the whole
// picture as drawn, whichever way the picture goes. The picture is longer
// than one read, so rows are left behind between reads.
TEST(ViewCommand, RowsLeftBehindAreWrittenAsTheWholePictureWouldBe) {
    std::string tall;
    for (int row = 1; row <= 8000; ++row)
        tall += "\x1b[3" + std::to_string(row % 8) + "mrow " + std::to_string(row) + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        bool leftBehind;  // written in more parts than the bands of a whole picture
    } cases[] = {
        {"drawn downward", tall, true},
        {"back up a little at the end", tall + "\x1b[40AX\r\n", true},
        {"back to the top at the end", tall + "\x1b[HX", false},
        {"cleared at the end", tall + "\x1b[2JY", false},
        {"blank rows below the last", tall + std::string(200, '\n') + "   \r\n", true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.write("tall.ans", c.bytes);
        fake::reset();
        ASSERT_EQ(app::run({"--view", file, "--color=always"}), 0);
        std::vector<console::ScreenCell> written;
        for (const fake::PictureRecord& picture : fake::pictures())
            written.insert(written.end(), picture.cells.begin(), picture.cells.end());
        const art::Grid whole = art::draw(c.bytes);
        ASSERT_EQ(written.size() % 80u, 0u);
        const auto rows = static_cast<int>(written.size() / 80u);
        for (int row = 1; row <= whole.rows(); ++row)
            for (int column = 1; column <= 80; ++column) {
                const console::ScreenCell expected = row <= rows ? whole.at(row, column) : art::blankCell;
                const console::ScreenCell got =
                    row <= rows ? written[static_cast<std::size_t>((row - 1) * 80 + column - 1)] : art::blankCell;
                ASSERT_EQ(got, expected) << "row " << row << ", column " << column;
            }
        // Below the rows written, nothing shows.
        for (int row = rows + 1; row <= whole.rows(); ++row)
            for (int column = 1; column <= 80; ++column)
                ASSERT_FALSE(console::showsSomething(whole.at(row, column))) << "row " << row;
        const std::size_t bandsOfTheWhole = (static_cast<std::size_t>(rows) + 511) / 512;
        EXPECT_EQ(fake::pictures().size() > bandsOfTheWhole, c.leftBehind) << fake::pictures().size() << " parts";
    }
}

TEST(ViewCommand, ColourFollowsTheColorSwitchAndTheTerminal) {
    struct Case {
        std::vector<std::string> switches;
        bool terminal;
        bool colour;
    };
    const Case cases[] = {
        {{}, false, false},
        {{}, true, true},
        {{"--color=auto"}, true, true},
        {{"--color=never"}, true, false},
        {{"--color=always"}, false, true},
        {{"--color"}, false, true},
    };
    TempDir dir;
    const std::string file = dir.write("art.ans", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.switches) + (c.terminal ? " on a terminal" : " into a pipe"));
        fake::reset();
        fake::setOutputIsTerminal(c.terminal);
        std::vector<std::string> arguments = c.switches;
        arguments.insert(arguments.end(), {"--view", file});
        EXPECT_EQ(app::run(arguments), 0);
        ASSERT_EQ(fake::pictures().size(), 1u);
        EXPECT_EQ(fake::pictures()[0].colour, c.colour);
    }
}

TEST(ViewCommand, AnUnreadableFileOrAStrayNameIsOneLineAndStatusOne) {
    TempDir dir;
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--view", dir.file("missing.ans")}, "korvanti: " + dir.file("missing.ans") + ": No such file or directory\n"},
        {{"--view", dir.path.string()}, "korvanti: " + dir.path.string() + ": Is a directory\n"},
        {{"--view", dir.write("a.ans", "a"), "b.ans"}, "korvanti: --view shows one picture: korvanti --view FILE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Failed failed = runCapturingErrors(c.arguments);
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.error, c.error);
        EXPECT_TRUE(fake::pictures().empty());
        EXPECT_EQ(fake::presentCount(), 0);
    }
}

// A picture that does not reach standard output (a full device, a closed
// pipe) is a failure, not a success with nothing shown.
TEST(ViewCommand, AFailedWriteIsOneLineAndStatusOne) {
    TempDir dir;
    const std::string file = dir.write("art.ans", "AB\r\n");
    for (const int error : {ENOSPC, EPIPE}) {
        fake::reset();
        fake::setPictureWriteError(error);
        testing::internal::CaptureStderr();
        const int status = app::run({"--view", file});
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("korvanti: standard output: ") + std::strerror(error) + "\n");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(fake::pictures().size(), 1U);
    }
}

TEST(PngCommand, HandsThePictureAndTheImageToTheRenderer) {
    fake::reset();
    EXPECT_EQ(app::run({"--png", "out.png", "art.ans"}), 0);
    ASSERT_EQ(fake::pngRenders().size(), 1u);
    EXPECT_EQ(fake::pngRenders()[0].picturePath, "art.ans");
    EXPECT_EQ(fake::pngRenders()[0].pngPath, "out.png");
    // libansilove is given the picture as --view shows it: LF goes straight
    // down, and each row is put in place.
    ASSERT_NE(fake::pngRenders()[0].redraw, nullptr);
    EXPECT_EQ(fake::pngRenders()[0].redraw("AB\nCD\x1b[31m!"), "\x1b[1;1HAB\x1b[2;1H  CD\x1b[0;31;40m!");
    EXPECT_EQ(fake::presentCount(), 0);
}

TEST(PngCommand, ARendererThatCannotServeOrAWrongCountIsOneLineAndStatusOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;  // what the renderer answers
        std::string error;
    };
    const Case cases[] = {
        {{"--png", "out.png", "art.ans"}, "libansilove is not installed", "korvanti: libansilove is not installed\n"},
        {{"--png", "out.png"}, "", "korvanti: --png renders one picture: korvanti --png PICTURE.png FILE\n"},
        {{"--png", "out.png", "a.ans", "b.ans"}, "",
         "korvanti: --png renders one picture: korvanti --png PICTURE.png FILE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        fake::reset();
        fake::setPngResult(c.reason);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::run(c.arguments), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
    }
}

}  // namespace
