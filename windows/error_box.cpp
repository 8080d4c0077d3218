#include <string>

#include "windows/console/failure.h"
#include "windows/console/tones_keys.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {
namespace {

constexpr int exitStatus = 2;
constexpr std::string_view escapeKey = "\x1b";

// A sign position, blank for zero and above, then the digits.
std::string signedDecimal(std::int16_t code) { return (code < 0 ? "" : " ") + std::to_string(code); }

}  // namespace

// Modal and final: nothing else runs until Escape, and then the run ends.
void showErrorBox(std::string_view message, std::int16_t code) {
    WindowStack& stack = startedStack();
    // The box needs a slot of its own.
    if (stack.openCount >= stack.maxWindows) closeWindow();
    WindowArguments box{3, 10, 5, 40, 7, 0, 2, 0, -1, -1, -1};
    openWindow(box);
    console::beep();
    setWindowTitle(2, "E R R O R", -1, -1);
    printInWindow(1, message);
    printInWindow(2, "KTX Error code " + signedDecimal(code));
    printInWindow(3, "Press ESC");
    // Every other key, extended keys included, is taken and ignored.
    do {
        console::waitForKey();
    } while (console::readKey() != escapeKey);
    while (stack.openCount != 0) closeWindow();
    throw console::RunEnd{exitStatus};
}

}  // namespace windows
