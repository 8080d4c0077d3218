#include "windows/growth_steps.h"

namespace windows {
namespace {

constexpr int firstStepWidth = 4;

}  // namespace

// A window narrower than 4 has no steps: the first would reach past its sides,
// where closing restores nothing.
std::vector<GrowthStep> growthSteps(int leftColumn, int width) {
    const int centre = leftColumn + width / 2;
    std::vector<GrowthStep> steps;
    for (int stepWidth = firstStepWidth; stepWidth <= width; stepWidth += 2)
        steps.push_back(GrowthStep{centre - stepWidth / 2, stepWidth});
    return steps;
}

}  // namespace windows
