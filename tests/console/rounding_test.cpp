/*
 * Checks roundHalfEven against literal results and against std::nearbyint, which sends ties to the
 * even neighbour in the default rounding mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "windows/console/rounding.h"

namespace {

using console::roundHalfEven;

// The last value is 2^52 - 0.5, in the highest range where a double can still hold a half.
TEST(Rounding, AHalfGoesToTheEvenNeighbourOnBothSidesOfZero) {
    struct Case {
        double x;
        std::int64_t rounded;
    } cases[] = {
        {0, 0},          {0.5, 0},           {1.5, 2},         {2.5, 2},          {-0.5, 0},
        {-1.5, -2},      {-2.5, -2},         {0.49999999, 0},  {0.50000001, 1},   {-7.3, -7},
        {-7.6, -8},      {7.6, 8},           {54.6194, 55},    {4503599627370495.5, 4503599627370496},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(roundHalfEven(c.x), c.rounded);
    }
}

TEST(Rounding, AgreesWithTheFloatingPointUnitOnEveryQuarterAndTenth) {
    for (int k = -4000; k <= 4000; ++k) {
        // Quarters hit exact halves, as 2 / 4.0 does; the other factors give mostly values between
        // them.
        for (const double x : {k / 4.0, k / 10.0, k * 0.0546}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(roundHalfEven(x), static_cast<std::int64_t>(std::nearbyint(x)));
        }
    }
}

}  // namespace
