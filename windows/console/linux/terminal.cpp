#include "windows/console/linux/terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

#include "windows/console/linux/escape.h"
#include "windows/console/linux/output.h"
#include "windows/console/screen_cell.h"

namespace backend {
namespace {

// A sequence fixed at the start of a run, read in signal handlers afterwards.
struct FixedSequence {
    char bytes[96];
    std::size_t length;
    void set(std::string_view text) { length = text.copy(bytes, sizeof bytes); }
    std::string_view text() const { return {bytes, length}; }
};

// Each mode the run turns on is here with the sequence that turns it off.
constexpr char autowrapOff[] = CSI "?7l";
constexpr char autowrapOn[] = CSI "?7h";
// The console's scrolling rows 1-24 as the terminal's scroll region. Setting
// or clearing it homes the cursor; saving and restoring the cursor around
// that leaves it where it stood.
#define SCROLL_ROWS "1;24r"
static_assert(console::screenRows == 25, "the region leaves out the last row");
constexpr char streamRegionOff[] = "\x1b" "7" CSI "r" "\x1b" "8";
constexpr char streamRegionOn[] = "\x1b" "7" CSI SCROLL_ROWS "\x1b" "8";

// The terminal's title saved on its stack and given back (XTWINOPS 22 and
// 23 for the window title), and its progress bar taken away.
constexpr char titlePush[] = CSI "22;2t";
constexpr char titlePop[] = CSI "23;2t";
constexpr char progressBarOff[] = OSC "9;4;0;0" ST;

static_assert(std::atomic<bool>::is_always_lock_free, "the flags are read in signal handlers");

struct TerminalState {
    termios saved{};
    termios running{};
    std::atomic<bool> modesTaken{false};
    std::atomic<bool> screenModes{false};
    std::atomic<bool> streamScrolling{false};
    std::atomic<bool> titleSaved{false};
    std::atomic<bool> progressBarShown{false};
    FixedSequence enter{};
    FixedSequence leave{};
};

TerminalState state;

}  // namespace

bool isTerminalOutput() {
    const char* term = std::getenv("TERM");
    return ::isatty(STDOUT_FILENO) && !(term && std::string_view(term) == "dumb");
}

bool takeTerminalModes() {
    if (state.modesTaken) return true;
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &state.saved) != 0) return false;
    state.running = state.saved;
    state.running.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // Enter arrives as CR and Ctrl+S / Ctrl+Q as keys, as on the PC keyboard.
    state.running.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    state.running.c_cc[VMIN] = 0;
    state.running.c_cc[VTIME] = 0;
    state.modesTaken = true;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &state.running);
    return true;
}

void setScreenModeSequences(const Encoding& encoding) {
    const TerminalFacts& facts = encoding.facts;
    const std::string lineDrawing = encoding.lineDrawingUsed ? facts.enableLineDrawing : "";
    state.enter.set(autowrapOff + lineDrawing);
    // Colours reset, the normal set back, autowrap on and the cursor shown.
    const std::string normalSet = encoding.lineDrawingUsed ? facts.exitLineDrawing : "";
    state.leave.set(coloursReset + normalSet + autowrapOn + facts.showCursor);
}

void enterScreenModes() {
    if (state.screenModes.exchange(true)) return;
    writeOut(state.enter.text());
}

void enterStreamScrolling(int row, int column) {
    if (state.streamScrolling.exchange(true)) return;
    std::string out = CSI SCROLL_ROWS;
    // On the last row: to the region's foot, where a line feed scrolls it once.
    if (row >= console::screenRows)
        out += CSI + std::to_string(console::screenRows - 1) + "H\n";
    else
        out += CSI + std::to_string(row) + ';' + std::to_string(column) + 'H';
    writeOut(out);
}

void leaveStreamScrolling() {
    if (state.streamScrolling.exchange(false)) writeOut(streamRegionOff);
}

void takeProgressModes(bool title, bool bar) {
    if (title && !state.titleSaved.exchange(true)) writeOut(titlePush);
    if (bar) state.progressBarShown = true;
}

void restoreTerminal() {
    if (state.streamScrolling) writeOut(streamRegionOff);
    if (state.screenModes) writeOut(state.leave.text());
    if (state.titleSaved) writeOut(titlePop);
    if (state.progressBarShown) writeOut(progressBarOff);
    if (state.modesTaken) ::tcsetattr(STDIN_FILENO, TCSANOW, &state.saved);
}

void reapplyTerminalModes() {
    if (state.modesTaken) ::tcsetattr(STDIN_FILENO, TCSANOW, &state.running);
    if (state.streamScrolling) writeOut(streamRegionOn);
    if (state.screenModes) writeOut(state.enter.text());
    // Saved again; the next progress puts its text back.
    if (state.titleSaved) writeOut(titlePush);
}

void releaseTerminal() {
    restoreTerminal();
    state.streamScrolling = false;
    state.screenModes = false;
    state.titleSaved = false;
    state.progressBarShown = false;
    state.modesTaken = false;
}

TerminalSize terminalSize() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return {console::screenRows, console::screenColumns};
    return {size.ws_row, size.ws_col};
}

}  // namespace backend
