#pragma once
// The stack of open windows, shared by the module's operations.
#include <cstdint>
#include <string>
#include <vector>

namespace windows {

struct WindowRecord {
    std::int16_t topRow = 0;
    std::int16_t leftColumn = 0;
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t frameStyle = 0;
    std::int16_t shadowStyle = 0;
    std::int16_t beepFlag = 0;
    std::int16_t frameAttribute = 0;
    std::int16_t textAttribute = 0;
    std::string savedChars;
    std::string savedAttributes;
};

struct WindowStack {
    std::int16_t openCount = 0;   // slot of the topmost window; 0 = none open
    std::int16_t maxWindows = 0;  // raised to 5 by initWindows
    std::vector<WindowRecord> slots;  // 0 to maxWindows; slot 0 is never filled
    std::int16_t lastFrameFg = 0;
    std::int16_t lastFrameBg = 0;
    std::int16_t lastTextFg = 0;
    std::int16_t lastTextBg = 0;
    std::int16_t errorChecks = 0;
    std::vector<std::string> lastTitles;  // positions 1-12 used
    bool initialised = false;
};

WindowStack& windowStack();

// The stack for a window operation: its tables exist only after initWindows.
WindowStack& startedStack();

// The topmost window's slot; slot 0, never filled, when none is open.
WindowRecord& topWindow(WindowStack& stack);
const WindowRecord& topWindow(const WindowStack& stack);

// True when a window is open; otherwise reports "No Windows Open" in the error
// box when checks are on, and the caller does nothing.
bool windowOpen(const WindowStack& stack);

}  // namespace windows
