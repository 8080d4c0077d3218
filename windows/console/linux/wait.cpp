#include "windows/console/linux/wait.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/presenter.h"
#include "windows/console/linux/signals.h"
#include "windows/console/platform.h"
#include "windows/console/tick.h"
#include "windows/console/unique_fd.h"

namespace backend {
namespace {

struct WaitState {
    // A timer on the absolute deadline: a relative time-out would be
    // stretched by the kernel's slack, which grows with its length.
    // It stays from one run to the next: it is the process's, not the run's.
    console::UniqueFd timer;
};

WaitState state;

timespec asTimespec(std::int64_t ns) {
    return {static_cast<time_t>(ns / console::tick::nanosecondsPerSecond),
            static_cast<long>(ns % console::tick::nanosecondsPerSecond)};
}

// The timer, made once for the process; -1 when the system has none to give.
int deadlineTimer() {
    if (!state.timer.valid()) state.timer.reset(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
    return state.timer.get();
}

// Arms the timer to fire on the deadline (a new setting clears an old
// expiry); false when there is no timer.
bool armTimer(std::int64_t deadlineNs) {
    const int timer = deadlineTimer();
    if (timer < 0) return false;
    const itimerspec setting{{0, 0}, asTimespec(deadlineNs)};
    return ::timerfd_settime(timer, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
}

// Sleeps until the deadline, if there is one, or until the watched
// descriptor, if not negative, is ready; true when it is. The notes are
// checked after the wake descriptor is emptied and before every sleep, and
// every signal writes to it, so a signal is never slept through.
bool sleepFor(std::int64_t deadlineNs, int watched) {
    for (;;) {
        clearWakeups();
        platform::endRunIfInterrupted();
        redrawIfRequested();
        const bool timed = deadlineNs != noDeadline;
        if (timed && monotonicNs() >= deadlineNs) return false;
        const bool onTimer = timed && armTimer(deadlineNs);
        timespec remaining{};
        if (timed && !onTimer) remaining = asTimespec(deadlineNs - monotonicNs());
        pollfd ready[] = {{wakeDescriptor(), POLLIN, 0}, {watched, POLLIN, 0}, {onTimer ? state.timer.get() : -1, POLLIN, 0}};
        const int count = ::ppoll(ready, 3, timed && !onTimer ? &remaining : nullptr, nullptr);
        if (count > 0 && ready[1].revents != 0) return true;
    }
}

}  // namespace

void sleepUntil(std::int64_t deadlineNs) { sleepFor(deadlineNs, -1); }

void sleepUntilInput() { sleepFor(noDeadline, STDIN_FILENO); }

bool sleepUntilReadable(int fd, std::int64_t deadlineNs) { return sleepFor(deadlineNs, fd); }

void sleepUntilTerminated() {
    for (;;) sleepFor(noDeadline, -1);
}

}  // namespace backend
