/*
 * Checks the arithmetic between ticks, 32nds of a tick and nanoseconds, then the real clock
 * against it. A tick lasts 65536/1193180 seconds, which is no whole number of nanoseconds, so the
 * tests pin down the rounding and the two directions of the conversion together.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "windows/console/platform.h"
#include "windows/console/tick.h"

namespace {

using console::tick::tickAt;
using console::tick::tickStart;
using console::tick::unitsToNanoseconds;

TEST(Clock, TickBoundariesAreExact) {
    struct Case {
        std::int64_t tick;
        std::int64_t startNs;
    };
    const Case cases[] = {
        {0, 0},
        {1, 54'925'494},                  // 54925494.06... rounded up
        {18, 988'658'878},                // 18 x 54925494.06... rounded up
        {59'659, 3'276'800'000'000},      // 59659 ticks are exactly 3276.8 s
        {1'193'180, 65'536'000'000'000},  // and 1193180 ticks 65536 s
    };
    for (const Case& c : cases) EXPECT_EQ(tickStart(c.tick), c.startNs) << "tick " << c.tick;
}

TEST(Clock, EachTickRunsFromItsBoundaryToTheNext) {
    const std::int64_t ticks[] = {1, 2, 17, 18, 19, 1'000, 59'659, 1'000'000'007, 50'000'000'000};
    // The start is the first nanosecond of its tick and the one before belongs to the previous
    // tick, so a start rounded down would fail. The largest tick starts near 2.7e18 ns, which
    // still fits in 64 bits.
    for (const std::int64_t tick : ticks) {
        EXPECT_EQ(tickAt(tickStart(tick)), tick) << "tick " << tick;
        EXPECT_EQ(tickAt(tickStart(tick) - 1), tick - 1) << "tick " << tick;
    }
}

TEST(Clock, UnitsAreThirtySecondsOfATick) {
    EXPECT_EQ(unitsToNanoseconds(32), tickStart(1));
    EXPECT_EQ(unitsToNanoseconds(3), 5'149'265);  // the beep's 0.1 tick, rounded up
    EXPECT_EQ(unitsToNanoseconds(59'659), 102'400'000'000);
    // Multiplying 2^31 units by 102'400'000'000 before dividing by 59'659 would overflow 64 bits.
    EXPECT_EQ(unitsToNanoseconds(std::int64_t{1} << 31), 3'685'987'454'620'427);  // the longest tone
}

TEST(Clock, WaitTicksReturnsAfterTheTickCountHasChangedThatOften) {
    const std::int64_t before = platform::tickCount();
    platform::waitTicks(2);
    // More ticks may pass before the second reading, hence no exact count.
    EXPECT_GE(platform::tickCount(), before + 2);
}

}  // namespace
