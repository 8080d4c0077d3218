#include "windows/console/linux/signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "windows/console/failure.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

void onBreak(int);
void onTermination(int);
void onResize(int);
void onStop(int);
void onContinue(int);
void onCrash(int);

struct Disposition {
    int signal;
    void (*handler)(int);
    int flags;
};

// Interrupted system calls restart, so the file work never sees EINTR; the
// waits wake through the termination descriptor instead. A crash gives the
// terminal back and then dies of the default action.
constexpr int resume = SA_RESTART;
constexpr int dieAfter = SA_RESETHAND | SA_NODEFER;
const Disposition dispositions[] = {
    {SIGINT, onBreak, 0},             {SIGTERM, onTermination, 0},      {SIGHUP, onTermination, 0},
    {SIGQUIT, onTermination, 0}, {SIGWINCH, onResize, resume},     {SIGTSTP, onStop, resume},
    {SIGCONT, onContinue, resume},    {SIGPIPE, SIG_IGN, 0},            {SIGXFSZ, SIG_IGN, 0},
    {SIGSEGV, onCrash, dieAfter},     {SIGBUS, onCrash, dieAfter},      {SIGFPE, onCrash, dieAfter},
    {SIGILL, onCrash, dieAfter},      {SIGABRT, onCrash, dieAfter},
};
constexpr auto dispositionCount = std::size(dispositions);

static_assert(std::atomic<int>::is_always_lock_free, "the notes are written in signal handlers");

struct SignalState {
    std::atomic<bool> breakNoted{false};
    std::atomic<int> terminatedBy{0};
    std::atomic<bool> redrawWanted{false};
    std::atomic<int> wakeRead{-1};
    std::atomic<int> wakeWrite{-1};
    struct sigaction previous[dispositionCount]{};
    bool installed = false;
};

SignalState state;

void setHandler(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, previous);
}

void onBreak(int) { state.breakNoted = true; }

void onTermination(int signal) {
    const int savedErrno = errno;
    int none = 0;
    state.terminatedBy.compare_exchange_strong(none, signal);
    const char note = 1;
    // When the pipe is full it already holds a note, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t sent = ::write(state.wakeWrite, &note, 1);
    errno = savedErrno;
}

void onResize(int) { state.redrawWanted = true; }

// The run takes the terminal again and redraws it, whatever was shown meanwhile.
void resumeRun() {
    reapplyTerminalModes();
    state.redrawWanted = true;
}

// The shell gets its terminal back while the process stands still.
void onStop(int) {
    const int savedErrno = errno;
    restoreTerminal();
    setHandler(SIGTSTP, SIG_DFL, 0, nullptr);
    std::raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    // The stop takes effect here, unless the process group is orphaned and
    // the kernel discards it; either way the run goes on from here.
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    setHandler(SIGTSTP, onStop, resume, nullptr);
    resumeRun();
    errno = savedErrno;
}

// Also after SIGSTOP, which no handler sees.
void onContinue(int) {
    const int savedErrno = errno;
    resumeRun();
    errno = savedErrno;
}

void onCrash(int signal) {
    restoreTerminal();
    std::raise(signal);
}

void closeWakePipe() {
    for (std::atomic<int>* end : {&state.wakeRead, &state.wakeWrite}) {
        if (*end >= 0) ::close(*end);
        *end = -1;
    }
}

}  // namespace

void installSignals() {
    restoreSignals();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        state.wakeRead = ends[0];
        state.wakeWrite = ends[1];
    }
    for (std::size_t i = 0; i < dispositionCount; ++i)
        setHandler(dispositions[i].signal, dispositions[i].handler, dispositions[i].flags, &state.previous[i]);
    state.installed = true;
}

// The notes of a run go with its handlers.
void restoreSignals() {
    if (state.installed) {
        for (std::size_t i = 0; i < dispositionCount; ++i)
            ::sigaction(dispositions[i].signal, &state.previous[i], nullptr);
        closeWakePipe();
        state.installed = false;
    }
    state.breakNoted = false;
    state.terminatedBy = 0;
    state.redrawWanted = false;
}

void endRunIfTerminated() {
    if (const int signal = state.terminatedBy; signal != 0) throw console::RunEnd{128 + signal};
}

int terminationDescriptor() { return state.wakeRead; }

bool takeRedrawRequest() { return state.redrawWanted.exchange(false); }

}  // namespace backend

bool platform::takeBreak() { return backend::state.breakNoted.exchange(false); }

void platform::endRunIfInterrupted() {
    if (takeBreak()) throw console::RunEnd{130};
    backend::endRunIfTerminated();
}
