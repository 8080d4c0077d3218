// Only a run that streams text at the terminal's cursor asks where it is:
// the usage screen; a splice and its error report clear the screen first.
#include <gtest/gtest.h>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(CursorNeed, OnlyTheUsageScreenAsksForTheCursor) {
    testing_support::TempDir dir;
    const std::string input = dir.write("in", "A\r\n");
    struct Case {
        std::vector<std::string> arguments;
        bool asks;
    };
    const Case cases[] = {
        {{}, true},
        {{"--help"}, true},
        {{input, dir.file("out")}, false},
        {{input}, false},  // the error report: OUTPUT Filename Required
    };
    for (const Case& c : cases) {
        fake::reset();
        app::run(c.arguments);
        EXPECT_EQ(fake::cursorWanted(), c.asks) << ::testing::PrintToString(c.arguments);
    }
}

}  // namespace
