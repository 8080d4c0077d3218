#pragma once
// Reading a square wave back from its samples: a wave of frequency f stays
// on one side of zero for sampleRate / 2f samples, rounded either way.
#include <cstdint>
#include <span>
#include <vector>

namespace wave_analysis {

// How long the wave stays on each side of zero, in order. The first and
// the last stretch are cut by the ends of the samples, so they are left out.
std::vector<std::int64_t> wholeHalfWaves(std::span<const std::int16_t> samples);

// Every whole half-wave in the samples lasts as one of this frequency does;
// false when there are fewer than two to go by.
bool holdsFrequency(std::span<const std::int16_t> samples, int frequency);

// Where this many units of a tick end, counted from the first sample.
std::int64_t samplesForUnits(std::int64_t units);

// The index of the first sample that is not silence; the size when none is.
std::size_t firstSound(std::span<const std::int16_t> samples);

}  // namespace wave_analysis
