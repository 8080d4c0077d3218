#pragma once
// The terminal's modes: taken over for the run and given back from one place.
// The functions marked so are safe in a signal handler.
#include "windows/console/linux/encoding.h"
#include "windows/console/linux/terminal_size.h"

namespace backend {

// Standard output is a terminal that understands control sequences.
bool isTerminalOutput();

// Saves the input modes once, then stops echo and line buffering so keys
// wait unseen in the key buffer. Ctrl+C still raises its signal. False when
// standard input is no terminal to take.
bool takeTerminalModes();

// The sequences of the screen modes on this terminal, fixed before any is sent.
void setScreenModeSequences(const Encoding& encoding);
// Autowrap off: a cell in the last column must never scroll the terminal; the
// line-drawing set made available where it is used.
void enterScreenModes();

// While text streams at the terminal's cursor, rows 1-24 scroll and row 25
// stays, as on the console; the cursor stays where it stood, after the one
// scroll a cursor on row 25 calls for. Left again before the first clear.
void enterStreamScrolling(int row, int column);
void leaveStreamScrolling();

// The title and the progress bar carry the run's progress from now on: the
// terminal's own title is saved on its title stack the first time.
void takeProgressModes(bool title, bool bar);

// Everything as the run found it, as far as it was changed; the modes stay
// noted so the run can take them again (signal-safe).
void restoreTerminal();
// The run's modes again, after the process was stopped (signal-safe).
void reapplyTerminalModes();
// The run is over: restored, and nothing is left to restore.
void releaseTerminal();

// The terminal's rows and columns; 25 x 80 when it does not say.
TerminalSize terminalSize();

}  // namespace backend
