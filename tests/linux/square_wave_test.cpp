/*
 * Renders samples with the square wave generator and checks them for frequency, height, silence
 * and continuity. The two render helpers differ in who owns the wave: one carries on a wave the
 * caller keeps, the other starts a new one for each call. Tests of a single tone take the new
 * wave, while tests of a seam between calls pass one wave through both calls, in playing order,
 * and join the pieces.
 */
#include "windows/console/linux/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/linux/wave_analysis.h"
#include "windows/console/linux/sample_clock.h"

namespace {

using backend::renderSquareWave;
using backend::SquareWave;

// The wave is left where the last sample put it, so the next call with it goes on from there.
std::vector<std::int16_t> render(int frequency, std::size_t count, SquareWave& wave) {
    std::vector<std::int16_t> samples(count);
    renderSquareWave(wave, frequency, samples);
    return samples;
}

std::vector<std::int16_t> render(int frequency, std::size_t count) {
    SquareWave wave;
    return render(frequency, count, wave);
}

// Counts steps between positive and not positive, so a zero sample would pass for a low one.
int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
    return changes;
}

TEST(SquareWave, OneSecondHoldsTwoHalfWavesAHertzAtFullHeight) {
    // 24'000 Hz is the limit case of half the sample rate: every sample is a half-wave of its own,
    // giving 47'999 changes in 48'000 samples.
    const int frequencies[] = {37, 110, 113, 440, 1000, 1037, 20'000, 24'000};
    for (const int frequency : frequencies) {
        const std::vector<std::int16_t> second = render(frequency, backend::sampleRate);
        EXPECT_TRUE(wave_analysis::holdsFrequency(second, frequency)) << frequency << " Hz";
        // The second starts on a change and ends just before the next one.
        EXPECT_EQ(signChanges(second), 2 * frequency - 1) << frequency << " Hz";
        EXPECT_TRUE(std::all_of(second.begin(), second.end(),
                                [](std::int16_t sample) { return std::abs(sample) == backend::squareAmplitude; }))
            << frequency << " Hz";
    }
}

TEST(SquareWave, AFrequencyAboveHalfTheSampleRateIsSilence) {
    const int frequencies[] = {24'001, 30'000, 32'767};
    for (const int frequency : frequencies) {
        const std::vector<std::int16_t> samples = render(frequency, 1000);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t sample) { return sample == 0; }))
            << frequency << " Hz";
    }
}

TEST(SquareWave, TheWaveRunsOnFromOneCallToTheNext) {
    // A half-wave at 110 Hz is 24'000 / 110, about 218.2 samples, so samples 0 to 218 are high and
    // 219 is the first low one. The middle three splits fall around that change; 5000 falls many
    // cycles later.
    const std::size_t splits[] = {1, 217, 218, 219, 5000};
    const std::vector<std::int16_t> whole = render(110, 10'000);
    for (const std::size_t split : splits) {
        SquareWave wave;
        std::vector<std::int16_t> pieces = render(110, split, wave);
        const std::vector<std::int16_t> rest = render(110, whole.size() - split, wave);
        pieces.insert(pieces.end(), rest.begin(), rest.end());
        EXPECT_EQ(pieces, whole) << "split after " << split;
    }
}

// Neither restarted nor cut: the half-wave under way when the frequency
// changes goes on at the new frequency from where it stood.
TEST(SquareWave, AChangeOfFrequencyFinishesTheHalfWaveUnderWay) {
    constexpr int before = 110;
    constexpr int after = 220;
    constexpr int samplesBefore = 100;  // within the first, high half-wave
    SquareWave wave;
    std::vector<std::int16_t> samples = render(before, samplesBefore, wave);
    const std::vector<std::int16_t> rest = render(after, 1000, wave);
    samples.insert(samples.end(), rest.begin(), rest.end());
    const int phaseLeft = backend::sampleRate / 2 - samplesBefore * before;
    // Rounded up, since the wave turns low at the first sample at or past the half cycle: 24'000 -
    // 100 x 110 leaves 13'000, which takes 60 samples at 220 a sample, so the first low sample is
    // 160.
    const int samplesLeft = (phaseLeft + after - 1) / after;
    const auto firstLow = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s < 0; });
    EXPECT_EQ(firstLow - samples.begin(), samplesBefore + samplesLeft);
    EXPECT_TRUE(wave_analysis::holdsFrequency(rest, after));
}

}  // namespace
