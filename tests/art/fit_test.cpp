#include "art/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/line_reader.h"
#include "art/viewer.h"
#include "tests/art/picture_generator.h"
#include "tests/support/read_lines.h"

namespace {

using testing_support::readLines;
using testing_support::ReadLines;

const std::string esc = "\x1b[";
std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

std::string joined(const std::vector<std::string>& writes) {
    std::string bytes;
    for (const std::string& write : writes) bytes += write;
    return bytes + "\r\n";
}

struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> writes;
};

// Bridges worked out by hand from the rules: right to column 80, the cell
// there, the first cell of the next row, back one, the colour again.
TEST(Fit, BridgesOnlyTheLineEndsThatMatter) {
    const std::string blank07 = esc + "0;37;40m";
    std::string red51;  // 255 bytes that draw nothing
    for (int k = 0; k < 51; ++k) red51 += esc + "31m";
    const Case cases[] = {
        {"a short row", "AB\r\nCD", {"AB" + esc + "77C  " + esc + "1D", "CD"}},
        {"a full row drawn on from its first cell", xs(80) + "\r\nCD", {xs(80), "CD"}},
        {"a full row, then a move: only the next row's first cell", xs(80) + "\r\n" + esc + "5CX",
         {xs(80) + " " + esc + "1D", esc + "5CX"}},
        {"each cell in its own colour, then the colour again", esc + "31mAB\r\nCD",
         {esc + "31mAB" + esc + "77C" + blank07 + "  " + esc + "1D" + esc + "0;31;40m", "CD"}},
        {"CR with several LFs: a row at a time", "A\r\n\n\nB",
         {"A" + esc + "78C  " + esc + "78C  " + esc + "78C  " + esc + "1D", "B"}},
        {"CR alone: back to column 1", "ABC\rX", {"ABC" + esc + "3D", "X"}},
        {"CR CR LF after a full row draws the same", xs(80) + "\r\r\nCD", {xs(80), "", "CD"}},
        {"a cut at 255 bytes, then a short row", xs(255) + "A\r\nB",
         {xs(255), "A" + esc + "63C" + "  " + esc + "1D", "B"}},
        {"a cut line between a full row and a move is not where the bridge goes",
         xs(80) + "\r\n" + red51 + esc + "5CX", {xs(80) + " " + esc + "1D", red51, esc + "5CX"}},
        {"LF line ends stay as they are", "AB\nCD\n", {"AB\nCD\n"}},
        {"the last line end needs nothing", "AB\r\n", {"AB"}},
        {"a row drawn before is redrawn as it is", "AB" + esc + "2;1HZ" + esc + "1;3H\r\nC",
         {"AB" + esc + "2;1HZ" + esc + "1;3H" + esc + "77C Z" + esc + "1D", "C"}},
        {"a sequence broken off by the line end", "A" + esc + "3\r\nB",
         {"A" + esc + "3" + blank07 + esc + "78C  " + esc + "1D", "B"}},
        {"no lines: the prefix alone", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadLines read = readLines(c.input);
        EXPECT_EQ(art::fitSplice(read.lines, read.ends, ""), c.writes);
    }
}

TEST(Fit, JoinsThePrefixToTheFirstWrite) {
    const ReadLines read = readLines("AB\r\nCD");
    EXPECT_EQ(art::fitSplice(read.lines, read.ends, esc + "2J").front(), esc + "2JAB" + esc + "77C  " + esc + "1D");
    EXPECT_EQ(art::fitSplice({}, {}, esc + "2J"), std::vector<std::string>{esc + "2J"});
}

// The property: whatever the picture, the fitted splice displays as the input
// did, it holds no CR or LF that the lines did not, and a line cut at 255
// bytes is written as it is.
TEST(Fit, FittedSpliceDisplaysAsTheInputDid) {
    constexpr std::uint64_t seeds = 4000;
    int neededABridge = 0;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const std::string input = testing_support::generatePicture(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ReadLines read = readLines(input);
        const std::string prefix = seed % 2 ? "" : esc + "2J";
        const std::vector<std::string> writes = art::fitSplice(read.lines, read.ends, prefix);
        const std::string fitted = joined(writes);
        ASSERT_TRUE(art::displaySame(art::draw(input), art::draw(fitted)))
            << "input: " << testing::PrintToString(input);

        std::string plain = prefix;
        for (const std::string& line : read.lines) plain += line;
        if (!art::displaySame(art::draw(input), art::draw(plain + "\r\n"))) ++neededABridge;
        const auto count = [](const std::string& s, char c) { return std::count(s.begin(), s.end(), c); };
        EXPECT_EQ(count(fitted, '\r'), count(plain, '\r') + 1);
        EXPECT_EQ(count(fitted, '\n'), count(plain, '\n') + 1);
        for (std::size_t k = 0; k < read.lines.size(); ++k) {
            if (read.ends[k] == art::LineEnd{}) {
                EXPECT_EQ(writes[k], (k == 0 ? prefix : "") + read.lines[k]);
            }
        }
    }
    // Most pictures made must be ones the plain splice skews, or the
    // property says little.
    EXPECT_GT(neededABridge, static_cast<int>(seeds / 2));
}

}  // namespace
