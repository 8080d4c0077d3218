#pragma once
// The PC speaker's sound: a square wave whose phase runs on from one tone
// of a burst into the next, so that a change of frequency neither restarts
// nor cuts off the half-wave under way.
#include <cstdint>
#include <span>

namespace backend {

struct SquareWave {
    int phase = 0;  // in 1/sampleRate of a cycle; the first half of the cycle is high
};

// A square wave a quarter of full scale: its peak is its loudness.
inline constexpr std::int16_t squareAmplitude = 8192;

// The next samples of the wave at this frequency. A frequency the sample
// rate cannot carry, above half of it and far beyond hearing, is silence.
void renderSquareWave(SquareWave& wave, int frequency, std::span<std::int16_t> samples);

}  // namespace backend
