#include "app/app_windows.h"

#include "app/error_kind.h"
#include "windows/console/failure.h"
#include "windows/console/text_screen.h"
#include "windows/console/tones_keys.h"
#include "windows/windows.h"

namespace app {
namespace {

constexpr int errorToneHz = 110;
constexpr double errorToneTicks = 7;
constexpr double errorReportSeconds = 2;
constexpr double creditsSeconds = 3;

// White on red in a blinking light red double frame at the top left, over
// whatever the run had shown (rows 1 to 5, so the count on row 7 stays).
constexpr windows::WindowArguments errorReportWindow{
    .topRow = 1, .leftColumn = 1, .height = 5, .width = 26, .textFg = 15, .textBg = 4,
    .frameStyle = 2, .shadowStyle = 0, .beepFlag = 0, .frameFg = 28, .frameBg = 4,
};
// The middle of its three inner rows.
constexpr std::int16_t errorMessageLine = 2;
// The shell's prompt comes back below the report and below the count and
// total lines (rows 7 and 8) that a failed run may have shown.
constexpr int promptRowAfterError = 10;

// Light cyan on blue in a blinking light blue double frame, below the total;
// it beeps once grown.
constexpr windows::WindowArguments creditsWindow{
    .topRow = 10, .leftColumn = 1, .height = 7, .width = 30, .textFg = 11, .textBg = 1,
    .frameStyle = 2, .shadowStyle = 0, .beepFlag = 1, .frameFg = 25, .frameBg = 1,
};
// The shell's prompt comes back on the row just below the window.
constexpr int promptRowAfterCredits = creditsWindow.topRow + creditsWindow.height;

constexpr const char* creditLines[] = {
    "KORVANTI (Ver 1.0)",
    "ANSI file splicer",
    "One line, no pauses",
    "Made by the KORVANTI team",
    "for Linux, 2026",
};

}  // namespace

void reportError(const std::string& message) {
    windows::WindowArguments window = errorReportWindow;
    windows::popUpWindow(window);
    // The tone sounds while the message shows and the pause runs.
    console::tone(errorToneHz, errorToneTicks);
    windows::printInWindow(errorMessageLine, message);
    console::pause(errorReportSeconds);
    console::locate(promptRowAfterError, 1);
    throw console::RunEnd{failureStatus};
}

void showCredits() {
    windows::WindowArguments window = creditsWindow;
    windows::popUpWindow(window);
    // Lines 1 to 5 are the inner rows, below the top frame line 0.
    std::int16_t line = 1;
    for (const char* text : creditLines) windows::printInWindow(line++, text);
    console::pause(creditsSeconds);
    console::locate(promptRowAfterCredits, 1);
}

}  // namespace app
