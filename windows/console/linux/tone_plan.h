#pragma once
// Where each queued tone begins and ends on the monotonic clock.
#include <cstdint>

namespace backend {

struct PlannedTone {
    int frequency;
    std::int64_t startNs;
    std::int64_t endNs;
};

// Tones that follow one another without a gap, from a tone queued while
// nothing sounded. Every boundary comes from the running total of units since
// the burst began, so the rounding of one tone never adds to the next.
struct Burst {
    std::int64_t startNs;
    std::int64_t units;
    std::int64_t endNs;  // where the last tone ends
};

// A tone queued at this instant: it follows the burst still sounding, or
// begins a new one now.
PlannedTone planTone(Burst& burst, std::int64_t nowNs, int frequency, std::int64_t units);

}  // namespace backend
