#pragma once
// The clock's facts, written once: a tick is numerator / denominator seconds
// (the PC timer's 1193180 Hz divided by 65536), a tone length counts in
// 1/unitsPerTick of a tick. Everything else about time is derived from these.
#include <cstdint>

namespace console::tick {

inline constexpr std::int64_t numerator = 65536;
inline constexpr std::int64_t denominator = 1193180;
inline constexpr std::int64_t unitsPerTick = 32;
inline constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

// 18.20648193359375, exact in a double: the denominator of the quotient is a
// power of two.
inline constexpr double perSecond = static_cast<double>(denominator) / static_cast<double>(numerator);

// A length in seconds as (fractional) ticks, and ticks as (fractional) units.
constexpr double inSeconds(double seconds) { return seconds * perSecond; }
constexpr double unitsIn(double ticks) { return ticks * static_cast<double>(unitsPerTick); }

// The tick under way at a moment of the monotonic clock, and the first
// nanosecond a length of units has fully passed. The products are taken in
// 128 bits: nanoseconds times the denominator leave 64 bits after about two
// hours of uptime, units times the numerator's nanoseconds after four minutes.
constexpr std::int64_t tickAt(std::int64_t nanoseconds) {
    return static_cast<std::int64_t>(static_cast<__int128>(nanoseconds) * denominator /
                                     (static_cast<__int128>(numerator) * nanosecondsPerSecond));
}
constexpr std::int64_t unitsToNanoseconds(std::int64_t units) {
    const __int128 scaled = static_cast<__int128>(units) * numerator * nanosecondsPerSecond;
    const __int128 divisor = static_cast<__int128>(denominator) * unitsPerTick;
    return static_cast<std::int64_t>((scaled + divisor - 1) / divisor);
}
// The instant a tick begins: rounded up, so that tickAt gives this tick then.
constexpr std::int64_t tickStart(std::int64_t tick) { return unitsToNanoseconds(tick * unitsPerTick); }

}  // namespace console::tick
