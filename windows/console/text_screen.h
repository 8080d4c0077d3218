#pragma once
// The console: the 80 x 25 cells, the cursor and the current colour, and the
// services that write text at the cursor and wait.
#include <cstdint>
#include <string_view>

#include "windows/console/platform.h"
#include "windows/console/screen_cell.h"

namespace console {

struct TextScreen {
    ScreenCell cells[screenCellCount];
    int row;
    int column;
    Attribute currentAttribute;
    bool scrollPending;
    bool cleared;  // false until the first clearScreen: output is a stream
    bool fast;     // every pause and tone lasts nothing; the screens stay the same
};

// The console takes over the screen as the shell left it (colour 7), at the
// terminal's cursor when the run wants it (it streams text before clearing).
void startConsole(platform::CursorNeed need = platform::CursorNeed::wanted);
// Back to the state before startConsole, for the next run.
void resetConsole();
// For a run nobody watches: the same screens without the pacing. Set after
// startConsole; resetConsole turns it off.
void setFast(bool fast);

const TextScreen& textScreen();
// The cells, for the direct cell writes of the window module.
ScreenCell* screenCells();

void clearScreen();
void setColour(int fg);
void setColour(int fg, int bg);
void locate(int row, int column);
void printText(std::string_view text);
void newLine();
void pause(double seconds);

// Lets the user see the screen as it is now.
void present();
// The end of every run: tones played out, final screen shown, terminal back.
// After an interruption (status 128 + a signal's number) the terminal's cursor
// is left below the picture, so what the shell prints next is not inside it.
void endRun(int status = 0);

}  // namespace console
