// The viewer's writer: rows of cells to standard output, here a file.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "windows/console/platform.h"

// A macro, so that it joins the literals next to it, as in CSI "0m\n"; a constant could not.
#define CSI "\x1b["

namespace {

using console::ScreenCell;

// Row and column count from 1, and the text holds code page 437 bytes up to its first NUL. The row
// must lie within the rows passed to written.
struct Text {
    int row;
    int column;
    const char* text;
    console::Attribute attribute;
};

// Standard output goes to a file while the picture is written.
std::string written(const std::vector<Text>& texts, int rows, bool colour) {
    // Cells that no text covers are blanks in 0x07, which the writer may leave out at the end of a
    // row.
    std::vector<ScreenCell> cells(static_cast<std::size_t>(rows * console::screenColumns), ScreenCell{' ', 0x07});
    for (const Text& t : texts) {
        // With 80 columns, row 2 and column 80 give index 1 * 80 + 80 - 1 = 159, the last cell of
        // two rows.
        int column = t.column;
        for (const char* c = t.text; *c; ++c)
            cells[static_cast<std::size_t>((t.row - 1) * console::screenColumns + column++ - 1)] = {
                static_cast<std::uint8_t>(*c), t.attribute};
    }
    std::FILE* file = std::tmpfile();
    // Text still buffered in stdout would otherwise end up in the file once the descriptor is
    // switched.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    // Everything must have reached the descriptor when this returns, as stdout is not flushed
    // again before it is switched back.
    platform::writePicture(cells.data(), rows, colour);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string out;
    // The duplicated descriptor shares its position with file, which now stands after the written
    // bytes.
    std::rewind(file);
    // An int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::fgetc(file)) != EOF;) out.push_back(static_cast<char>(c));
    std::fclose(file);
    return out;
}

struct PictureText : ::testing::Test {
    void SetUp() override {
        ::setenv("TERM", "xterm-256color", 1);
        ::unsetenv("COLORTERM");
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
    void TearDown() override { ::unsetenv("LC_ALL"); }
};

TEST_F(PictureText, OneLineARowInTheLocalesCharacters) {
    struct Case {
        const char* name;
        const char* locale;
        std::vector<Text> texts;
        int rows;
        bool colour;
        std::string expected;
    };
    // In an attribute the low digit is the text colour, the next three bits the background and the
    // top bit blinking: 0x17 gives 37 and 44, 0x87 gives 37, 40 and 5. Only what changes is sent
    // within a line, so going from 0x0E to 0x8E adds just 5. Both 0x20 and 0xFF are blanks.
    const Case cases[] = {
        {"plain: trailing blanks go, every row is a line", "C.UTF-8", {{1, 1, "\xC9\xCD\xBB  ", 0x0E}, {3, 2, "x", 0x07}},
         3, false, "╔═╗\n\n x\n"},
        {"plain: a blank on blue shows, a blinking one on black does not", "C.UTF-8",
         {{1, 1, "a ", 0x17}, {1, 3, " \xFF", 0x8F}, {2, 1, "\xFF", 0x80}}, 2, false, "a \n\n"},
        {"plain in the C locale: look-alikes", "C", {{1, 1, "\xC9\xCD\xBB\x82", 0x07}}, 1, false, "+=+e\n"},
        {"colour: from a reset on each line, reset at its end", "C.UTF-8",
         {{1, 1, "AB", 0x0E}, {1, 3, "c", 0x8E}, {2, 1, "d", 0x07}}, 2, true,
         CSI "0;93;40mAB" CSI "5mc" CSI "0m\n" CSI "0;37;40md" CSI "0m\n"},
        {"colour: a blank on blue shows, a blank row is empty", "C.UTF-8", {{1, 1, "a ", 0x17}}, 2, true,
         CSI "0;37;44ma " CSI "0m\n\n"},
        {"colour: a blinking blank on black shows nothing, a blinking mark blinks", "C.UTF-8",
         {{1, 1, "a", 0x07}, {1, 2, "  ", 0x87}, {2, 1, "b ", 0x87}}, 2, true,
         CSI "0;37;40ma" CSI "0m\n" CSI "0;37;40;5mb" CSI "0m\n"},
        {"colour in the C locale: no line drawing into a file", "C", {{1, 1, "\xC4", 0x07}}, 1, true,
         CSI "0;37;40m-" CSI "0m\n"},
        {"plain: a row whose one mark is in column 80", "C.UTF-8", {{2, 80, "Z", 0x07}}, 2, false,
         "\n" + std::string(79, ' ') + "Z\n"},
        {"colour: a row whose one mark is a blank on blue in column 80", "C.UTF-8", {{1, 80, " ", 0x17}}, 1, true,
         CSI "0;37;40m" + std::string(79, ' ') + CSI "44m " CSI "0m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("LC_ALL", c.locale, 1);
        // The locale changes from case to case, so this holds only while the writer looks it up
        // anew on each call.
        EXPECT_EQ(written(c.texts, c.rows, c.colour), c.expected);
    }
}

// /dev/null is a character device, as a terminal is, so a test for the device type alone would be
// fooled.
TEST_F(PictureText, AFileIsNoTerminal) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    const bool terminal = platform::outputIsTerminal();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(null);
    // Checked only after standard output is back, so that a failure message is not lost in
    // /dev/null.
    EXPECT_FALSE(terminal);
}

}  // namespace
