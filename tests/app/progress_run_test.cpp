// A long run's progress and its end: the count, its total and the time left
// go to the back end line by line, and a run of more than a minute by the
// program's clock ends with a hint of --fast on standard error.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

// Rows of the full 80 columns, which splice as drawn.
std::string lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        std::string row = "line " + std::to_string(i);
        row.resize(80, ' ');
        text += row + "\r\n";
    }
    return text;
}

struct ProgressRun : ::testing::Test {
    testing_support::TempDir dir;
    std::string errors;
    int run(std::vector<std::string> arguments) {
        fake::reset();
        ::testing::internal::CaptureStderr();
        const int status = app::run(arguments);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

// Each line waits 5 ticks before its count shows; the time left is the rest
// at the pace so far: 299 lines of 5 ticks are 1,495 ticks, 82 seconds.
TEST_F(ProgressRun, EachCountGoesOutWithItsTotalAndTheTimeLeft) {
    const std::string input = dir.write("long.ans", lines(300));
    ASSERT_EQ(run({input, dir.file("out.ans")}), 0);
    const auto& progress = fake::progress();
    ASSERT_EQ(progress.size(), 300u);
    EXPECT_EQ(progress.front(), (fake::ProgressRecord{1, 300, 82}));
    EXPECT_EQ(progress[149], (fake::ProgressRecord{150, 300, 41}));
    EXPECT_EQ(progress.back(), (fake::ProgressRecord{300, 300, 0}));
}

// A FIFO can be read only once: the count goes out without a total.
TEST_F(ProgressRun, AnInputReadOnceHasNoTotal) {
    const std::string fifo = dir.file("pipe.ans");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << lines(3); });
    ASSERT_EQ(run({fifo, dir.file("out.ans")}), 0);
    writer.join();
    ASSERT_EQ(fake::progress().size(), 3u);
    EXPECT_EQ(fake::progress().back().total, 0);
}

// Where the terminal shows no progress, the input is read once: the count
// goes out without a total.
TEST_F(ProgressRun, ATerminalThatShowsNoProgressGetsNoTotal) {
    const std::string input = dir.write("long.ans", lines(3));
    fake::reset();
    fake::setShowsProgress(false);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(app::run({input, dir.file("out.ans")}), 0);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(fake::progress().size(), 3u);
    EXPECT_EQ(fake::progress().back(), (fake::ProgressRecord{3, 0, 0}));
}

// 200 lines and the credits' pauses are 1,091 ticks, under a minute; 201
// lines are 1,096 ticks, over it. With --fast no time passes at all. The
// hint is the last line on standard error, after any note on the picture.
TEST_F(ProgressRun, ARunOfMoreThanAMinuteHintsAtFast) {
    const std::string hint = "korvanti: that took 1 min 0 s; --fast does the same without the pauses\n";
    const auto endsWithHint = [&] { return errors.ends_with(hint); };
    ASSERT_EQ(run({dir.write("short.ans", lines(200)), dir.file("out.ans")}), 0);
    EXPECT_EQ(errors.find("--fast"), std::string::npos) << errors;
    ASSERT_EQ(run({dir.write("long.ans", lines(201)), dir.file("out.ans")}), 0);
    EXPECT_TRUE(endsWithHint()) << errors;
    ASSERT_EQ(run({"--fast", dir.write("longer.ans", lines(400)), dir.file("out.ans")}), 0);
    EXPECT_EQ(errors.find("--fast"), std::string::npos) << errors;
}

}  // namespace
