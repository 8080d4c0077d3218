#pragma once
// The sample clock of the sound output: where an instant of a burst falls
// among its samples, and back.
#include <cstdint>

namespace backend {

inline constexpr int sampleRate = 48'000;  // what sound servers and most devices run at natively

// The sample nearest to this many nanoseconds after a burst began. The
// plan's boundaries come from the burst's running total of units, so
// boundaries placed from them never drift either.
std::int64_t sampleAt(std::int64_t ns);
// When the sample is due, in nanoseconds after the burst began.
std::int64_t sampleDueNs(std::int64_t sample);

}  // namespace backend
