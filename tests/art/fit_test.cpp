#include "art/fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/line_reader.h"
#include "art/viewer_step.h"
#include "art/viewer.h"
#include "tests/art/picture_generator.h"
#include "tests/support/fitted_splice.h"
#include "tests/support/read_lines.h"

namespace {

using testing_support::fittedWrites;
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
        {"LF line ends stay, each taken in column 1", "AB\nCD\n",
         {"AB" + esc + "2D\n" + esc + "2CCD" + esc + "4D\n" + esc + "4C"}},
        {"the last line end needs nothing", "AB\r\n", {"AB"}},
        {"a row drawn before is redrawn as it is", "AB" + esc + "2;1HZ" + esc + "1;3H\r\nC",
         {"AB" + esc + "2;1HZ" + esc + "1;3H" + esc + "77C Z" + esc + "1D", "C"}},
        {"a sequence broken off by the line end is left out", "A" + esc + "3\r\nB",
         {"A" + blank07 + esc + "78C  " + esc + "1D", "B"}},
        {"a full row, then CR alone: out by the next row, back up, then left", xs(80) + "\rX",
         {xs(80) + " " + esc + "1A" + esc + "78C" + esc + "79D", "X"}},
        {"no lines: the prefix alone", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadLines read = readLines(c.input);
        EXPECT_EQ(fittedWrites(read.lines, read.ends, ""), c.writes);
    }
}

TEST(Fit, JoinsThePrefixToTheFirstWrite) {
    const ReadLines read = readLines("AB\r\nCD");
    // Terminals leave the cursor where it was after a clear: the fit sends it home.
    EXPECT_EQ(fittedWrites(read.lines, read.ends, esc + "2J").front(),
              esc + "2J" + esc + "HAB" + esc + "77C  " + esc + "1D");
    EXPECT_EQ(fittedWrites({}, {}, esc + "2J"), std::vector<std::string>{esc + "2J" + esc + "H"});
}

// The property: whatever the picture, the fitted splice displays as the input
// was drawn by every viewer's rules, it holds no CR or LF that the lines did
// not, and a line cut at 255 bytes gets no bridge.
TEST(Fit, FittedSpliceDisplaysAsTheInputDidInEveryViewer) {
    constexpr std::uint64_t seeds = 4000;
    int neededABridge = 0;
    int viewersDiffer = 0;
    int cutLines = 0;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const std::string input = testing_support::generatePicture(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ReadLines read = readLines(input);
        const std::string prefix = seed % 2 ? "" : esc + "2J";
        const std::vector<std::string> writes = fittedWrites(read.lines, read.ends, prefix);
        const std::string fitted = joined(writes);
        const art::Grid drawn = art::draw(input);
        for (const art::Convention convention : art::everyConvention) {
            ASSERT_TRUE(art::displaySame(drawn, art::draw(fitted, convention)))
                << "viewer " << static_cast<int>(convention) << ", input: " << testing::PrintToString(input);
            if (!art::displaySame(drawn, art::draw(input, convention))) ++viewersDiffer;
        }

        std::string lines;
        for (const std::string& line : read.lines) lines += line;
        const std::string plain = prefix + lines;
        if (!art::displaySame(drawn, art::draw(plain + "\r\n"))) ++neededABridge;
        const auto count = [](const std::string& s, char c) { return std::count(s.begin(), s.end(), c); };
        EXPECT_EQ(count(fitted, '\r'), count(plain, '\r') + 1);
        EXPECT_EQ(count(fitted, '\n'), count(plain, '\n') + 1);
        // Where a line was cut, the output stands where the input does: no
        // bridge goes there, whatever the rewriting did in the line.
        art::Viewer asRead;
        art::Viewer output;
        for (std::size_t k = 0; k < read.lines.size(); ++k) {
            for (const char c : read.lines[k]) art::feed(asRead, static_cast<std::uint8_t>(c));
            for (const char c : writes[k]) art::feed(output, static_cast<std::uint8_t>(c));
            if (read.ends[k] == art::LineEnd{} && k + 1 < read.lines.size()) {
                ++cutLines;
                EXPECT_TRUE(output.cursor == asRead.cursor &&
                            art::attributeOf(output.pen) == art::attributeOf(asRead.pen))
                    << "line " << k;
            }
            art::feedLineEnd(asRead, read.ends[k]);
        }
    }
    // Most pictures made must be ones the plain splice skews, many must look
    // otherwise in some viewer as they are, and many lines must be cut, or
    // the property says little.
    EXPECT_GT(neededABridge, static_cast<int>(seeds / 2));
    EXPECT_GT(viewersDiffer, static_cast<int>(seeds / 2));
    EXPECT_GT(cutLines, 100);
}

}  // namespace
