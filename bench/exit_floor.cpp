// The least a run can end after its last tick boundary on this machine: a
// program that sleeps to a boundary about two seconds on, on the monotonic
// clock and with the timer slack korvanti sets, and exits. The driver takes
// its end as it takes korvanti's, so the two end-of-run figures compare.
#include <sys/prctl.h>
#include <time.h>

#include <cstdint>

int main() {
    // The program's tick, 65536 / 1193180 s, counted from the clock's zero.
    constexpr __int128 tickNumeratorNs = 65536LL * 1'000'000'000LL;
    constexpr __int128 tickDenominator = 1193180;
    constexpr std::int64_t nsPerSecond = 1'000'000'000;
    ::prctl(PR_SET_TIMERSLACK, 1'000UL);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const __int128 later = static_cast<__int128>(now.tv_sec + 2) * nsPerSecond + now.tv_nsec;
    const __int128 tick = later * tickDenominator / tickNumeratorNs + 1;
    const __int128 boundary = (tick * tickNumeratorNs + tickDenominator - 1) / tickDenominator;
    const timespec wake{static_cast<time_t>(boundary / nsPerSecond), static_cast<long>(boundary % nsPerSecond)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
    }
    return 0;
}
