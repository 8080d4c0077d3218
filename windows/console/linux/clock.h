#pragma once
// The PC's clock tick (65536/1193180 s) on the monotonic clock. Tick 0 began
// when the monotonic clock did, so every tick boundary is a fixed instant.
#include <cstdint>

namespace backend {

// Nanoseconds on CLOCK_MONOTONIC.
std::int64_t monotonicNs();

// The tick that is running at this instant.
std::int64_t tickAt(std::int64_t ns);
// How long this many units of 1/32 tick last, rounded up to a whole
// nanosecond, so that the tick or unit count has truly been reached then.
std::int64_t unitsToNs(std::int64_t units);
// The instant this tick begins.
std::int64_t tickStartNs(std::int64_t tick);

}  // namespace backend
