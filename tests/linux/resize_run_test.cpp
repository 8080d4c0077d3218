// A resize while the run waits: the child runs on a pseudo terminal, the
// test resizes the terminal once the first frame is out and sends SIGTERM
// only once the frame has been drawn again, so the redraw can only come from
// the wait itself.
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/linux/pty_child.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"

namespace {

using console::ScreenCell;

constexpr int waitReturned = 91;

int waitingRun() {
    platform::start();
    ScreenCell cells[console::screenCellCount];
    std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x07});
    cells[console::screenColumns + 2] = {'H', 0x0E};
    cells[console::screenColumns + 3] = {'i', 0x0E};
    platform::screenCleared(0x07);
    platform::present(cells, 2, 5);
    try {
        platform::waitTicks(1'000'000);
    } catch (const console::RunEnd& end) {
        platform::finish(cells, 3, 1);
        return end.status;
    }
    return waitReturned;
}

// Reads what the child sends until the text has come this many times; false
// when ten seconds pass first.
bool readUntil(int master, std::string& output, const std::string& text, int times) {
    const auto count = [&] {
        int found = 0;
        for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++found;
        return found;
    };
    char bytes[4096];
    while (count() < times) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 10'000) <= 0) return false;
        const ssize_t got = ::read(master, bytes, sizeof bytes);
        if (got <= 0) return false;
        output.append(bytes, static_cast<std::size_t>(got));
    }
    return true;
}

TEST(ResizeRun, AWaitRedrawsTheFrameForTheNewSizeAndGoesOn) {
    pty_child::PtyChild run;
    ASSERT_TRUE(pty_child::start(waitingRun, run));
    const int master = run.master;
    std::string output;
    const bool drawn = readUntil(master, output, "Hi", 1);
    // The kernel tells the terminal's foreground process group of the new size.
    const winsize smaller{20, 60, 0, 0};
    ::ioctl(master, TIOCSWINSZ, &smaller);
    const bool redrawn = drawn && readUntil(master, output, "Hi", 2);
    ::kill(run.pid, SIGTERM);
    int status = 0;
    ::waitpid(run.pid, &status, 0);
    pty_child::close(run);
    EXPECT_TRUE(drawn) << output;
    EXPECT_TRUE(redrawn) << "the wait did not redraw: " << output;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "the wait ended before the signal";
}

}  // namespace
