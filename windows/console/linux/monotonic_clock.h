#pragma once
// The clock every wait, tone and key time-out of the back end is measured on.
#include <cstdint>

namespace backend {

// Nanoseconds on CLOCK_MONOTONIC. Tick 0 began when this clock did, so every
// tick boundary is a fixed instant on it (console::tick::tickAt).
std::int64_t monotonicNs();

}  // namespace backend
