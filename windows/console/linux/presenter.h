#pragma once
// The screen side of the back end: the console's cells shown on the
// terminal, or as text where standard output is not a terminal.
#include "windows/console/screen_cell.h"

namespace backend {

// A new run: nothing is known of what the terminal shows.
void startPresenter(bool terminalMode);
// Text streamed from now on starts at this terminal cursor, with rows 1-24
// scrolling as on the console; the scroll region is set with the first of it,
// so a run that clears the screen first never sends it.
void streamFromCursor(int row, int column);
// Shows the last frame again if the terminal asked for a redraw (it changed
// size, or the program was continued after a stop); the cells it was given
// stay in place until the run's end.
void redrawIfRequested();
// The final frame in terminal mode; in plain mode the final screen as text,
// when the run ever cleared it.
void presentFinalScreen(const console::ScreenCell* cells, int cursorRow, int cursorColumn);

}  // namespace backend
