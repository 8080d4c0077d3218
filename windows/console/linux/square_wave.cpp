/*
 * Turns a frequency into samples by stepping a phase the caller keeps between calls.
 */
#include "windows/console/linux/square_wave.h"

#include <algorithm>

#include "windows/console/linux/sample_clock.h"

namespace backend {

void renderSquareWave(SquareWave& wave, int frequency, std::span<std::int16_t> samples) {
    if (2 * frequency > sampleRate) {
        // The phase stays where it was for the next tone.
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        return;
    }
    for (std::int16_t& sample : samples) {
        sample = 2 * wave.phase < sampleRate ? squareAmplitude : static_cast<std::int16_t>(-squareAmplitude);
        wave.phase += frequency;
        // One subtraction is enough: the step is at most half of sampleRate.
        if (wave.phase >= sampleRate) wave.phase -= sampleRate;
    }
}

}  // namespace backend
