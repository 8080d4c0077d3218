/*
 * Checks the conversion between nanoseconds and samples at 48 000 a second, in both directions:
 * instants round to the nearest sample, and a sample's due time leads back to it.
 */
#include "windows/console/linux/sample_clock.h"

#include <gtest/gtest.h>

#include "windows/console/tick.h"

namespace {

TEST(SampleClock, AnInstantFallsOnTheNearestSample) {
    struct Case {
        const char* name;
        std::int64_t ns;
        std::int64_t sample;
    };
    // For the tones, 5.149 ms times 48 000 is 247.15, so 247, and 0.38448 s gives 18 455.04.
    const Case cases[] = {
        {"the start", 0, 0},
        {"just under half a sample", 10'416, 0},  // a sample is 20833.3 ns
        {"just over half a sample", 10'417, 1},
        {"one second", 1'000'000'000, 48'000},
        {"the beep's tone of 3 units, 5.149 ms", console::tick::unitsToNanoseconds(3), 247},
        {"the error tone of 7 ticks, 0.38448 s", console::tick::unitsToNanoseconds(7 * 32), 18'455},
        {"59659 units, exactly 102.4 s", console::tick::unitsToNanoseconds(59'659), 4'915'200},
    };
    for (const Case& c : cases) EXPECT_EQ(backend::sampleAt(c.ns), c.sample) << c.name;
}

TEST(SampleClock, ASampleIsDueAtTheInstantItStandsFor) {
    const std::int64_t samples[] = {0, 1, 247, 18'455, 48'000, 4'915'200, 1'000'000'007};
    for (const std::int64_t sample : samples) {
        EXPECT_EQ(backend::sampleAt(backend::sampleDueNs(sample)), sample) << sample;
        // The due time may be rounded down but not up: for sample 1, 20 833 times 48 000 is 999
        // 984 000, just under a second's nanoseconds.
        EXPECT_LE(backend::sampleDueNs(sample) * backend::sampleRate, sample * 1'000'000'000) << sample;
    }
}

}  // namespace
