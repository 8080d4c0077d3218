/*
 * Holds the one window stack that the window calls share. The capacity is set first, then
 * initWindows builds the tables once; startedStack throws until that is done. openCount doubles as
 * the index of the top window's slot. A reset drops tables and settings together, so start-up can
 * run again.
 */
#include "windows/window_stack.h"

#include <algorithm>

#include "windows/console/console_reset.h"
#include "windows/console/failure.h"
#include "windows/console/screen_memory.h"
#include "windows/windows.h"

namespace windows {
namespace {

constexpr std::int16_t leastWindows = 5;
constexpr int titlePositions = 12;

WindowStack stack;

}  // namespace

WindowStack& windowStack() { return stack; }

WindowStack& startedStack() {
    // Before start-up there are no tables to work on.
    if (!stack.initialised) throw console::Failure{console::errorNumber::subscriptOutOfRange};
    return stack;
}

void setErrorChecks(std::int16_t value) { stack.errorChecks = value; }

// The capacity is fixed at start-up; a later change would outgrow the tables.
void setMaxWindows(std::int16_t value) {
    if (!stack.initialised) stack.maxWindows = value;
}

void initWindows() {
    if (stack.initialised) throw console::Failure{console::errorNumber::duplicateDefinition};
    stack.openCount = 0;
    // A capacity of 3 becomes 5; 8 stays 8.
    stack.maxWindows = std::max(stack.maxWindows, leastWindows);
    // The cell runs read the settings from the console's copy.
    std::uint16_t videoSegment = 0;
    bool retraceWait = false;
    console::detectVideo(videoSegment, retraceWait);
    // Windows count from 1, so a capacity of 5 needs slots[5] for the last; slot 0 is what
    // topWindow gives when none is open.
    stack.slots.assign(static_cast<std::size_t>(stack.maxWindows) + 1, WindowRecord{});
    stack.lastTitles.assign(titlePositions + 1, std::string{});
    stack.initialised = true;
}

void resetWindows() { stack = WindowStack{}; }

void resetAll() {
    resetWindows();
    console::resetAll();
}

WindowRecord& topWindow(WindowStack& windows) {
    return windows.slots[static_cast<std::size_t>(windows.openCount)];
}

const WindowRecord& topWindow(const WindowStack& windows) {
    return windows.slots[static_cast<std::size_t>(windows.openCount)];
}

// With checks on, the error box ends the run by throwing, so callers see false only with checks
// off.
bool windowOpen(const WindowStack& windows) {
    if (windows.openCount > 0) return true;
    if (windows.errorChecks != 0) showErrorBox("No Windows Open", 10);
    return false;
}

}  // namespace windows
