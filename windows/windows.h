#pragma once
// The text-window module: framed windows drawn straight into the screen's
// cells, which remember what they cover and give it back when closed.
#include <cstdint>
#include <string_view>

namespace windows {

// The eleven numbers that describe a window. They are in/out: opening a window
// writes the normalised frame colours back.
struct WindowArguments {
    std::int16_t topRow;
    std::int16_t leftColumn;
    std::int16_t height;       // rows, both frame lines included
    std::int16_t width;        // columns, both frame lines included
    std::int16_t textFg;
    std::int16_t textBg;
    std::int16_t frameStyle;
    std::int16_t shadowStyle;
    std::int16_t beepFlag;
    std::int16_t frameFg;      // -1: as textFg
    std::int16_t frameBg;      // -1: as textBg
};

// Set before initWindows: nonzero makes the module check its arguments and
// report misuse in its error box.
void setErrorChecks(std::int16_t value);
// Set before initWindows: a capacity above the 5 windows the stack holds at least.
void setMaxWindows(std::int16_t value);
void initWindows();
// Back to the state before start-up, for the next run.
void resetWindows();
// The window stack and the console below it back to the state before
// start-up: the module's part of the reset chain.
void resetAll();

void openWindow(WindowArguments& window);
// Opens the window growing sideways out of its centre column.
void popUpWindow(WindowArguments& window);
// One line of text, centred on the topmost window's width; line 0 is the top frame.
void printInWindow(std::int16_t line, std::string_view text);
void closeWindow();
// Writes or erases a title at one of twelve places of the topmost window's frame.
void setWindowTitle(std::int16_t position, std::string_view title, std::int16_t titleFg, std::int16_t titleBg);
// The module's modal report of its own misuse; ends the run with status 2.
[[noreturn]] void showErrorBox(std::string_view message, std::int16_t code);

}  // namespace windows
