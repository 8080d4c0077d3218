#include "art/splice_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/line_reader.h"
#include "art/fit.h"
#include "tests/support/read_lines.h"

namespace {

using testing_support::readLines;
using testing_support::ReadLines;

const std::string esc = "\x1b[";
std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }
// n rows of width columns, each ended by CR LF.
std::string rows(int n, int width) {
    std::string picture;
    for (int k = 0; k < n; ++k) picture += xs(width) + "\r\n";
    return picture;
}
std::string rows80(int n) { return rows(n, 80); }

// What the splice writes: the lines as one, then CR LF.
std::string plainSplice(const ReadLines& read, const std::string& prefix = "") {
    std::string output = prefix;
    for (const std::string& line : read.lines) output += line;
    return output + "\r\n";
}

const std::string loneLf =
    " ends in LF alone: LF line ends are not joined, so the output keeps its line breaks; saved with CR LF line "
    "ends, the picture would join";

struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> warnings;
};

TEST(SpliceCheck, NamesTheFirstRowOfEachCause) {
    const Case cases[] = {
        {"every row 80 columns", rows80(3), {}},
        {"80 columns and CR CR LF", xs(80) + "\r\r\n" + xs(80) + "\r\n", {}},
        {"a short row", rows80(2) + xs(64) + "\r\n" + rows80(1),
         {"row 3 is 64 columns wide: it runs into row 4 once the line ends are gone"}},
        {"LF line ends", "AB\nCD\n", {"row 1" + loneLf}},
        {"a move after a full row", xs(80) + "\r\n" + esc + "5CX",
         {"row 2 begins with a cursor move after a full row: the move cancels the wrap, so the row lands on row 1"}},
        {"a blank row", xs(80) + "\r\n\r\n" + xs(80), {"row 2 is blank: it vanishes once the line ends are gone"}},
        {"CR with three LFs", xs(80) + "\r\n\n\n" + xs(80),
         {"rows 2 to 3 are blank: they vanish once the line ends are gone"}},
        {"an empty row after a short one", "AB\r\n\r\nCD",
         {"row 1 is 2 columns wide: it runs into row 3 once the line ends are gone"}},
        {"CR alone", "ABCDEF\rxy\r\n",
         {"row 1 ends in CR alone: the next line is drawn over it from column 1, but once joined it runs on "
          "instead"}},
        {"a sequence broken off", "A" + esc + "3\r\n5Cx",
         {"row 1 ends inside an escape sequence: once the line end is gone, the sequence takes in the start of the "
          "next line"}},
        {"causes in the order of their rows", xs(10) + "\r\n" + xs(80) + "\r\n" + esc + "2Cz\nq",
         {"row 1 is 10 columns wide: it runs into row 2 once the line ends are gone",
          "row 3 begins with a cursor move after a full row: the move cancels the wrap, so the row lands on row 2",
          "row 3" + loneLf}},
        {"four causes: three and a count", "a\r\nb\r\nc\r\nd\r\ne",
         {"row 1 is 1 column wide: it runs into row 2 once the line ends are gone",
          "row 2 is 1 column wide: it runs into row 3 once the line ends are gone",
          "row 3 is 1 column wide: it runs into row 4 once the line ends are gone", "... and 1 more row"}},
        {"thirteen short rows", rows(13, 40),
        {"row 1 is 40 columns wide: it runs into row 2 once the line ends are gone",
          "row 2 is 40 columns wide: it runs into row 3 once the line ends are gone",
          "row 3 is 40 columns wide: it runs into row 4 once the line ends are gone", "... and 9 more rows"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + testing::PrintToString(c.input));
        const ReadLines read = readLines(c.input);
        EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, plainSplice(read)), c.warnings);
        // What the run asks, knowing its output is the plain splice.
        EXPECT_EQ(art::joinWarnings(read.lines, read.ends, false), c.warnings);
    }
}

TEST(SpliceCheck, IsSilentOnAFittedSplice) {
    const std::string inputs[] = {
        rows80(2) + xs(64) + "\r\n" + rows80(1),
        xs(80) + "\r\n" + esc + "5CX",
        "a\r\nb\r\n\n\nc\rd",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const ReadLines read = readLines(input);
        std::string fitted;
        for (const std::string& write : art::fitSplice(read.lines, read.ends, "")) fitted += write;
        EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, fitted + "\r\n"), std::vector<std::string>{});
        EXPECT_EQ(art::joinWarnings(read.lines, read.ends, true), std::vector<std::string>{});
    }
}

TEST(SpliceCheck, TakesThePrefixIntoAccount) {
    const ReadLines read = readLines(rows80(2));
    EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, plainSplice(read, esc + "2J")), std::vector<std::string>{});
}

TEST(SpliceCheck, ReportsAnOutputTheLinesDoNotExplain) {
    const ReadLines read = readLines(rows80(2));
    EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, xs(160) + "y\r\n"),
              std::vector<std::string>{"row 3 does not display as it did in the input"});
}

}  // namespace
