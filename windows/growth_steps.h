#pragma once
// How a pop-up window grows out of its centre column.
#include <vector>

namespace windows {

struct GrowthStep {
    int leftColumn;
    int width;
};

// Every even width from 4 up to the window's own, centred on its centre column.
std::vector<GrowthStep> growthSteps(int leftColumn, int width);

}  // namespace windows
