// Asking the terminal where its cursor stands, on a pseudo terminal that
// plays the user's terminal: keys typed ahead (Shift+F3 among them, which
// sends the answer's very form) reach the shell after the run as they were
// typed, an answer that comes late or twice never does, an answer off the
// screen is held to it, and a run that needs no cursor asks nothing.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/linux/pty_child.h"
#include "windows/console/platform.h"
#include "windows/console/screen_cell.h"

#define CSI "\x1b["

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    std::string name;
    platform::CursorNeed need;
    std::string typedAhead;            // in the input before the run asks
    std::vector<std::string> answers;  // the terminal's, each in a write of its own
    int answerDelayMs;
    platform::CursorPosition expected;  // where the run starts
    std::string leftForTheShell;
};

// The child's part, from the case it inherited.
const Case* running = nullptr;

constexpr int wrongStart = 92;

int askingRun() {
    // Keys are typed before the run starts, as a line the terminal's line
    // discipline still holds (the return typed ends it as a line feed).
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (!running->typedAhead.empty()) ::poll(&ready, 1, 5000);
    const platform::CursorPosition at = platform::start(running->need);
    if (at.row != running->expected.row || at.column != running->expected.column) return wrongStart;
    platform::streamText("Hi");
    platform::streamLineEnd();
    const console::ScreenCell cells[console::screenCellCount]{};
    platform::finish(cells, 2, 1);
    return 0;
}

struct Outcome {
    int status = -1;
    std::string output;
    std::string leftForTheShell;
};

Outcome runCase(const Case& c) {
    Outcome outcome;
    running = &c;
    pty_child::PtyChild pty;
    if (!pty_child::start(askingRun, pty)) return outcome;
    if (!c.typedAhead.empty()) {
        EXPECT_EQ(::write(pty.master, c.typedAhead.data(), c.typedAhead.size()),
                  static_cast<ssize_t>(c.typedAhead.size()));
    }
    std::size_t answered = 0;
    Clock::time_point askedAt{};
    int status = 0;
    while (::waitpid(pty.pid, &status, WNOHANG) == 0) {
        outcome.output += pty_child::readWaiting(pty.master);
        if (askedAt == Clock::time_point{} && outcome.output.find(CSI "6n") != std::string::npos) askedAt = Clock::now();
        const bool due = askedAt != Clock::time_point{} && Clock::now() - askedAt >= std::chrono::milliseconds(c.answerDelayMs);
        for (; due && answered < c.answers.size(); ++answered)
            EXPECT_EQ(::write(pty.master, c.answers[answered].data(), c.answers[answered].size()),
                      static_cast<ssize_t>(c.answers[answered].size()));
        pollfd ready{pty.master, POLLIN, 0};
        ::poll(&ready, 1, 5);
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.output += pty_child::readWaiting(pty.master);
    // A terminal answers when it answers, whether the run is still there.
    if (askedAt != Clock::time_point{} && answered < c.answers.size()) {
        std::this_thread::sleep_until(askedAt + std::chrono::milliseconds(c.answerDelayMs));
        for (; answered < c.answers.size(); ++answered)
            EXPECT_EQ(::write(pty.master, c.answers[answered].data(), c.answers[answered].size()),
                      static_cast<ssize_t>(c.answers[answered].size()));
    }
    // What the shell reads next, taken as it comes.
    termios raw{};
    ::tcgetattr(pty.slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(pty.slave, TCSANOW, &raw);
    outcome.leftForTheShell = pty_child::readWaiting(pty.slave);
    pty_child::close(pty);
    return outcome;
}

TEST(CursorAskRun, NothingStrayIsLeftForTheShell) {
    using platform::CursorNeed;
    const std::string shiftF3 = CSI "1;2R";
    const Case cases[] = {
        {"typed ahead", CursorNeed::wanted, shiftF3 + "echo TYPED\r", {CSI "5;1R"}, 0, {5, 1}, shiftF3 + "echo TYPED\n"},
        {"a late answer", CursorNeed::wanted, "", {CSI "5;1R"}, 200, {1, 1}, ""},
        // Two answers that come together, as from a terminal behind another
        // that answers too.
        {"a second answer", CursorNeed::wanted, "", {CSI "5;1R" CSI "5;1R"}, 0, {5, 1}, ""},
        {"an answer above the screen", CursorNeed::wanted, "", {CSI "-5;-7R"}, 0, {1, 1}, ""},
        {"an answer below the screen", CursorNeed::wanted, "", {CSI "99;300R"}, 0, {25, 80}, ""},
        {"no cursor needed", CursorNeed::none, shiftF3 + "echo TYPED\r", {CSI "5;1R"}, 0, {1, 1}, shiftF3 + "echo TYPED\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runCase(c);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.leftForTheShell, c.leftForTheShell) << ::testing::PrintToString(outcome.leftForTheShell);
        const bool asked = outcome.output.find(CSI "6n") != std::string::npos;
        EXPECT_EQ(asked, c.need == CursorNeed::wanted);
        EXPECT_EQ(outcome.output.find(CSI "-"), std::string::npos) << ::testing::PrintToString(outcome.output);
    }
}

}  // namespace
