#include "windows/console/linux/signals.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include "windows/console/failure.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

void onBreak(int);
void onTermination(int);
void onResize(int);
void onStop(int);
void onContinue(int);
void onFatal(int);

struct Disposition {
    int signal;
    void (*handler)(int);
    int flags;
    bool fault = false;  // raised by the thread whose code went wrong
};

// Ctrl+C and every signal that another process, a timer or a limit sends to
// end a process are one kind, the termination: each interrupts a blocked
// system call (EINTR), so an open or read that waits for a partner ends with
// the run, and the note stays until the run is over, so every phase after it
// (the tones played out too) ends at once; the process then dies of the
// signal itself. A resize or a stop must not cost the file work anything, so
// their calls restart. A fault of the program's own gives the terminal back
// in its handler and dies of its default action, so the caller still sees
// the signal.
constexpr int interrupts = 0;
constexpr int restartCalls = SA_RESTART;
constexpr int dieAfter = static_cast<int>(SA_RESETHAND | SA_NODEFER);  // sa_flags is an int
const Disposition dispositions[] = {
    {SIGINT, onBreak, interrupts},
    {SIGTERM, onTermination, interrupts},
    {SIGHUP, onTermination, interrupts},
    {SIGQUIT, onTermination, interrupts},
    {SIGUSR1, onTermination, interrupts},
    {SIGUSR2, onTermination, interrupts},
    {SIGALRM, onTermination, interrupts},
    {SIGPROF, onTermination, interrupts},
    {SIGVTALRM, onTermination, interrupts},
    {SIGXCPU, onTermination, interrupts},
    {SIGSTKFLT, onTermination, interrupts},
    {SIGPWR, onTermination, interrupts},
    {SIGWINCH, onResize, restartCalls},
    {SIGTSTP, onStop, restartCalls},
    {SIGCONT, onContinue, restartCalls},
    {SIGPIPE, SIG_IGN, 0},
    {SIGXFSZ, SIG_IGN, 0},
    // Raised by a fault of the program's own, or sent as if it were one.
    {SIGSEGV, onFatal, dieAfter, true},
    {SIGBUS, onFatal, dieAfter, true},
    {SIGFPE, onFatal, dieAfter, true},
    {SIGILL, onFatal, dieAfter, true},
    {SIGABRT, onFatal, dieAfter, true},
    {SIGTRAP, onFatal, dieAfter, true},
    {SIGSYS, onFatal, dieAfter, true},
};
constexpr auto dispositionCount = std::size(dispositions);

static_assert(std::atomic<int>::is_always_lock_free, "the notes are written in signal handlers");

// Text a fatal signal's handler acts on (the file it must not leave behind,
// a line for standard error on the way out), kept where the handler can
// reach it without allocating.
struct NotedText {
    char text[PATH_MAX]{};
    std::size_t length = 0;
    std::atomic<bool> noted{false};
};

// Keeps the text for the handler; a text too long for the room is not kept.
void noteText(NotedText& noted, const char* text) {
    noted.noted = false;
    const std::size_t length = std::strlen(text);
    if (length >= sizeof noted.text) return;
    std::memcpy(noted.text, text, length + 1);
    noted.length = length;
    noted.noted = true;
}

struct SignalState {
    std::atomic<bool> breakNoted{false};
    std::atomic<int> terminatedBy{0};
    // The signal whose note ended the run; kept past the handlers' restore,
    // for the process to die of it once the run is over.
    int endedBy = 0;
    std::atomic<bool> redrawWanted{false};
    std::atomic<int> wakeRead{-1};
    std::atomic<int> wakeWrite{-1};
    NotedText temporary;
    NotedText lastWords;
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

bool ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// When the pipe is full it already holds a note, so a failed write loses nothing.
void wake() {
    const int savedErrno = errno;
    const char note = 1;
    [[maybe_unused]] const ssize_t sent = ::write(state.wakeWrite, &note, 1);
    errno = savedErrno;
}

void noteTermination(int signal) {
    int none = 0;
    state.terminatedBy.compare_exchange_strong(none, signal);
}

// Ctrl+C is also the console's Ctrl+Break, whose note the keys take.
void onBreak(int signal) {
    state.breakNoted = true;
    noteTermination(signal);
    wake();
}

void onTermination(int signal) {
    noteTermination(signal);
    wake();
}

void onResize(int) {
    state.redrawWanted = true;
    wake();
}

// The run takes the terminal again and redraws it, whatever was shown meanwhile.
void resumeRun() {
    reapplyTerminalModes();
    state.redrawWanted = true;
    wake();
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
    setHandler(SIGTSTP, onStop, restartCalls, nullptr);
    resumeRun();
    errno = savedErrno;
}

// Also after SIGSTOP, which no handler sees.
void onContinue(int) {
    const int savedErrno = errno;
    resumeRun();
    errno = savedErrno;
}

// The handler was reset on entry, so the signal raised again is the default
// action: the process ends as the signal says, core dump included.
void onFatal(int signal) {
    restoreTerminal();
    if (state.temporary.noted) ::unlink(state.temporary.text);
    if (state.lastWords.noted) writeAll(STDERR_FILENO, {state.lastWords.text, state.lastWords.length});
    std::raise(signal);
}

void closeWakePipe() {
    for (std::atomic<int>* end : {&state.wakeRead, &state.wakeWrite}) {
        if (*end >= 0) ::close(*end);
        *end = -1;
    }
}

// A termination came (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGPROF, SIGVTALRM, SIGXCPU, SIGSTKFLT, SIGPWR): the run ends
// with status 128 + its number, here and at every later check of the run.
void endRunIfTerminated() {
    if (const int signal = state.terminatedBy; signal != 0) {
        state.endedBy = signal;
        throw console::RunEnd{128 + signal};
    }
}

}  // namespace

void installSignals() {
    restoreSignals();
    state.endedBy = 0;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        state.wakeRead = ends[0];
        state.wakeWrite = ends[1];
    }
    for (std::size_t i = 0; i < dispositionCount; ++i) {
        const Disposition& d = dispositions[i];
        ::sigaction(d.signal, nullptr, &state.previous[i]);
        if (!ignored(state.previous[i])) setHandler(d.signal, d.handler, d.flags, nullptr);
    }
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
    state.temporary.noted = false;
    state.lastWords.noted = false;
}

int wakeDescriptor() { return state.wakeRead; }

void clearWakeups() {
    char notes[64];
    while (::read(state.wakeRead, notes, sizeof notes) > 0) {
    }
}

bool takeBreakNote() { return state.breakNoted.exchange(false); }

void unblockFaultSignals() {
    sigset_t faults;
    sigemptyset(&faults);
    for (const Disposition& disposition : dispositions)
        if (disposition.fault) sigaddset(&faults, disposition.signal);
    ::pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
}

bool redrawRequested() { return state.redrawWanted; }

bool takeRedrawRequest() { return state.redrawWanted.exchange(false); }

}  // namespace backend

// Ctrl+C ends the run as the console's own check does: the keys typed so far
// go, and the status is 130.
void platform::endRunIfInterrupted() {
    if (takeBreak()) clearKeys();
    backend::endRunIfTerminated();
}

// With the default action back and the signal let through, the process ends
// here, as the shell and a loop around the program expect of a signal.
void platform::dieOfEndingSignal() {
    const int signal = backend::state.endedBy;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
    std::raise(signal);
}

void platform::noteTemporaryFile(const char* path) { backend::noteText(backend::state.temporary, path); }

void platform::forgetTemporaryFile() { backend::state.temporary.noted = false; }

void platform::noteLastWords(const char* line) { backend::noteText(backend::state.lastWords, line); }

void platform::forgetLastWords() { backend::state.lastWords.noted = false; }
