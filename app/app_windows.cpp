#include "app/app_windows.h"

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

constexpr const char* creditLines[] = {
    "KORVANTI (Ver 1.0)",
    "ANSI file splicer",
    "One line, no pauses",
    "Made by the KORVANTI team",
    "for Linux, 2026",
};

}  // namespace

void reportError(const std::string& message) {
    windows::WindowArguments window{1, 1, 5, 26, 15, 4, 2, 0, 0, 28, 4};
    windows::popUpWindow(window);
    // The tone sounds while the message shows and the pause runs.
    console::tone(errorToneHz, errorToneTicks);
    windows::printInWindow(2, message);
    console::pause(errorReportSeconds);
    console::locate(10, 1);
    throw console::RunEnd{1};
}

void showCredits() {
    windows::WindowArguments window{10, 1, 7, 30, 11, 1, 2, 0, 1, 25, 1};
    windows::popUpWindow(window);
    std::int16_t line = 1;
    for (const char* text : creditLines) windows::printInWindow(line++, text);
    console::pause(creditsSeconds);
    console::locate(17, 1);
}

}  // namespace app
