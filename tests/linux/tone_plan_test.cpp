#include "windows/console/linux/tone_plan.h"

#include <gtest/gtest.h>

#include "windows/console/tick.h"

namespace {

using backend::Burst;
using backend::planTone;

constexpr std::int64_t t0 = 1'000'000'000;

TEST(TonePlan, TheFirstToneBeginsNow) {
    Burst burst{};
    const backend::PlannedTone tone = planTone(burst, t0, 440, 32);
    EXPECT_EQ(tone.frequency, 440);
    EXPECT_EQ(tone.startNs, t0);
    EXPECT_EQ(tone.endNs, t0 + console::tick::tickStart(1));
}

TEST(TonePlan, ATonePlannedWhileOthersSoundFollowsTheLast) {
    Burst burst{};
    const backend::PlannedTone first = planTone(burst, t0, 110, 7 * 32);
    const backend::PlannedTone second = planTone(burst, first.endNs - 1, 220, 3);
    EXPECT_EQ(second.startNs, first.endNs);
    EXPECT_EQ(second.endNs, t0 + console::tick::unitsToNanoseconds(7 * 32 + 3));
}

TEST(TonePlan, AToneAfterTheQueueRanEmptyBeginsANewBurstNow) {
    struct Case {
        const char* name;
        std::int64_t delay;  // after the end of the last tone
    };
    const Case cases[] = {{"exactly at the end", 0}, {"a little later", 5}, {"much later", 10'000'000'000}};
    for (const Case& c : cases) {
        Burst burst{};
        const backend::PlannedTone first = planTone(burst, t0, 110, 3);
        const backend::PlannedTone next = planTone(burst, first.endNs + c.delay, 220, 3);
        EXPECT_EQ(next.startNs, first.endNs + c.delay) << c.name;
        EXPECT_EQ(next.endNs, next.startNs + console::tick::unitsToNanoseconds(3)) << c.name;
    }
}

// 59659 units are exactly 102.4 s, while one unit alone is not a whole number
// of nanoseconds: adding rounded lengths would drift by up to a nanosecond a tone.
TEST(TonePlan, BoundariesComeFromTheRunningTotalAndNeverDrift) {
    Burst burst{};
    std::int64_t previousEnd = t0;
    std::int64_t total = 0;
    while (total < 59'659) {
        const std::int64_t units = total % 3 + 1;  // 1 and 2 in turn, reaching 59659 exactly
        const backend::PlannedTone tone = planTone(burst, t0, 37, units);
        total += units;
        ASSERT_EQ(tone.startNs, previousEnd) << "after " << total - units << " units";
        previousEnd = tone.endNs;
    }
    EXPECT_EQ(total, 59'659);
    EXPECT_EQ(previousEnd, t0 + 102'400'000'000);
}

}  // namespace
