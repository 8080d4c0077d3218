// The real back end's signal handling in plain mode: which signals end a
// blocked call, which are left as the caller set them, and how a fatal one
// ends the process.
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"

namespace {

using console::ScreenCell;

struct SignalRun : ::testing::Test {
    ScreenCell cells[console::screenCellCount]{};
    void SetUp() override { ::setenv("TERM", "dumb", 1); }
    void TearDown() override { platform::finish(cells, 1, 1); }
};

int interruptedStatus() {
    try {
        platform::endRunIfInterrupted();
    } catch (const console::RunEnd& end) {
        return end.status;
    }
    return -1;
}

// Sends the signal to the calling thread every few milliseconds, so that one
// of them finds its call blocked however late the call begins; after the
// number of sends given, writes a byte for the call to read instead.
class RepeatedSignal {
public:
    RepeatedSignal(int signal, int sends, int fd)
        : target(::pthread_self()), sender([this, signal, sends, fd] {
              for (int i = 0; i < sends && !done; ++i) {
                  ::pthread_kill(target, signal);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
              if (!done) [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
          }) {}
    ~RepeatedSignal() {
        done = true;
        sender.join();
    }

private:
    pthread_t target;
    std::atomic<bool> done{false};
    std::thread sender;
};

// A read from a pipe nobody writes to, while the signal comes again and again.
ssize_t readDuring(int signal, int sends, int& error) {
    int ends[2];
    if (::pipe(ends) != 0) return -2;
    char byte = 0;
    ssize_t got = 0;
    {
        const RepeatedSignal repeated(signal, sends, ends[1]);
        got = ::read(ends[0], &byte, 1);
        error = errno;
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return got;
}

TEST_F(SignalRun, CtrlCAndTerminationSignalsEndABlockedRead) {
    struct Case {
        int signal;
        int status;
    };
    const Case cases[] = {{SIGINT, 130},  {SIGTERM, 143},   {SIGHUP, 129},  {SIGQUIT, 131},
                          {SIGUSR1, 138}, {SIGALRM, 142},   {SIGPWR, 158},  {SIGXCPU, 152}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::strsignal(c.signal));
        platform::start();
        int error = 0;
        EXPECT_EQ(readDuring(c.signal, 200, error), -1) << "the read went on until the byte came";
        EXPECT_EQ(error, EINTR);
        EXPECT_EQ(interruptedStatus(), c.status);
        platform::finish(cells, 1, 1);
    }
}

TEST_F(SignalRun, AResizeOrAResumeDoesNotDisturbTheFileWork) {
    for (const int signal : {SIGWINCH, SIGCONT}) {
        SCOPED_TRACE(::strsignal(signal));
        platform::start();
        int error = 0;
        EXPECT_EQ(readDuring(signal, 3, error), 1);
        EXPECT_EQ(interruptedStatus(), -1);
        platform::finish(cells, 1, 1);
    }
}

TEST_F(SignalRun, ASignalIgnoredAtStartStaysIgnored) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGTSTP}) {
        SCOPED_TRACE(::strsignal(signal));
        std::signal(signal, SIG_IGN);
        platform::start();
        struct sigaction during{};
        ::sigaction(signal, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        std::raise(signal);
        EXPECT_EQ(interruptedStatus(), -1);
        EXPECT_FALSE(platform::takeBreak());
        platform::finish(cells, 1, 1);
        struct sigaction after{};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_IGN);
        std::signal(signal, SIG_DFL);
    }
}

// Runs the body in a child process; the signal that ended it, 0 when none did.
template <typename Body>
int killedBy(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A fault signal ends the run with its own default action, after the noted
// temporary file is gone.
TEST_F(SignalRun, EveryFaultSignalRemovesTheTemporaryFileAndKillsTheProcess) {
    const testing_support::TempDir directory;
    for (const int signal : {SIGSYS, SIGTRAP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        SCOPED_TRACE(::strsignal(signal));
        const std::string temporary = directory.write(".korvanti-part", "half");
        EXPECT_EQ(killedBy([&] {
                      platform::start();
                      platform::noteTemporaryFile(temporary.c_str());
                      std::raise(signal);
                  }),
                  signal);
        EXPECT_EQ(directory.entryCount(), 0);
    }
}

TEST_F(SignalRun, AForgottenTemporaryFileStays) {
    const testing_support::TempDir directory;
    const std::string renamed = directory.write("NEW.ANS", "whole");
    EXPECT_EQ(killedBy([&] {
                  platform::start();
                  platform::noteTemporaryFile(renamed.c_str());
                  platform::forgetTemporaryFile();
                  std::raise(SIGABRT);
              }),
              SIGABRT);
    EXPECT_EQ(testing_support::readFile(renamed), "whole");
}

// Every termination, Ctrl+C too, ends each later phase at once: the tones
// that follow are cut short as the wait that noted it was.
TEST_F(SignalRun, ATerminationEndsEveryLaterPhaseToo) {
    for (const int signal : {SIGINT, SIGTERM, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(::strsignal(signal));
        platform::start();
        std::raise(signal);
        EXPECT_EQ(interruptedStatus(), 128 + signal);
        ASSERT_EQ(interruptedStatus(), 128 + signal) << "the note went with the first end";
        EXPECT_THROW(
            {
                platform::queueTone(440, std::int64_t{1} << 20);  // half an hour
                platform::drainTones();
            },
            console::RunEnd);
        platform::finish(cells, 1, 1);
    }
}

// Once the run is over the process dies of the signal that ended it, so a
// shell's loop stops; a run no signal ended goes on to its status.
TEST_F(SignalRun, TheProcessDiesOfTheSignalThatEndedTheRun) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGXCPU}) {
        SCOPED_TRACE(::strsignal(signal));
        EXPECT_EQ(killedBy([&] {
                      platform::start();
                      std::raise(signal);
                      if (interruptedStatus() != 128 + signal) return;
                      platform::finish(cells, 1, 1);
                      platform::dieOfEndingSignal();
                  }),
                  signal);
    }
    EXPECT_EQ(killedBy([&] {
                  platform::start();
                  platform::finish(cells, 1, 1);
                  platform::dieOfEndingSignal();
              }),
              0);
    // A signal noted but never acted on did not end the run.
    EXPECT_EQ(killedBy([&] {
                  platform::start();
                  std::raise(SIGTERM);
                  platform::finish(cells, 1, 1);
                  platform::dieOfEndingSignal();
              }),
              0);
}

TEST_F(SignalRun, TheRunKeepsItsTimersTightAndGivesTheSlackBack) {
    const int before = ::prctl(PR_GET_TIMERSLACK);
    platform::start();
    EXPECT_EQ(::prctl(PR_GET_TIMERSLACK), 1'000);
    platform::finish(cells, 1, 1);
    EXPECT_EQ(::prctl(PR_GET_TIMERSLACK), before);
}

}  // namespace
