/*
 * Works out the rectangle whose cells are saved before a window is drawn.
 */
#include "windows/window_area.h"

#include <algorithm>

namespace windows {

Area coveredArea(int topRow, int leftColumn, int height, int width, int shadowStyle) {
    if (shadowStyle == 0) return Area{topRow, leftColumn, height, width};
    // Widened on both sides whichever side the shadow takes: column 10, width 40 becomes columns 9
    // to 50.
    return Area{topRow, leftColumn - 1, height + 1, width + 2};
}

Area coveredArea(const WindowRecord& window) {
    return coveredArea(window.topRow, window.leftColumn, window.height, window.width, window.shadowStyle);
}

std::int16_t windowSpan(std::int16_t value) { return std::max<std::int16_t>(value, 0); }

}  // namespace windows
