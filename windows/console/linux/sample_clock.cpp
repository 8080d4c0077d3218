#include "windows/console/linux/sample_clock.h"

namespace backend {
namespace {

constexpr __int128 nsPerSecond = 1'000'000'000;

}  // namespace

std::int64_t sampleAt(std::int64_t ns) {
    return static_cast<std::int64_t>((ns * static_cast<__int128>(sampleRate) + nsPerSecond / 2) / nsPerSecond);
}

std::int64_t sampleDueNs(std::int64_t sample) {
    return static_cast<std::int64_t>(sample * nsPerSecond / sampleRate);
}

}  // namespace backend
