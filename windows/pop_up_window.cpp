#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "windows/console/screen_memory.h"
#include "windows/growth_steps.h"
#include "windows/window_area.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {
namespace {

// A step of a window at the far end of the 16-bit range stays at that end,
// still inside the window, instead of wrapping round to the other side.
std::int16_t saturated(int value) {
    return static_cast<std::int16_t>(
        std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void popUpWindow(WindowArguments& window) {
    WindowStack& stack = startedStack();
    if (stack.openCount >= stack.maxWindows) {
        // Worded apart from openWindow's "Too Many Windows Open", so the box
        // tells which of the two calls found the stack full.
        if (stack.errorChecks != 0) showErrorBox("Too many windows open", 11);
        return;
    }
    // Closing gives back the screen as it was before the first step.
    const int width = windowSpan(window.width);
    const Area covered =
        coveredArea(window.topRow, window.leftColumn, windowSpan(window.height), width, window.shadowStyle);
    std::string savedChars;
    std::string savedAttributes;
    console::saveRegion(covered.topRow, covered.leftColumn, covered.height, covered.width, savedChars, savedAttributes);
    // Each step is drawn over the last in the slot above the top and popped at once.
    for (const GrowthStep& growth : growthSteps(window.leftColumn, width)) {
        WindowArguments step = window;
        step.leftColumn = saturated(growth.leftColumn);
        step.width = static_cast<std::int16_t>(growth.width);
        step.shadowStyle = 0;
        step.beepFlag = 0;
        openWindow(step);
        // What one call writes back is what the next one reads.
        window.frameFg = step.frameFg;
        window.frameBg = step.frameBg;
        --stack.openCount;
    }
    openWindow(window);
    WindowRecord& record = topWindow(stack);
    record.savedChars = std::move(savedChars);
    record.savedAttributes = std::move(savedAttributes);
}

}  // namespace windows
