/*
 * Joins the monotonic clock's seconds and nanoseconds into one 64-bit count: 2 s and 5 ns give
 * 2000000005.
 */
#include "windows/console/linux/monotonic_clock.h"

#include <time.h>

#include "windows/console/tick.h"

namespace backend {

std::int64_t monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * console::tick::nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace backend
