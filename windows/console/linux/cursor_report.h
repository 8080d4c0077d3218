#pragma once
// Where the terminal's cursor stands when the run begins, as the terminal
// itself reports it, asked only by a run that streams text at the cursor.
// The terminal's input is shared with the keys the user types, so the ask
// keeps the two apart: what was waiting before the request is typed ahead,
// never the answer (Shift+F3 sends the answer's very form, CSI 1 ; 2 R); the
// first answer after it is the answer; and before the terminal is given
// back, an answer that came late or twice is taken out of the input, so the
// shell never reads one. Keys read on the way are held and go back to the
// terminal's input (TIOCSTI) as the terminal is given back, as if never
// read, where the system allows it; where it does not (a kernel with
// dev.tty.legacy_tiocsti off, a process without CAP_SYS_ADMIN), they go to
// the run's key buffer and, untaken, are lost at its end.
#include <optional>
#include <string>

#include "windows/console/linux/terminal_size.h"
#include "windows/console/platform.h"

namespace backend {

// How long the terminal has to answer. Some never do (a terminal that does
// not know the request, one behind a program that swallows it), and the run
// must not hang before its first screen: long enough for a remote terminal,
// short enough that one that never answers costs no noticeable start.
inline constexpr int cursorReportWaitMs = 150;

// Takes what the input holds already as typed ahead and sends the request
// (DSR 6). Input must be unbuffered and unechoed already, so the answer
// stays unseen.
void requestCursorPosition();
// Reads up to the answer, for at most cursorReportWaitMs after the request;
// none when it did not come. The position is clamped to the terminal's size.
// Keys that cannot go back to the input are left in typedKeys.
std::optional<platform::CursorPosition> awaitCursorPosition(std::string& typedKeys, TerminalSize size);
// Before the terminal is given back: an answer still owed is waited for
// until twice its time has passed since the request, every answer in the
// input is taken out of it, and the rest goes back behind the keys held.
// Nothing when nothing was asked.
void drainCursorReports();
void resetCursorReport();

// The first answer CSI row ; column R within the bytes, taken out of them.
std::optional<platform::CursorPosition> takeCursorReport(std::string& bytes);

}  // namespace backend
