#pragma once
// A property that does not hold ends the fuzzing run as a crash, so that
// libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzzing
