#pragma once
// Rounding to the nearest whole number, a half to the even neighbour (as the
// floating-point unit rounds by default), written out so that the program
// needs no maths library for it.
#include <cstdint>

namespace console {

// For any x whose whole part fits 53 bits.
constexpr std::int64_t roundHalfEven(double x) {
    auto whole = static_cast<std::int64_t>(x);  // toward zero
    if (static_cast<double>(whole) > x) --whole;  // down, below zero too
    const double rest = x - static_cast<double>(whole);  // exact, in [0, 1)
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

}  // namespace console
