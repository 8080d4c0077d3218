// Whole runs with the options a user types, through the fake back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::readFile;

// What a run left behind, to hold a fast run against a paced one.
struct Outcome {
    int status;
    std::string streamed;
    std::vector<console::ScreenCell> cells;
    int presents;
    int row;
    int column;
    // Empty when the run was given no file to read back.
    std::string output;
};

class OptionsRunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }
    // The environment outlives a test: left set, the variable would turn the paced runs of later
    // tests into fast ones.
    void TearDown() override { ::unsetenv("KORVANTI_FAST"); }

    // The fake's record is one for the whole process, so it is cleared before the run and copied
    // out after it; two outcomes can then be held side by side. The output file is read at once
    // too, because a later run may write over it.
    Outcome runOnce(const std::vector<std::string>& arguments, const std::string& output = "") {
        fake::reset();
        const int status = app::run(arguments);
        return {status,
                fake::streamed(),
                fake::presentedCells(),
                fake::presentCount(),
                fake::presentedRow(),
                fake::presentedColumn(),
                output.empty() ? "" : readFile(output)};
    }

    testing_support::TempDir dir;
};

// The run without arguments is the measure: help must stream the same text and leave the same
// cells, and only help prints to standard output. It wins wherever it stands: between file names,
// after --version, and beside --view with --png, a pair that is refused without it.
TEST_F(OptionsRunTest, HelpShowsTheScreenThatNoArgumentShowsThenTheList) {
    ::testing::internal::CaptureStdout();
    const Outcome usage = runOnce({});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"a", "--help", "b", "/C"}, {"--version", "-h"},
          {"--view", "a", "--png", "b", "-h"}}) {
        SCOPED_TRACE(arguments.front());
        ::testing::internal::CaptureStdout();
        const Outcome help = runOnce(arguments);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("Usage: korvanti [OPTION]... INPUT OUTPUT [/C]\n"), 0U);
        // Compared with the program's own list, so a new option needs no change here.
        EXPECT_NE(printed.find(app::optionList()), std::string::npos);
        EXPECT_NE(printed.find("\nExit status:\n  0 "), std::string::npos);
        EXPECT_NE(printed.find("\n  1 "), std::string::npos);
        EXPECT_NE(printed.find("\n  2 "), std::string::npos);
        EXPECT_NE(printed.find("man korvanti\n"), std::string::npos);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.streamed, usage.streamed);
        EXPECT_EQ(help.cells, usage.cells);
        // The counts are those of the help run alone, since runOnce clears them first. The screen
        // is streamed at the cursor without a clear, and the console is closed once.
        EXPECT_EQ(fake::clearCount(), 0);
        EXPECT_EQ(fake::finishCount(), 1);
    }
    EXPECT_NE(usage.streamed.find("SYNTAX: KORVANTI"), std::string::npos);
}

// The two names after the option are not acted on: no console starts, and no file b appears in the
// working directory.
TEST_F(OptionsRunTest, VersionPrintsVersionCopyrightAndLicenceAndLeavesTheTerminalAlone) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        fake::reset();
        ::testing::internal::CaptureStdout();
        const int status = app::run({option, "a", "b"});
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        // Thirteen characters: the name, a blank, the version and the line feed, so nothing may
        // follow the number on its line.
        EXPECT_EQ(printed.substr(0, 13), "korvanti 1.0\n");
        EXPECT_NE(printed.find("\nCopyright (C) 2026 the KORVANTI developers.\n"), std::string::npos);
        EXPECT_NE(printed.find("\nLicence: Expat (MIT)"), std::string::npos);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4);
        EXPECT_EQ(fake::finishCount(), 0);  // the console never started
        EXPECT_EQ(fake::streamed(), "");
        EXPECT_FALSE(testing_support::fileExists("b"));
    }
}

// The faults are found before anything starts, wherever the option stands among the names. The
// output must not exist afterwards, even where it is also the name given to --png.
TEST_F(OptionsRunTest, AMalformedOptionIsOneLineOnStandardErrorAndStatusOne) {
    const std::string input = dir.write("in", "X\r\n");
    const std::string output = dir.file("out");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{input, output, "--view"}, {"--color=sometimes", input, output},
          {"--fit", input, output, "--png", output}, {"--view", input, "--png", output},
          {"--png", output, "--png", output, input}, {"-n", input, output, "--view", input}}) {
        SCOPED_TRACE(arguments.back());
        fake::reset();
        ::testing::internal::CaptureStderr();
        const int status = app::run(arguments);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(message.substr(0, 10), "korvanti: ");
        // One line feed in all: a second complaint, or a usage text after the first, would fail
        // here.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        EXPECT_EQ(fake::finishCount(), 0);
        EXPECT_FALSE(testing_support::fileExists(output));
    }
}

// A fast run shows every screen a paced one shows, and waits for nothing.
TEST_F(OptionsRunTest, FastDrawsTheSameScreensWithoutWaitingOrSounding) {
    const std::string input = dir.write("art.ans", "\x1b[1;33mA\r\nB\r\nC\r\n");
    const std::string output = dir.file("new.ans");
    struct Case {
        std::vector<std::string> arguments;
        // The file to read back after the run; empty where the run writes none.
        std::string output;
    };
    const Case cases[] = {
        {{input, output, "/C"}, output},            // the whole splice with the credits
        {{dir.file("missing"), output}, ""},        // the error report
        {{input}, ""},                              // an argument error
        {{}, ""},                                   // the usage screen
    };
    // Each command line runs three times: paced, with --fast, and with the variable set. The paced
    // outcome is the measure for the other two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "usage" : c.arguments.front());
        const Outcome paced = runOnce(c.arguments, c.output);
        // Must be read before the next runOnce, which clears the fake's waits and tones.
        const bool pacedWaited = !fake::waits().empty() || !fake::tones().empty();
        std::vector<std::string> fastArguments = c.arguments;
        fastArguments.insert(fastArguments.begin(), "--fast");
        for (bool byEnvironment : {false, true}) {
            SCOPED_TRACE(byEnvironment ? "KORVANTI_FAST=1" : "--fast");
            // Set for this one run and removed right after it, or the paced run of the next case
            // would be fast as well.
            if (byEnvironment) ::setenv("KORVANTI_FAST", "1", 1);
            const Outcome fast = runOnce(byEnvironment ? c.arguments : fastArguments, c.output);
            ::unsetenv("KORVANTI_FAST");
            EXPECT_EQ(fast.status, paced.status);
            EXPECT_EQ(fast.streamed, paced.streamed);
            EXPECT_EQ(fast.cells, paced.cells);
            EXPECT_EQ(fast.presents, paced.presents);
            EXPECT_EQ(fast.row, paced.row);
            EXPECT_EQ(fast.column, paced.column);
            // Both runs write the same file; the paced bytes were copied into its outcome before
            // the fast run replaced them.
            EXPECT_EQ(fast.output, paced.output);
            // Checked apart from the outcome, as these are where the two runs must differ: no
            // wait, no tone, and a fake clock still at zero.
            EXPECT_TRUE(fake::waits().empty());
            EXPECT_TRUE(fake::tones().empty());
            EXPECT_EQ(fake::now(), 0);
        }
        // So that the fast run had something to skip.
        if (!c.arguments.empty()) {
            // The usage screen is left out, because it is not required to wait even when paced.
            EXPECT_TRUE(pacedWaited);
        }
    }
}

// What a run printed on its two streams.
struct Printed {
    int status;
    std::string out;
    std::string err;
};

// Runs once with both streams caught. Both captures must be ended before the next call, as
// GoogleTest allows only one at a time for each stream. The fake's record stays as the run left
// it, so a test can still ask for cells, waits and counts.
Printed runPrinting(const std::vector<std::string>& arguments) {
    fake::reset();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = app::run(arguments);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
}

// A name close to an option stays the file name the base program takes it
// for; the hint follows the run on standard error.
TEST_F(OptionsRunTest, AMistypedOptionRunsAsAFileNameAndGetsAHint) {
    const std::string input = dir.write("in", "X\r\n");
    const std::string output = dir.file("out");
    // The same missing name with a directory in front, which cannot be taken for an option. If the
    // screens match, the hint has changed nothing but standard error.
    const Outcome asNamed = runOnce({dir.file("--fitt"), output});
    const Printed typo = runPrinting({"--fitt", output});
    EXPECT_EQ(typo.status, asNamed.status);
    EXPECT_EQ(fake::presentedCells(), asNamed.cells);
    EXPECT_EQ(typo.err, "korvanti: '--fitt' is taken as a file name; did you mean --fit?\n"
                        "korvanti: --fitt: No such file or directory\n");
    const Printed shortTypo = runPrinting({"-v", input, output});
    EXPECT_EQ(shortTypo.status, 1);  // three names: -v is the input
    // Cut after the first line feed: the hint must come first, and what the run says after it is
    // not fixed here.
    EXPECT_EQ(shortTypo.err.substr(0, shortTypo.err.find('\n') + 1),
              "korvanti: '-v' is taken as a file name; did you mean -V?\n");
    EXPECT_FALSE(testing_support::fileExists(output));
}

TEST_F(OptionsRunTest, AnOptionLikeThirdArgumentIsIgnoredWithAWarning) {
    const std::string input = dir.write("in", "X\r\n");
    const std::string output = dir.file("out");
    struct Case {
        const char* third;
        std::string warning;
        std::string written;
    };
    // A warning needs a dash with something after it: "--fitt" and "-c" get one, while "-" and "c"
    // are passed over in silence. "/c" is the real switch in lower case and puts ESC[2J before the
    // text. In the other cases the output is the plain splice.
    const Case cases[] = {
        {"--fitt", "korvanti: warning: the third argument '--fitt' is ignored: only /C has a meaning there\n", "X\r\n"},
        {"-c", "korvanti: warning: the third argument '-c' is ignored: only /C has a meaning there\n", "X\r\n"},
        {"/c", "", "\x1b[2JX\r\n"},
        {"c", "", "X\r\n"},
        {"-", "", "X\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.third);
        const Printed run = runPrinting({"--fast", input, output, c.third});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(readFile(output), c.written);
        // Takes out just the warning's own line, from its first word through its line feed, so
        // other messages on standard error do not disturb the comparison. Without a warning the
        // result is empty, which is what the last three cases expect.
        const std::size_t warning = run.err.find("korvanti: warning: the third");
        EXPECT_EQ(warning == std::string::npos ? "" : run.err.substr(warning, run.err.find('\n', warning) + 1 - warning),
                  c.warning);
    }
}

// The dry run: the same checks as the file phase, each problem one line, at
// once: no screen, no wait, no tone, nothing created or touched.
TEST_F(OptionsRunTest, ADryRunChecksInputAndOutputWithoutScreenOrWrite) {
    // The colour code takes no column, so row 1 is 80 columns wide. Row 2, the single B, is the
    // one the warning names.
    const std::string input = dir.write("in", "\x1b[31m" + std::string(80, 'A') + "\r\nB\r\nC\r\n");
    const std::string existing = dir.write("old", "old bytes");
    std::string tooMany;
    // One line more than the 5,000 allowed.
    for (int k = 0; k < 5001; ++k) tooMany += "x\r\n";
    const std::string big = dir.write("big", tooMany);
    const std::string aFile = dir.write("plain", "");
    // Longer than the 255 bytes Linux file systems commonly allow for one name, so the system
    // itself refuses it.
    const std::string longName = dir.file(std::string(300, 'n'));
    const std::string clean = dir.write("clean", "X\r\n");  // no warning
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        // Compared whole when it is empty or ends in a line feed, otherwise only as the beginning
        // of what was printed. The warning about the drawing and the argument errors use the
        // second form, so their further wording is left open.
        std::string err;
    };
    const std::string row2 = "korvanti: warning: the output will not look as the input was drawn:\nkorvanti:   row 2 ends at column 1";
    // The option may stand before or after the names. "/C" in second place does not count as an
    // output name, so that case fails like the one with the input alone. An output ending in a
    // slash is reported as a directory even when nothing of that name exists.
    const Case cases[] = {
        {{"-n", input, dir.file("new")}, 0, "3 lines from " + input + " would go to " + dir.file("new") + " as one line\n",
         row2},
        {{input, existing, "--dry-run", "/C"}, 0, "3 lines from " + input + " would go to " + existing + " as one line\n",
         row2},
        {{"-n", clean, dir.file("new")}, 0, "1 line from " + clean + " would go to " + dir.file("new") + " as one line\n", ""},
        {{"-n", dir.file("missing"), dir.file("new")}, 1, "", "korvanti: " + dir.file("missing") + ": No such file or directory\n"},
        {{"-n", dir.path.string(), dir.file("new")}, 1, "", "korvanti: " + dir.path.string() + ": Is a directory\n"},
        {{"-n", big, dir.file("new")}, 1, "", "korvanti: the input has over 5,000 lines\n"},
        {{"-n", clean, dir.file("no/new")}, 1, "", "korvanti: " + dir.file("no/new") + ": No such file or directory\n"},
        {{"-n", clean, aFile + "/new"}, 1, "", "korvanti: " + aFile + "/new: Not a directory\n"},
        {{"-n", clean, longName}, 1, "", "korvanti: " + longName + ": File name too long\n"},
        {{"-n", clean, dir.path.string()}, 1, "", "korvanti: " + dir.path.string() + ": Is a directory\n"},
        {{"-n", clean, dir.path.string() + "/"}, 1, "", "korvanti: " + dir.path.string() + "/: Is a directory\n"},
        {{"-n", clean, ""}, 1, "", "korvanti: '': No such file or directory\n"},
        {{"-n", clean, dir.file("none/")}, 1, "", "korvanti: " + dir.file("none/") + ": Is a directory\n"},
        // Both problems, each on its line.
        {{"-n", dir.file("missing"), dir.file("no/new")}, 1, "",
         "korvanti: " + dir.file("missing") + ": No such file or directory\nkorvanti: " + dir.file("no/new") +
             ": No such file or directory\n"},
        {{"-n", input}, 1, "", "korvanti: an output file name is required"},
        {{"-n", input, "/C"}, 1, "", "korvanti: an output file name is required"},
        {{"-n", input, dir.file("new"), "/C", "x"}, 1, "", "korvanti: too many arguments"},
        {{"-n"}, 1, "", "korvanti: an output file name is required"},
    };
    for (const Case& c : cases) {
        // The last argument alone does not tell the cases apart: two end in "/C", one with 3
        // arguments and one with 4.
        SCOPED_TRACE(c.arguments.back() + " in " + std::to_string(c.arguments.size()));
        const Printed run = runPrinting(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        if (c.err.empty() || c.err.back() == '\n')
            EXPECT_EQ(run.err, c.err);
        else
            EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
        EXPECT_EQ(fake::finishCount(), 0);  // the console never started
        EXPECT_EQ(fake::streamed(), "");
        EXPECT_TRUE(fake::waits().empty());
        EXPECT_TRUE(fake::tones().empty());
        // Checked after every case, the successful ones too: a dry run that created the output to
        // test it would be caught here, and one that opened the old file for writing by the bytes
        // below.
        EXPECT_FALSE(testing_support::fileExists(dir.file("new")));
        EXPECT_EQ(readFile(existing), "old bytes");
        // The five files written above: in, old, big, plain and clean. A temporary file left
        // behind would make a sixth.
        EXPECT_EQ(dir.entryCount(), 5);
    }
}

// A long count that ends on a bad output points to the dry run; a short one
// or a failed input does not.
TEST_F(OptionsRunTest, AnOutputFailureAfterALongCountPointsToTheDryRun) {
    const std::string hint = "korvanti: 'korvanti -n INPUT OUTPUT' finds this at once, without the count\n";
    struct Case {
        // At that pace 250 lines take 62.5 seconds and 210 take 52.5, so the length at which the
        // hint begins lies between the two.
        int lines;  // a quarter of a second each
        std::string output;
        bool hinted;
    };
    // The first case alone has both conditions, a long count and a bad output; each of the others
    // lacks one or fails earlier. With 5,001 lines the input is refused, so the bad directory is
    // not what ended the run.
    const Case cases[] = {
        {250, dir.file("no/out"), true},
        {210, dir.file("no/out"), false},
        {250, dir.file("out"), false},
        {5001, dir.file("no/out"), false},  // the input failed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string lines;
        for (int k = 0; k < c.lines; ++k) lines += "x\r\n";
        // The input is written anew for each case under the same name, so only its length and the
        // output differ.
        const Printed run = runPrinting({dir.write("in", lines), c.output});
        // Searched for rather than compared, since the failure's own message stands on standard
        // error as well.
        EXPECT_EQ(run.err.find(hint) != std::string::npos, c.hinted) << run.err;
    }
}

}  // namespace
