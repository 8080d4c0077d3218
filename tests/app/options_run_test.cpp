// Whole runs with the options a user types, through the fake back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
    std::string output;
};

class OptionsRunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }
    void TearDown() override { ::unsetenv("KORVANTI_FAST"); }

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

TEST_F(OptionsRunTest, HelpShowsTheScreenThatNoArgumentShows) {
    const Outcome usage = runOnce({});
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"a", "--help", "b", "/C"}, {"--version", "-h"}}) {
        SCOPED_TRACE(arguments.front());
        const Outcome help = runOnce(arguments);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.streamed, usage.streamed);
        EXPECT_EQ(help.cells, usage.cells);
        EXPECT_EQ(fake::clearCount(), 0);
        EXPECT_EQ(fake::finishCount(), 1);
    }
    EXPECT_NE(usage.streamed.find("SYNTAX: KORVANTI"), std::string::npos);
}

TEST_F(OptionsRunTest, VersionPrintsTwoLinesAndLeavesTheTerminalAlone) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        fake::reset();
        ::testing::internal::CaptureStdout();
        const int status = app::run({option, "a", "b"});
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(printed.substr(0, 13), "korvanti 1.0\n");
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
        EXPECT_EQ(fake::finishCount(), 0);  // the console never started
        EXPECT_EQ(fake::streamed(), "");
        EXPECT_FALSE(testing_support::fileExists("b"));
    }
}

TEST_F(OptionsRunTest, AMalformedOptionIsOneLineOnStandardErrorAndStatusOne) {
    const std::string input = dir.write("in", "X\r\n");
    const std::string output = dir.file("out");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{input, output, "--view"}, {"--color=sometimes", input, output}}) {
        SCOPED_TRACE(arguments.back());
        fake::reset();
        ::testing::internal::CaptureStderr();
        const int status = app::run(arguments);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(message.substr(0, 10), "korvanti: ");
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
        std::string output;
    };
    const Case cases[] = {
        {{input, output, "/C"}, output},            // the whole splice with the credits
        {{dir.file("missing"), output}, ""},        // the error report
        {{input}, ""},                              // an argument error
        {{}, ""},                                   // the usage screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "usage" : c.arguments.front());
        const Outcome paced = runOnce(c.arguments, c.output);
        const bool pacedWaited = !fake::waits().empty() || !fake::tones().empty();
        std::vector<std::string> fastArguments = c.arguments;
        fastArguments.insert(fastArguments.begin(), "--fast");
        for (bool byEnvironment : {false, true}) {
            SCOPED_TRACE(byEnvironment ? "KORVANTI_FAST=1" : "--fast");
            if (byEnvironment) ::setenv("KORVANTI_FAST", "1", 1);
            const Outcome fast = runOnce(byEnvironment ? c.arguments : fastArguments, c.output);
            ::unsetenv("KORVANTI_FAST");
            EXPECT_EQ(fast.status, paced.status);
            EXPECT_EQ(fast.streamed, paced.streamed);
            EXPECT_EQ(fast.cells, paced.cells);
            EXPECT_EQ(fast.presents, paced.presents);
            EXPECT_EQ(fast.row, paced.row);
            EXPECT_EQ(fast.column, paced.column);
            EXPECT_EQ(fast.output, paced.output);
            EXPECT_TRUE(fake::waits().empty());
            EXPECT_TRUE(fake::tones().empty());
            EXPECT_EQ(fake::now(), 0);
        }
        // So that the fast run had something to skip.
        if (!c.arguments.empty()) {
            EXPECT_TRUE(pacedWaited);
        }
    }
}

}  // namespace
