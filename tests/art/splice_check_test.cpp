/*
 * Checks the report on joining an input's lines into one. readLines splits each input into lines
 * and their ends, a splice is built from the lines, and spliceWarnings compares its bytes with
 * them. joinWarnings must reach an equal report without being given the output, told only by a
 * flag whether the splice is fitted. Expected texts are compared exactly, so a change of wording
 * in the report has to be made here too.
 */
#include "art/splice_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/line_reader.h"
#include "art/fit.h"
#include "tests/support/fitted_splice.h"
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
    // The ends in read.ends are not put back; a prefix, where a test gives one, stands before the
    // first line.
    std::string output = prefix;
    for (const std::string& line : read.lines) output += line;
    return output + "\r\n";
}

const std::string header = "warning: the output will not look as the input was drawn:";
// rows carries its own verb, as in "rows 1-3 end" or "row 1 ends", so that the text after it fits
// both.
const std::vector<std::string> fullRowsNote(const std::string& rows) {
    return {"note: some viewers show the input otherwise:", "  " + rows + " in CR LF after 80 columns:",
            "  viewers that wrap at once (libansilove) add a blank row after each"};
}

struct Case {
    std::string name;
    std::string input;
    // Left empty, no warning is expected at all, not even its first line.
    std::vector<std::string> causes;  // the warning's lines after its first
};

// Each cause once, rows grouped, in the order of the rows.
TEST(SpliceCheck, NamesEachCauseOnceWithItsRows) {
    // Row numbers are those of the input as drawn. In "CR with three LFs" the cursor goes from row
    // 1 to row 4, so rows 2 and 3 are blank. In "an empty row after a short one" the blank row 2
    // gets no line of its own: the cause is row 1, and row 3 is what runs on. In "a line end a
    // move makes good again" ESC[2;1H puts cd on row 2 with or without the line end, so row 1 is
    // not told.
    const Case cases[] = {
        {"every row 80 columns", rows80(3), {}},
        {"80 columns and CR CR LF", xs(80) + "\r\r\n" + xs(80) + "\r\n", {}},
        {"a short row", rows80(2) + xs(64) + "\r\n" + rows80(1), {"  row 3 ends at column 64: row 4 runs on after it"}},
        {"LF line ends in column 1 look the same", "\n\nAB", {}},
        {"a move after a full row", xs(80) + "\r\n" + esc + "5CX",
         {"  row 2 starts with a cursor move: it lands on row 1"}},
        {"a blank row", xs(80) + "\r\n\r\n" + xs(80), {"  row 2 is blank: it is lost"}},
        {"CR with three LFs", xs(80) + "\r\n\n\n" + xs(80), {"  rows 2-3 are blank: they are lost"}},
        {"an empty row after a short one", "AB\r\n\r\nCD", {"  row 1 ends at column 2: row 3 runs on after it"}},
        {"CR alone", "ABCDEF\rxy\r\n", {"  row 1 ends in CR alone: the next line runs on after it"}},
        {"CR alone twice on a row, told once", "x\rx\rx\r\n" + xs(80),
         {"  row 1 ends in CR alone: the next line runs on after it",
          "  row 1 ends at column 1: row 2 runs on after it"}},
        {"a sequence broken off", "A" + esc + "3\r\n5Cx", {"  row 1 ends in an unfinished escape sequence"}},
        {"a line end a move makes good again is no cause", "ab\r\n" + esc + "2;1Hcd\r\nx\r\nyz",
         {"  rows 2-3 end before column 80: each next row runs on"}},
        // The row is 80 columns wide; the restore leaves the cursor on the
        // last one, where the next row starts.
        {"the cursor put back on column 80", esc + "79Cx" + esc + "s" + esc + "u\r\nAB",
         {"  row 1 leaves the cursor on column 80 for row 2"}},
        {"rows of one width", rows(7, 40) + rows80(2), {"  rows 1-7 end at column 40: each next row runs on"}},
        {"rows of several widths", "a\r\nbb\r\nccc\r\n", {"  rows 1-2 end before column 80: each next row runs on"}},
        // Found in the order of the stream: row 5 first, then row 1.
        {"in the order of the rows, not of the stream", esc + "5;1HAB\r\nC" + esc + "1;1Hxyz\rQ",
         {"  row 1 ends in CR alone: the next line runs on after it",
          "  row 5 ends at column 2: row 6 runs on after it"}},
        {"five causes: three and a count", "a\r\n\r\n" + xs(80) + "\r\n" + esc + "Cb\r\nc\rd\r\n" + esc + "3\r\nz",
         {"  row 1 ends at column 1: row 3 runs on after it", "  row 4 starts with a cursor move: it lands on row 3",
          "  row 4 ends at column 2: row 5 runs on after it", "  ... and 2 more causes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + testing::PrintToString(c.input));
        const ReadLines read = readLines(c.input);
        std::vector<std::string> warning;
        if (!c.causes.empty()) warning.push_back(header);
        warning.insert(warning.end(), c.causes.begin(), c.causes.end());
        const art::SpliceReport checked = art::spliceWarnings(read.lines, read.ends, plainSplice(read));
        // Only the warning is held against the table here; the notes just have to be equal in both
        // reports.
        EXPECT_EQ(checked.warning, warning);
        // What the run asks, knowing its output is the plain splice.
        EXPECT_EQ(art::joinWarnings(read.lines, read.ends, false), checked);
    }
}

// What other viewers show: a warning where they will show the output
// otherwise, a note where they show the input otherwise.
TEST(SpliceCheck, TellsWhatOtherViewersShow) {
    // Both lists hold whole texts, first lines included, so an empty one means that nothing of
    // that kind is said.
    struct ViewerCase {
        std::string name;
        std::string input;
        std::vector<std::string> warning;
        std::vector<std::string> notes;
    };
    const std::string viewersWarn = "warning: some viewers will not show the output as drawn:";
    // Only the first line holds row numbers, so cases with other rows write their own and reuse
    // elements 1 and 2.
    const std::vector<std::string> lfNote = {"note: rows 1-2 end in LF alone, kept as they are:",
                                             "  the lines stay apart, so viewers that count lines still pause;",
                                             "  save the input with CR LF line ends to have them joined"};
    const std::string inputNote = "note: some viewers show the input otherwise:";
    const std::string wrapAtOnce = "  viewers that wrap at once (libansilove) differ from row 2 on";
    // Joining takes away the line ends between the full rows, so no viewer has one there to add a
    // blank row for; hence this last line, and no warning.
    std::vector<std::string> full = fullRowsNote("rows 1-3 end");
    full.emplace_back("  the output shows as drawn in every viewer");
    std::vector<std::string> lfNotes = lfNote;
    lfNotes.insert(lfNotes.end(), {inputNote, wrapAtOnce});
    // Notes spell out the first run of rows and count the others. In "rows of several runs", rows
    // 1, 2 and 4 are full, which gives "rows 1-2 and 1 more". In the case of far rows, two LFs act
    // on rows 44345 and 44346, then 100 LFs on 100 rows from 50000 on. In "LFs that stay on the
    // last row", five LFs act on rows 1, 10 and 65535, the last one three times, so three rows are
    // counted.
    const ViewerCase cases[] = {
        {"rows that fill 80 columns: the output mends them", rows80(3), {}, full},
        {"rows of several runs", rows80(2) + xs(64) + "\r\n" + rows80(1),
         {header, "  row 3 ends at column 64: row 4 runs on after it"},
         fullRowsNote("rows 1-2 and 1 more end")},
        {"LF line ends: kept, and shown otherwise by art viewers", "AB\nCD\n", {viewersWarn, wrapAtOnce}, lfNotes},
        {"LF line ends in column 1 alone: only the note", "\n\nAB", {},
         {"note: rows 1-2 end in LF alone, kept as they are:", lfNote[1], lfNote[2]}},
        {"LF line ends on far rows: the note breaks before it runs too long",
         esc + "44345H\n\n" + esc + "50000H" + std::string(100, '\n') + "AB", {},
         {"note: rows 44345-44346 and 100 more end in LF alone,", "  kept as they are:", lfNote[1], lfNote[2]}},
        {"LFs that stay on the last row count it once", "\n" + esc + "10H\n" + esc + "65535H\n\n\nAB", {},
         {"note: row 1 and 2 more end in LF alone, kept as they are:", lfNote[1], lfNote[2]}},
        {"one LF after a full row, which terminals take apart too", xs(80) + "\n" + xs(10),
         {viewersWarn, wrapAtOnce, "  terminals (xterm, tmux) differ from row 2 on"},
         {"note: row 1 ends in LF alone, kept as it is:", lfNote[1], lfNote[2], inputNote, wrapAtOnce,
          "  terminals (xterm, tmux) differ from row 2 on"}},
        {"short rows that every viewer shows alike", "AB\r\nCD",
         {header, "  row 1 ends at column 2: row 2 runs on after it"},
         {}},
        {"a restore after a colour: terminals take the old colour back", esc + "s" + esc + "31m" + esc + "uX",
         {viewersWarn, "  terminals (xterm, tmux) differ from row 1 on"},
         {inputNote, "  terminals (xterm, tmux) differ from row 1 on"}},
        {"the same after a line end, which the output has not",
         rows80(1) + "A" + esc + "s" + esc + "31m" + esc + "uX",
         {viewersWarn, "  terminals (xterm, tmux) differ from row 2 on"},
         {inputNote, fullRowsNote("row 1 ends")[1], fullRowsNote("row 1 ends")[2],
          "  terminals (xterm, tmux) differ from row 2 on"}},
        {"a place saved before a full row and restored after it: alike everywhere",
         esc + "s" + xs(80) + "\r\n" + esc + "uY", {}, {}},
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.name + ": " + testing::PrintToString(c.input));
        const ReadLines read = readLines(c.input);
        const art::SpliceReport checked = art::spliceWarnings(read.lines, read.ends, plainSplice(read));
        EXPECT_EQ(checked.warning, c.warning);
        EXPECT_EQ(checked.notes, c.notes);
        EXPECT_EQ(art::joinWarnings(read.lines, read.ends, false), checked);
    }
}

// The lines fit an 80-column terminal after "korvanti: " even with the
// largest row numbers.
TEST(SpliceCheck, EveryLineFitsEvenWithTheLargestRowNumbers) {
    // Starting here gives five-digit row numbers and still leaves a few rows before the last one,
    // 65535.
    const std::string far = esc + "65530;1H";
    const std::string inputs[] = {
        far + "a\r\nbb\r\nccc\r\ndddd\r\n",
        far + "a\r\nb\r\nc\r\n",
        far + esc + "79Cx" + esc + "s" + esc + "u\r\n" + esc + "79Cx" + esc + "s" + esc + "u\r\nAB",
        far + xs(80) + "\r\n" + esc + "Cb" + xs(79) + "\r\n" + esc + "Cc\r\n",
        far + "x\ry\rz\r\n" + "A" + esc + "3\r\nB" + esc + "3\r\nC",
        far + xs(80) + "\r\n\r\n\r\n" + xs(80),
        far + "A\nB\nC\n" + esc + "1;1H" + xs(80) + "\r\n" + xs(80) + "\r\n" + esc + "65533;1H" + xs(80) + "\r\nD",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        const ReadLines read = readLines(input);
        const art::SpliceReport report = art::joinWarnings(read.lines, read.ends, false);
        // An input that gives no text would pass the length check below without testing anything.
        EXPECT_FALSE(report.warning.empty() && report.notes.empty());
        for (const std::vector<std::string>* lines : {&report.warning, &report.notes})
            for (const std::string& line : *lines) EXPECT_LE(line.size(), art::longestReportLine) << line;
    }
}

TEST(SpliceCheck, FindsNoFaultWithAFittedSplice) {
    // The first three have causes that a plain join warns of, and fitting must take them away. In
    // the fourth, viewers already differ on the input itself: it has LF line ends and a restore
    // after a colour change.
    const std::string inputs[] = {
        rows80(2) + xs(64) + "\r\n" + rows80(1),
        xs(80) + "\r\n" + esc + "5CX",
        "a\r\nb\r\n\n\nc\rd",
        "AB\nCD\n" + esc + "s" + esc + "31m" + esc + "uX",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const ReadLines read = readLines(input);
        const std::string fitted = testing_support::fittedSplice(read.lines, read.ends, "");
        const art::SpliceReport checked = art::spliceWarnings(read.lines, read.ends, fitted + "\r\n");
        EXPECT_EQ(checked.warning, std::vector<std::string>{});
        // Whatever the input shows elsewhere, the output shows as drawn.
        EXPECT_TRUE(checked.notes.empty() || checked.notes.back() == "  the output shows as drawn in every viewer");
        // true says that the output is the fitted splice; the whole report must match, notes
        // included.
        EXPECT_EQ(art::joinWarnings(read.lines, read.ends, true), checked);
    }
}

TEST(SpliceCheck, TakesThePrefixIntoAccount) {
    // Two full rows joined plainly give no warning, so one here could come only from the prefix,
    // which is in the output but in none of the lines.
    const ReadLines read = readLines(rows80(2));
    EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, plainSplice(read, esc + "2J")).warning,
              std::vector<std::string>{});
}

TEST(SpliceCheck, ReportsAnOutputTheLinesDoNotExplain) {
    const ReadLines read = readLines(rows80(2));
    // The two lines account for 160 columns, rows 1 and 2; the y is glyph 161 and wraps to row 3.
    // Nothing in the input explains it, so the report can only name the row. joinWarnings is left
    // out because it takes no output and could not see the y.
    EXPECT_EQ(art::spliceWarnings(read.lines, read.ends, xs(160) + "y\r\n").warning,
              (std::vector<std::string>{header, "  row 3 does not look as it did in the input"}));
}

}  // namespace
