#include "windows/console/linux/sample_clock.h"

#include "windows/console/tick.h"

namespace backend {
namespace {

// In 128 bits: a burst's nanoseconds times the sample rate leave 64 bits
// after about two days, and a run may sound for longer.
constexpr __int128 nsPerSecond = console::tick::nanosecondsPerSecond;

}  // namespace

std::int64_t sampleAt(std::int64_t ns) {
    return static_cast<std::int64_t>((ns * static_cast<__int128>(sampleRate) + nsPerSecond / 2) / nsPerSecond);
}

std::int64_t sampleDueNs(std::int64_t sample) {
    return static_cast<std::int64_t>(sample * nsPerSecond / sampleRate);
}

}  // namespace backend
