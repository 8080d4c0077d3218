#include "windows/console/linux/wait.h"

#include <poll.h>
#include <unistd.h>

#include "windows/console/linux/clock.h"
#include "windows/console/linux/signals.h"

namespace backend {
namespace {

constexpr std::int64_t nsPerSecond = 1'000'000'000;
constexpr std::int64_t noDeadline = -1;

// Sleeps until the deadline, if there is one, or until the watched
// descriptor, if not negative, is ready. A termination note is
// checked before every sleep and the signal's descriptor wakes every sleep,
// so a signal is never slept through.
void sleepFor(std::int64_t deadlineNs, int watched) {
    for (;;) {
        endRunIfTerminated();
        timespec remaining{};
        if (deadlineNs != noDeadline) {
            const std::int64_t left = deadlineNs - monotonicNs();
            if (left <= 0) return;
            remaining = {static_cast<time_t>(left / nsPerSecond), static_cast<long>(left % nsPerSecond)};
        }
        pollfd ready[] = {{terminationDescriptor(), POLLIN, 0}, {watched, POLLIN, 0}};
        const int count = ::ppoll(ready, 2, deadlineNs == noDeadline ? nullptr : &remaining, nullptr);
        if (count > 0 && ready[1].revents != 0) return;
    }
}

}  // namespace

void sleepUntil(std::int64_t deadlineNs) { sleepFor(deadlineNs, -1); }

void sleepUntilInput() { sleepFor(noDeadline, STDIN_FILENO); }

void sleepUntilTerminated() {
    for (;;) sleepFor(noDeadline, -1);
}

}  // namespace backend
