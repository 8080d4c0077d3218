#include <string>

#include "windows/console/failure.h"
#include "windows/console/tones_keys.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {
namespace {

constexpr int exitStatus = 2;
constexpr std::string_view escapeKey = "\x1b";
// Grey on black in a double frame, rows 3 to 7 and columns 10 to 49. Its
// beepFlag beeps once it is drawn and again as it closes.
constexpr WindowArguments boxWindow{
    .topRow = 3, .leftColumn = 10, .height = 5, .width = 40, .textFg = 7, .textBg = 0,
    .frameStyle = 2, .shadowStyle = 0, .beepFlag = -1, .frameFg = -1, .frameBg = -1,
};
constexpr std::int16_t topCentreTitle = 2;

// A sign position, blank for zero and above, then the digits.
std::string signedDecimal(std::int16_t code) { return (code < 0 ? "" : " ") + std::to_string(code); }

}  // namespace

// Modal and final: nothing else runs until Escape, and then the run ends.
void showErrorBox(std::string_view message, std::int16_t code) {
    WindowStack& stack = startedStack();
    // The box needs a slot of its own.
    if (stack.openCount >= stack.maxWindows) closeWindow();
    WindowArguments box = boxWindow;
    openWindow(box);
    // A second beep at once, after the one of the box's own beepFlag: two in
    // a row tell misuse apart from a window that beeps as it opens.
    console::beep();
    setWindowTitle(topCentreTitle, "E R R O R", -1, -1);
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
