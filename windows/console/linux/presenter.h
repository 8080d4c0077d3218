#pragma once
// The screen side of the back end: the console's cells shown on the
// terminal, or as text where standard output is not a terminal.
#include "windows/console/screen_cell.h"

namespace backend {

// A new run: nothing is known of what the terminal shows.
void startPresenter(bool terminalMode);
// The final frame in terminal mode; in plain mode the final screen as text,
// when the run ever cleared it.
void presentFinalScreen(const console::ScreenCell* cells, int cursorRow, int cursorColumn);

}  // namespace backend
