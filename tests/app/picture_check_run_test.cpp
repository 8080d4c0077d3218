// Whole runs through the fake back end: the check after every splice and
// --fit, which makes the output display as the input did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"
#include "art/viewer.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

struct Outcome {
    int status;
    std::string errors;  // standard error
    std::string output;
    std::vector<console::ScreenCell> screen;
    std::vector<std::int64_t> waits;
};

Outcome splice(const std::string& picture, const std::vector<std::string>& options = {}) {
    TempDir dir;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {dir.write("art.ans", picture), dir.file("art.bbs"), "/C"});
    fake::reset();
    testing::internal::CaptureStderr();
    const int status = app::run(arguments);
    return {status, testing::internal::GetCapturedStderr(), readFile(dir.file("art.bbs")), fake::presentedCells(),
            fake::waits()};
}

const std::string fullRow(80, '#');

TEST(PictureCheckRun, TheWarningsFollowTheRunAndChangeNothingElse) {
    struct Case {
        std::string name;
        std::string picture;
        std::string errors;
    };
    const Case cases[] = {
        {"rows that fill 80 columns", fullRow + "\r\n" + fullRow + "\r\n", ""},
        {"a short row", std::string(64, 'a') + "\r\n" + fullRow + "\r\n",
         "korvanti: warning: row 1 is 64 columns wide: it runs into row 2 once the line ends are gone\n"},
        {"LF line ends", fullRow + "\n" + fullRow + "\n",
         "korvanti: warning: row 1 ends in LF alone: LF line ends are not joined, so the output keeps its line "
         "breaks; saved with CR LF line ends, the picture would join\n"},
        {"a move after a full row", fullRow + "\r\n\x1b[5Cx" + std::string(74, 'b') + "\r\n",
         "korvanti: warning: row 2 begins with a cursor move after a full row: the move cancels the wrap, so the "
         "row lands on row 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome checked = splice(c.picture);
        EXPECT_EQ(checked.status, 0);
        EXPECT_EQ(checked.errors, c.errors);
        // The line rules alone make the output, whatever the check finds.
        std::string joined = c.picture;
        std::erase(joined, '\r');
        if (c.picture.find("\r\n") != std::string::npos) std::erase(joined, '\n');
        EXPECT_EQ(checked.output, "\x1b[2J" + joined + "\r\n");
    }
}

TEST(PictureCheckRun, ManyCausesShowTheFirstThreeAndACount) {
    // Six short rows: the last keeps its line end, so five run on.
    std::string picture;
    for (std::size_t row = 0; row < 6; ++row) picture += std::string(10 + row, 'a') + "\r\n";
    const Outcome checked = splice(picture);
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.errors,
              "korvanti: warning: row 1 is 10 columns wide: it runs into row 2 once the line ends are gone\n"
              "korvanti: warning: row 2 is 11 columns wide: it runs into row 3 once the line ends are gone\n"
              "korvanti: warning: row 3 is 12 columns wide: it runs into row 4 once the line ends are gone\n"
              "korvanti: warning: ... and 2 more rows\n");
}

TEST(PictureCheckRun, FitMakesTheOutputDisplayAsTheInputWithTheSameScreensAndPauses) {
    const std::string picture = "\x1b[1;33m" + std::string(64, 'a') + "\r\n\x1b[44m" + std::string(42, 'b') +
                                "\r\n" + fullRow + "\r\n\x1b[3Cc\r\n";
    const Outcome plain = splice(picture);
    const Outcome fitted = splice(picture, {"--fit"});
    EXPECT_EQ(fitted.status, 0);
    EXPECT_EQ(fitted.errors, "");
    EXPECT_NE(fitted.output, plain.output);
    EXPECT_TRUE(art::displaySame(art::draw(picture), art::draw(fitted.output)));
    EXPECT_FALSE(art::displaySame(art::draw(picture), art::draw(plain.output)));
    // Only the final CR LF ends a line; the clear sequence still comes first.
    EXPECT_EQ(fitted.output.rfind("\x1b[2J", 0), 0u);
    EXPECT_EQ(fitted.output.find_first_of("\r\n"), fitted.output.size() - 2);
    EXPECT_EQ(fitted.screen, plain.screen);
    EXPECT_EQ(fitted.waits, plain.waits);
}

TEST(PictureCheckRun, AFailedSpliceWarnsOfNothing) {
    TempDir dir;
    // Two short rows, which a splice that succeeded would warn of.
    const std::string input = dir.write("art.ans", "short\r\nrows\r\n");
    fake::reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run({input, dir.file("missing/out.bbs")}), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("korvanti: warning: "), std::string::npos) << errors;
}

}  // namespace
