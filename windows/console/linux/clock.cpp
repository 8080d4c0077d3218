#include "windows/console/linux/clock.h"

#include <time.h>

#include "windows/console/linux/wait.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

// A tick is tickNumerator / tickDenominator nanoseconds; a unit 1/32 of it.
constexpr __int128 tickNumerator = 65536 * static_cast<__int128>(1'000'000'000);
constexpr __int128 tickDenominator = 1193180;
constexpr std::int64_t unitsPerTick = 32;
constexpr int secondsPerHour = 3600;
constexpr int secondsPerMinute = 60;

}  // namespace

std::int64_t monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t tickAt(std::int64_t ns) { return static_cast<std::int64_t>(ns * tickDenominator / tickNumerator); }

std::int64_t unitsToNs(std::int64_t units) {
    const __int128 scaled = units * tickNumerator;
    const __int128 divisor = tickDenominator * unitsPerTick;
    return static_cast<std::int64_t>((scaled + divisor - 1) / divisor);
}

std::int64_t tickStartNs(std::int64_t tick) { return unitsToNs(tick * unitsPerTick); }

}  // namespace backend

namespace platform {

std::int64_t tickCount() { return backend::tickAt(backend::monotonicNs()); }

void waitTicks(std::int64_t changes) {
    if (changes <= 0) return;
    backend::sleepUntil(backend::tickStartNs(tickCount() + changes));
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
    const int whole = local.tm_hour * backend::secondsPerHour + local.tm_min * backend::secondsPerMinute + local.tm_sec;
    return whole + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace platform
