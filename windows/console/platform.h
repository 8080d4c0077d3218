#pragma once
// The platform back end: what the console needs from the machine it runs on.
// One implementation is linked into each program: windows/console/linux/ for
// the real one, tests/fake_platform/ for the tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/console/screen_cell.h"

namespace platform {

struct CursorPosition {
    int row;
    int column;
};

// --- screen ---------------------------------------------------------------

// Whether the run needs to know where the terminal's cursor stands: only one
// that streams text at it before its first clear does (the usage screen; a
// splice run clears first and draws from row 1).
enum class CursorNeed { none, wanted };

// Takes over the terminal; tells where its cursor stands, as far as known,
// when the run wants it, else row 1, column 1.
CursorPosition start(CursorNeed need = CursorNeed::wanted);
// Before the first clear the back end does not know what the terminal shows:
// text goes out as a stream at the terminal's own cursor.
void streamText(std::string_view bytes);
void streamLineEnd();
// The console cleared every cell to a blank in this attribute.
void screenCleared(console::Attribute attribute);
// Show the cells and the cursor now, sending only what changed.
void present(const console::ScreenCell* cells, int cursorRow, int cursorColumn);
// The run is over: show the final screen and give the terminal back as it was.
// Safe to call twice.
void finish(const console::ScreenCell* cells, int cursorRow, int cursorColumn);

// Writes rows of 80 cells to standard output, one line a row, in the
// terminal's character set: with colours and blink (reset at each line end)
// when colour is true, as plain text without trailing blanks when not.
// Returns the errno of a write that failed, or 0.
int writePicture(const console::ScreenCell* cells, int rows, bool colour);
// Standard output is a terminal.
bool outputIsTerminal();

// --- clock: one tick is 65536/1193180 s -------------------------------------

std::int64_t tickCount();
// Returns after the tick count has changed this many times.
void waitTicks(std::int64_t changes);
int currentMonth();             // 1-12, local time
double secondsSinceMidnight();  // local time

// --- tones: lengths in units of 1/32 tick --------------------------------------

inline constexpr int toneQueueCapacity = 32;
bool toneQueueFull();
// Appends a tone to the player's queue, first waiting for a free place.
void queueTone(int frequency, std::int64_t units);
// Returns when every queued tone has sounded.
void drainTones();

// --- keys ------------------------------------------------------------------------

// Key strings: one character for a key with a character code, code 0 and the
// scan code for a key without one.
bool keyWaiting();
std::string takeKey();  // "" when none is waiting
void waitForKey();      // returns once a key is waiting
void clearKeys();
// True once after Ctrl+Break (Ctrl+C) was pressed; the note is then taken.
bool takeBreak();

// --- interruption ----------------------------------------------------------------

// Ends the run (console::RunEnd) when Ctrl+C or a termination signal has been
// noted. Work that a signal interrupted (EINTR) calls it before going on.
void endRunIfInterrupted();
// The temporary file being written, removed by the back end if a fatal signal
// ends the process before the file work can; a path of PATH_MAX bytes or more
// is not noted. Forgotten once the file is renamed or removed, and at the
// run's end.
void noteTemporaryFile(const char* path);
void forgetTemporaryFile();
// A line (with its line end) the back end writes to standard error if a
// fatal signal ends the process, such as where the old content of a file
// being overwritten is kept; a line of PATH_MAX bytes or more is not noted.
// Forgotten when asked, and at the run's end.
void noteLastWords(const char* line);
void forgetLastWords();

// After a run that a signal ended (its status 128 + the signal), once the
// terminal is back and every line is written: the process dies of that
// signal by its default action. Returns when no signal ended the run.
void dieOfEndingSignal();

// --- progress ------------------------------------------------------------------

// How far a long job is, for the terminal to show outside the screen's cells
// (in its title, in its progress bar) where it can: done of total (0 when
// the total is not known) and the seconds it will still take. The terminal's
// own title comes back when the run ends.
void showProgress(int done, int total, std::int64_t secondsLeft);
// Whether showProgress shows anything here: only then is a total, which
// takes a second read of the input, worth counting.
bool showsProgress();

// --- names -----------------------------------------------------------------------

// A file name (or any text a user or a file chose) as every message shows it:
// unchanged when it holds only plain characters, else in the shell's quoting
// ('x'$'\033'']0;T'$'\a'), so that no control byte, escape sequence, C1
// control or byte the locale's character set cannot show reaches the terminal.
std::string quotedName(std::string_view name);

// --- picture preview -------------------------------------------------------------

// What libansilove is given to draw instead of a picture's own bytes.
using PngRedraw = std::string (*)(std::string_view picture);

// Renders the ANSI picture in picturePath to a PNG at pngPath the way the
// field's own renderer shows it: libansilove, loaded at run time where it is
// installed, draws 80 columns of code page 437 in the 8 x 16 VGA font. With
// a redraw, the picture's bytes are read and libansilove draws what the
// redraw makes of them (through a temporary file beside the PNG); an empty
// result is no picture. Returns "" once the PNG is in place. Otherwise
// returns a one-line reason without a line end ("libansilove is not
// installed", "cannot read art.ans: No such file or directory", ...), and a
// file already at pngPath is left as it was. Never throws.
std::string renderPng(const std::string& picturePath, const std::string& pngPath, PngRedraw redraw = nullptr);

}  // namespace platform
