#pragma once
// What a window covers on the screen: the rectangle of its cells and shadow.
#include <cstdint>

#include "windows/window_stack.h"

namespace windows {

// A rectangle of screen cells, 1-based, in plain int so that no sum wraps.
struct Area {
    int topRow;
    int leftColumn;
    int height;
    int width;
};

// What a window and its shadow cover: with any shadow one more row below and
// one more column on each side.
Area coveredArea(int topRow, int leftColumn, int height, int width, int shadowStyle);
Area coveredArea(const WindowRecord& window);

// The height or width a window is laid out with: a negative one as 0. Any
// size costs no more than the screen's cells (see visibleRuns).
std::int16_t windowSpan(std::int16_t value);

}  // namespace windows
