// The platform's clock: the PC's tick on the monotonic clock, and the local
// date and time of day.
#include <time.h>

#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/wait.h"
#include "windows/console/platform.h"
#include "windows/console/tick.h"

namespace platform {
namespace {

constexpr int secondsPerHour = 3600;
constexpr int secondsPerMinute = 60;

}  // namespace

std::int64_t tickCount() { return console::tick::tickAt(backend::monotonicNs()); }

void waitTicks(std::int64_t changes) {
    if (changes <= 0) return;
    backend::sleepUntil(console::tick::tickStart(tickCount() + changes));
}

int currentMonth() {
    const time_t now = ::time(nullptr);
    tm local{};
    ::localtime_r(&now, &local);
    return local.tm_mon + 1;
}

double secondsSinceMidnight() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    const int whole = local.tm_hour * secondsPerHour + local.tm_min * secondsPerMinute + local.tm_sec;
    return whole + static_cast<double>(now.tv_nsec) / static_cast<double>(console::tick::nanosecondsPerSecond);
}

}  // namespace platform
