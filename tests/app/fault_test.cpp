// Runs that meet faults of the system around them: pipes, devices, limits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/error_report.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::centred;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::reportedMessage;
using testing_support::textAt;

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }
    testing_support::TempDir dir;
};

TEST_F(FaultTest, DevicesAsInput) {
    EXPECT_EQ(app::run({"/dev/null", dir.file("empty")}), 0);
    EXPECT_EQ(readFile(dir.file("empty")), "\r\n");

    fake::reset();
    // An endless input stops at the line limit, with nothing written.
    EXPECT_EQ(app::run({"/dev/zero", dir.file("zero")}), 1);
    EXPECT_EQ(reportedMessage(), centred("Over 5,000 Lines!"));
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT: 5,000");
    EXPECT_FALSE(fileExists(dir.file("zero")));
}

TEST_F(FaultTest, APipeAsInputAndTheOutputDirectoryRemovedMeanwhile) {
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string outDir = dir.file("out");
    ASSERT_EQ(::mkdir(outDir.c_str(), 0755), 0);
    // The writer removes the output's directory between two lines.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "A\r\n", 3), 3);
        ::rmdir(outDir.c_str());
        ASSERT_EQ(::write(fd, "B\r\n", 3), 3);
        ::close(fd);
    });
    const int status = app::run({fifo, outDir + "/new"});
    writer.join();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(reportedMessage(), centred("OUTPUT File Not Created"));
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT:     2");
    EXPECT_EQ(dir.entryCount(), 1);
}

TEST_F(FaultTest, NoFileHandleLeftForTheInput) {
    const std::string input = dir.write("in", "x\r\n");
    rlimit saved;
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // The next descriptor would be the lowest free one: allow none beyond it.
    const int lowest = ::dup(0);
    ::close(lowest);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowest);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    const int status = app::run({input, dir.file("out")});
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(reportedMessage(), centred("INPUT File Not Found!"));
    EXPECT_FALSE(fileExists(dir.file("out")));
}

#if !defined(__SANITIZE_ADDRESS__)
// Runs the run in a fresh process, with an address-space limit just above
// what the process holds, and exits 0 when the run ended in the report.
[[noreturn]] void runOutOfMemory(const testing_support::TempDir& dir, const std::string& input,
                                 const std::string& output) {
    fake::keepTimeline(false);
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) ::_exit(3);
    std::fclose(statm);
    rlimit saved;
    ::getrlimit(RLIMIT_AS, &saved);
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(pages) * 4096 + 256 * 1024;
    ::setrlimit(RLIMIT_AS, &limit);
    const int status = app::run({input, output});
    // The checks need memory of their own.
    ::setrlimit(RLIMIT_AS, &saved);
    std::fprintf(stderr, "status %d, row 3 [%s]\n", status, reportedMessage().c_str());
    const bool reported = status == 1 && reportedMessage() == centred("Out of Memory!") && !fileExists(output);
    std::filesystem::remove_all(dir.path);  // _exit runs no destructor
    ::_exit(reported ? 0 : 4);
}

// Memory runs out while the lines are stored: the report still appears, and
// nothing is written. The child is a new process, so the test runner's own
// free memory does not count.
TEST_F(FaultTest, MemoryExhaustedWhileLinesAreStored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string big;
    const std::string line = std::string(254, 'm') + "\r\n";
    for (int i = 0; i < 5000; ++i) big += line;
    const std::string input = dir.write("big", big);
    const std::string output = dir.file("out");
    EXPECT_EXIT(runOutOfMemory(dir, input, output), ::testing::ExitedWithCode(0), "status 1");
    EXPECT_FALSE(fileExists(output));
}
#endif

}  // namespace
