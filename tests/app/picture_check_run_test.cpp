// Whole runs through the fake back end: the check after every splice and
// --fit, which makes the output display as the input did.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "art/viewer.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// Everything one run leaves behind, held as values, so two runs can be compared after their
// directories and the fake's records are gone.
struct Outcome {
    int status;
    std::string errors;  // standard error
    std::string output;
    // The cells last presented and the pauses taken; the --fit test compares both between two
    // runs.
    std::vector<console::ScreenCell> screen;
    std::vector<std::int64_t> waits;
    std::string remedy;  // the line that names --fit for these files
};

// Runs the program once on the picture in a directory of its own. The options go before the two
// names, and /C always comes last, so each expected output starts with the clear sequence.
Outcome splice(const std::string& picture, const std::vector<std::string>& options = {}) {
    TempDir dir;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {dir.write("art.ans", picture), dir.file("art.bbs"), "/C"});
    // The reset comes before the run, so the cells and waits read below belong to this run alone.
    fake::reset();
    testing::internal::CaptureStderr();
    const int status = app::run(arguments);
    // Braces evaluate their items in order, and the output file is read while the directory is
    // still in scope. The remedy repeats the names exactly as this run was given them, /C
    // included.
    return {status,
            testing::internal::GetCapturedStderr(),
            readFile(dir.file("art.bbs")),
            fake::presentedCells(),
            fake::waits(),
            "korvanti:   to keep it as drawn: korvanti --fit " + dir.file("art.ans") + " " + dir.file("art.bbs") +
                " /C\n"};
}

// A row of exactly 80 columns: the cursor wraps by itself, so dropping its CR LF leaves the next
// row where it was.
const std::string fullRow(80, '#');

const std::string warned = "korvanti: warning: the output will not look as the input was drawn:\n";
const std::string viewersWarned =
    "korvanti: warning: some viewers will not show the output as drawn:\n";
// This fits only pictures whose rows 1 and 2 both fill the width. In the cursor move case row 2
// does so as 5 columns skipped, one x and 74 b's: 80.
const std::string fullRowsNote =
    "korvanti: note: some viewers show the input otherwise:\n"
    "korvanti:   rows 1-2 end in CR LF after 80 columns:\n"
    "korvanti:   viewers that wrap at once (libansilove) add a blank row after each\n";
const std::string mended = "korvanti:   the output shows as drawn in every viewer\n";

// Each case pins the whole of standard error, so an extra line fails as surely as a missing one,
// and then the bytes of the output.
TEST(PictureCheckRun, TheWarningsFollowTheRunAndChangeNothingElse) {
    struct Case {
        std::string name;
        std::string picture;
        // Left empty, it means that no warning is expected: neither the header nor the remedy line
        // is then added.
        std::string causes;  // the warning's lines after the first, or nothing
        std::string notes;
    };
    const Case cases[] = {
        {"rows that fill 80 columns", fullRow + "\r\n" + fullRow + "\r\n", "", fullRowsNote + mended},
        {"a short row", std::string(64, 'a') + "\r\n" + fullRow + "\r\n",
         "korvanti:   row 1 ends at column 64: row 2 runs on after it\n", ""},
        {"LF line ends in column 1: only the note", "\n\n" + fullRow, "",
         "korvanti: note: rows 1-2 end in LF alone, kept as they are:\n"
         "korvanti:   the lines stay apart, so viewers that count lines still pause;\n"
         "korvanti:   save the input with CR LF line ends to have them joined\n"},
        {"a move after a full row", fullRow + "\r\n\x1b[5Cx" + std::string(74, 'b') + "\r\n",
         "korvanti:   row 2 starts with a cursor move: it lands on row 1\n", fullRowsNote},
        {"LF line ends elsewhere: a warning, for other viewers", fullRow + "\n" + fullRow + "\n",
         "korvanti:   viewers that wrap at once (libansilove) differ from row 2 on\n"
         "korvanti:   terminals (xterm, tmux) differ from row 2 on\n",
         "korvanti: note: row 1 and 1 more end in LF alone, kept as they are:\n"
         "korvanti:   the lines stay apart, so viewers that count lines still pause;\n"
         "korvanti:   save the input with CR LF line ends to have them joined\n"
         "korvanti: note: some viewers show the input otherwise:\n"
         "korvanti:   viewers that wrap at once (libansilove) differ from row 2 on\n"
         "korvanti:   terminals (xterm, tmux) differ from row 2 on\n"},
        // Six short rows: the last keeps its line end, so five run on.
        {"many rows in one line", "a\r\nbb\r\nccc\r\ndddd\r\neeeee\r\nffffff\r\n",
         "korvanti:   rows 1-5 end before column 80: each next row runs on\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome checked = splice(c.picture);
        EXPECT_EQ(checked.status, 0);
        // The header follows from the causes: lines that say where viewers differ go under the
        // milder one about some viewers.
        const std::string header = c.causes.find(" differ from row ") != std::string::npos ? viewersWarned : warned;
        // Warning, causes, remedy, then notes: the order is part of what is checked. Notes stand
        // without a remedy when there is no warning.
        EXPECT_EQ(checked.errors, (c.causes.empty() ? "" : header + c.causes + checked.remedy) + c.notes);
        // The line rules alone make the output, whatever the check finds.
        std::string joined = c.picture;
        // The expected output is worked out apart from the program. CRs always go; LFs go only if
        // the picture holds a CR LF, so LF-only pictures keep theirs. This shortcut holds because
        // no case mixes the two kinds. "a\r\nbb\r\n" would give "abb", then the closing CR LF.
        std::erase(joined, '\r');
        if (c.picture.find("\r\n") != std::string::npos) std::erase(joined, '\n');
        EXPECT_EQ(checked.output, "\x1b[2J" + joined + "\r\n");
    }
}

TEST(PictureCheckRun, AThreeLineWarningFitsTheTerminalAndNamesTheRemedy) {
    TempDir dir;
    const std::filesystem::path here = std::filesystem::current_path();
    // The remedy line repeats the file names, so short relative names keep its length independent
    // of where the temporary directory lies.
    std::filesystem::current_path(dir.path);
    dir.write("a.ans", std::string(64, 'a') + "\r\nb");
    fake::reset();
    testing::internal::CaptureStderr();
    const int status = app::run({"a.ans", "a.bbs"});
    const std::string errors = testing::internal::GetCapturedStderr();
    // The working directory belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(here);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, warned + "korvanti:   row 1 ends at column 64: row 2 runs on after it\n"
                               "korvanti:   to keep it as drawn: korvanti --fit a.ans a.bbs\n");
    std::size_t start = 0;
    // The start moves past each line end inside the search call itself. The first line has 67
    // characters, so its end is at 67 and the next search starts at 68. The limit of 79 leaves the
    // last column of an 80-column terminal free.
    for (std::size_t end = errors.find('\n'); end != std::string::npos; end = errors.find('\n', start = end + 1))
        EXPECT_LE(end - start, 79u) << errors.substr(start, end - start);
}

TEST(PictureCheckRun, FitMakesTheOutputDisplayAsTheInputWithTheSameScreensAndPauses) {
    // Rows of 64, 42 and 80 columns, then one that starts with a cursor move. Spliced plainly, the
    // b's start at column 65: 16 of them fill row 1 and the other 26 run onto row 2. The colours
    // set on the way must survive the fitting too.
    const std::string picture = "\x1b[1;33m" + std::string(64, 'a') + "\r\n\x1b[44m" + std::string(42, 'b') +
                                "\r\n" + fullRow + "\r\n\x1b[3Cc\r\n";
    const Outcome plain = splice(picture);
    const Outcome fitted = splice(picture, {"--fit"});
    EXPECT_EQ(fitted.status, 0);
    // No warning is left, only the note on the input itself. It names row 3 alone, the one row
    // that ends after 80 columns.
    EXPECT_EQ(fitted.errors,
              "korvanti: note: some viewers show the input otherwise:\n"
              "korvanti:   row 3 ends in CR LF after 80 columns:\n"
              "korvanti:   viewers that wrap at once (libansilove) add a blank row after each\n" +
                  mended);
    EXPECT_NE(fitted.output, plain.output);
    EXPECT_TRUE(art::displaySame(art::draw(picture), art::draw(fitted.output)));
    // The counterpart of the check above: it shows that the comparison can tell these pictures
    // apart, so the match with the fitted output means something.
    EXPECT_FALSE(art::displaySame(art::draw(picture), art::draw(plain.output)));
    // Only the final CR LF ends a line; the clear sequence still comes first.
    EXPECT_EQ(fitted.output.rfind("\x1b[2J", 0), 0u);
    EXPECT_EQ(fitted.output.find_first_of("\r\n"), fitted.output.size() - 2);
    // --fit may change only the file: the counts on the screen and the length of every pause stay
    // those of the plain run.
    EXPECT_EQ(fitted.screen, plain.screen);
    EXPECT_EQ(fitted.waits, plain.waits);
}

TEST(PictureCheckRun, AFailedSpliceWarnsOfNothing) {
    TempDir dir;
    // Two short rows, which a splice that succeeded would warn of.
    const std::string input = dir.write("art.ans", "short\r\nrows\r\n");
    fake::reset();
    testing::internal::CaptureStderr();
    // The output's directory does not exist, so the run fails. A check that does not stop the test
    // is used here, so the capture below is always ended.
    EXPECT_EQ(app::run({input, dir.file("missing/out.bbs")}), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Only the warning's prefix is searched for, since the failure may have a line of its own.
    EXPECT_EQ(errors.find("korvanti: warning: "), std::string::npos) << errors;
}

}  // namespace
