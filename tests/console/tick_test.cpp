/*
 * Checks the conversions between seconds, ticks, units of a 32nd of a tick and nanoseconds.
 */
#include <gtest/gtest.h>

#include "windows/console/tick.h"

namespace {

namespace tick = console::tick;

// 1193180 / 65536 divides by a power of two, so a double holds it exactly and comparing with == is
// sound.
static_assert(tick::perSecond == 18.20648193359375);

TEST(Tick, SecondsAndTicksConvertByTheTimerRate) {
    EXPECT_EQ(tick::inSeconds(1), 18.20648193359375);
    EXPECT_EQ(tick::inSeconds(0.25), 18.20648193359375 / 4);
    EXPECT_EQ(tick::unitsIn(0.1), 3.2);
    EXPECT_EQ(tick::unitsIn(7), 224);
}

// Time is rounded down to the tick under way, so tick 1 begins at the first whole nanosecond after
// 54925493.05. Lengths are rounded up: 32 units are one tick and give 54925494.
TEST(Tick, TheTickUnderWayAndTheEndOfALengthOfUnits) {
    // A tick lasts 54925493.05 ns.
    struct Case {
        std::int64_t nanoseconds;
        std::int64_t tick;
    } ticks[] = {
        {0, 0},
        {54'925'493, 0},
        {54'925'494, 1},
        {1'000'000'000, 18},
        {360'000'000'000'000, 6'554'333},  // 100 hours: past what 64-bit products hold
    };
    for (const auto& c : ticks) {
        SCOPED_TRACE(c.nanoseconds);
        EXPECT_EQ(tick::tickAt(c.nanoseconds), c.tick);
    }
    struct UnitCase {
        std::int64_t units;
        std::int64_t nanoseconds;  // rounded up: the length has passed by then
    } lengths[] = {
        {0, 0},
        {32, 54'925'494},
        {std::int64_t{1} << 31, 3'685'987'454'620'427},  // the longest tone
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(tick::unitsToNanoseconds(c.units), c.nanoseconds);
    }
}

}  // namespace
