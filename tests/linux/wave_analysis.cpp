/*
 * Measures a square wave by its sign changes: the distances between them become half-wave lengths,
 * which are then held against the whole numbers around the ideal length. Smaller helpers turn tick
 * units into a sample count and find where silence ends.
 */
#include "tests/linux/wave_analysis.h"

#include <algorithm>
#include <cmath>

#include "windows/console/linux/sample_clock.h"
#include "windows/console/tick.h"

namespace wave_analysis {

std::vector<std::int64_t> wholeHalfWaves(std::span<const std::int16_t> samples) {
    std::vector<std::int64_t> lengths;
    std::size_t start = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i] > 0) == (samples[i - 1] > 0)) continue;
        // start stays 0 until the first sign change, which drops the cut first stretch: signs
        // ++---+ push only 3. A zero sample counts as the low side.
        if (start > 0) lengths.push_back(static_cast<std::int64_t>(i - start));
        start = i;
    }
    return lengths;
}

bool holdsFrequency(std::span<const std::int16_t> samples, int frequency) {
    const std::vector<std::int64_t> lengths = wholeHalfWaves(samples);
    const double halfWave = backend::sampleRate / (2.0 * frequency);
    // An ideal length of 50.4 samples allows 50 and 51; a whole one allows just itself.
    const auto shortest = static_cast<std::int64_t>(std::floor(halfWave));
    const auto longest = static_cast<std::int64_t>(std::ceil(halfWave));
    return lengths.size() >= 2 && std::all_of(lengths.begin(), lengths.end(), [&](std::int64_t length) {
               return length == shortest || length == longest;
           });
}

std::int64_t samplesForUnits(std::int64_t units) {
    return std::llround(static_cast<double>(units) / console::tick::unitsPerTick / console::tick::perSecond * backend::sampleRate);
}

std::size_t firstSound(std::span<const std::int16_t> samples) {
    return static_cast<std::size_t>(
        std::find_if(samples.begin(), samples.end(), [](std::int16_t sample) { return sample != 0; }) -
        samples.begin());
}

}  // namespace wave_analysis
