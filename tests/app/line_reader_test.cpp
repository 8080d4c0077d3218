/*
 * Checks how a byte source is cut into lines, from three sides: the text of the lines, the record
 * of how each one ended, and whether text and ends joined again give the input back. The tables
 * read from memory, and the loops here ask for the end of the input before each line they read.
 * The last test runs the same loop over a real file, long enough that a line end falls across two
 * chunks.
 */
#include "app/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/read_lines.h"

namespace art {
// Shown as the bytes it stands for.
void PrintTo(const LineEnd& end, std::ostream* os) {
    *os << (end.carriageReturn ? "CR" : "") << " LF x" << end.lineFeeds;
}
}  // namespace art

namespace {

using testing_support::readLines;
using testing_support::ReadLines;

// The end is asked for before a line is added, so an empty input gives no line at all, and "A\r\n"
// followed by Ctrl-Z gives A without an empty line after it.
std::vector<std::string> cut(const std::string& input) {
    app::ByteSource source = app::memorySource(input);
    std::vector<std::string> lines;
    while (!app::atEndOfInput(source)) {
        lines.emplace_back();
        app::readLine(source, lines.back());
    }
    return lines;
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> lines;
};

// A line holds 255 bytes at most and is cut there whatever follows. So 255 bytes and CR LF give
// two lines, the second one empty, since its CR comes first. A stored LF makes the next CR an
// ordinary byte, but only within its line: after 254 bytes and an LF the cut comes first, and the
// CR then ends an empty line.
TEST(LineReader, CutsLinesByTheLineRules) {
    const std::string a255 = repeat('a', 255);
    // The literals break off after \x1A where a B or C follows: both are hex digits and would be
    // taken into the escape. The strings with a NUL give their length, 5, or they would end before
    // the first byte.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF lines", "A\r\nB\r\n", {"A", "B"}},
        {"all LFs after a CR dropped", "A\r\n\n\nB", {"A", "B"}},
        {"CR CR gives an empty line", "A\r\r\nB", {"A", "", "B"}},
        {"LF alone ends nothing", "A\nB\n", {"A\nB\n"}},
        {"CR after a stored LF is stored", "A\n\rB\r\n", {"A\n\rB"}},
        {"Ctrl-Z ends the input", "A\r\n\x1A" "B\r\n", {"A"}},
        {"Ctrl-Z inside a line", "AB\x1A" "CD", {"AB"}},
        {"no final CR", "A\r\nB", {"A", "B"}},
        {"no line end at all", "ABC", {"ABC"}},
        {"a lone CR", "\r", {""}},
        {"NUL and ESC are bytes like others", std::string("\0\x1b[0m", 5) + "\r\n", {std::string("\0\x1b[0m", 5)}},
        {"255 bytes then CR LF: an empty second line", a255 + "\r\n", {a255, ""}},
        {"300 bytes: 255 and 45", repeat('b', 300), {repeat('b', 255), repeat('b', 45)}},
        {"a cut before an LF keeps the LF", a255 + "\nX", {a255, "\nX"}},
        {"a cut after a blank loses nothing", repeat('c', 254) + " ,Z", {repeat('c', 254) + " ", ",Z"}},
        {"a cut after a stored LF", repeat('d', 254) + "\n\r\nE", {repeat('d', 254) + "\n", "", "E"}},
        {"LFs dropped across the end", "A\r\n\n", {"A"}},
    };
    for (const Case& c : cases) EXPECT_EQ(cut(c.input), c.lines) << c.name;
}

struct EndCase {
    std::string name;
    std::string input;
    std::vector<art::LineEnd> ends;
};

TEST(LineReader, RecordsHowEachLineEnded) {
    // The end of a line that no CR closed: one cut at 255 bytes, or the last one when the input
    // stops.
    constexpr art::LineEnd none{};
    constexpr art::LineEnd crlf{true, 1};
    const EndCase cases[] = {
        {"CR LF lines", "A\r\nB\r\n", {crlf, crlf}},
        {"no final line end", "A\r\nB", {crlf, none}},
        {"CR alone, then CR LF", "A\r\r\nB\r\n", {{true, 0}, crlf, crlf}},
        {"every LF after the CR", "A\r\n\n\nB", {{true, 3}, none}},
        {"LF alone ends no line", "A\nB\n", {none}},
        {"a cut at 255 bytes", repeat('b', 300) + "\r\n", {none, crlf}},
        {"255 bytes then CR LF", repeat('a', 255) + "\r\n", {none, crlf}},
        {"the end before a Ctrl-Z", "A\r\nB\x1a\r\n", {crlf, none}},
        {"a CR after a stored LF", "A\n\rB\r\n", {crlf}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readLines(c.input).ends, c.ends);
    }
}

// Nothing may be lost in the cutting: dropped LFs come back from the recorded count, and a cut
// adds no bytes of its own. What follows a Ctrl-Z is never read, so the comparison stops there;
// without one, find gives npos and substr the whole input.
TEST(LineReader, LinesWithTheirEndsGiveTheInputBack) {
    const std::string inputs[] = {
        "", "A\r\nB\r\n", "A\r\n\n\nB", "A\r\r\nB", "A\nB\n", "A\n\rB\r\n", "\r", "\r\n\n\r\r",
        repeat('a', 255) + "\r\n", repeat('b', 300), repeat('a', 255) + "\nX", repeat('d', 254) + "\n\r\nE",
        "A\r\n\x1a" "B\r\n",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const ReadLines read = readLines(input);
        EXPECT_EQ(art::joinWithEnds(read.lines, read.ends), input.substr(0, input.find('\x1a')));
    }
}

TEST(LineReader, ReadsAcrossChunksOfAFile) {
    // The LFs after a line-ending CR straddle the first chunk's end.
    const std::size_t xs = 64 * 1024 - 2;
    std::string input = repeat('x', xs) + "\r\n\n" + "tail";
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(input.data(), 1, input.size(), file);
    // The source reads the descriptor, not the stream: the bytes must leave the stream's buffer
    // first, and the offset must go back to the start.
    std::fflush(file);
    std::rewind(file);
    app::ByteSource source = app::fileSource(fileno(file));
    std::size_t total = 0;
    std::string line;
    int count = 0;
    while (!app::atEndOfInput(source)) {
        app::readLine(source, line);
        total += line.size();
        ++count;
    }
    std::fclose(file);
    // The four are those of "tail"; an LF kept by mistake at the chunk's end would make the total
    // larger.
    EXPECT_EQ(total, xs + 4);
    EXPECT_EQ(line, "tail");
    // 65,534 bytes make 256 full lines and one of 254, so 257, and "tail" is the 258th. As the
    // last x line is not full, the CR ends it and no empty line comes between.
    EXPECT_EQ(count, static_cast<int>((xs + 254) / 255) + 1);
}

}  // namespace
