// The start and end of a run on the back end. Every way out, finish or
// process exit, goes through leave(), which runs once.
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "windows/console/linux/cursor_report.h"
#include "windows/console/linux/keys.h"
#include "windows/console/linux/presenter.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/linux/terminal_facts.h"
#include "windows/console/linux/tone_queue.h"
#include "windows/console/platform.h"
#include "windows/console/unique_fd.h"

namespace backend {
namespace {

// The kernel may let a timer fire this late to save power; the run's waits
// must end on their tick boundaries.
constexpr unsigned long timerSlackNs = 1'000;

struct SessionState {
    bool running = false;
    bool exitHookSet = false;
    int savedTimerSlackNs = -1;
};

SessionState state;

// A standard descriptor the shell left closed is filled with /dev/null, so no
// file the run opens can be taken for the screen or the keyboard.
void fillClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        console::UniqueFd opened{::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY)};
        // Opened under the free number itself, it fills the gap and stays.
        if (opened.get() == fd)
            opened.release();
        else if (opened.valid())
            ::dup2(opened.get(), fd);
    }
}

// Where the console starts: the terminal's cursor as the terminal reports
// it, with the console's scrolling set up for text streamed before a clear.
// Keys read while asking that cannot go back to the input go to the key
// buffer.
platform::CursorPosition takeOverCursor() {
    const TerminalFacts& facts = terminalFacts();
    std::string typedKeys;
    const auto at = awaitCursorPosition(typedKeys, terminalSize());
    takeEarlyInput(typedKeys);
    if (!at) return {1, 1};
    // Only a terminal of the console's height has the console's rows.
    if (facts.scrollRegion && terminalSize().rows == console::screenRows) streamFromCursor(at->row, at->column);
    return *at;
}

// Terminal modes as they were, player stopped, signal handlers as they
// were. The terminal comes first: a player held up inside the sound
// library must not keep the user's terminal from them.
void leave() {
    if (!state.running) return;
    state.running = false;
    drainCursorReports();
    releaseTerminal();
    resetToneQueue();
    restoreSignals();
    if (state.savedTimerSlackNs > 0) ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(state.savedTimerSlackNs));
}

}  // namespace
}  // namespace backend

namespace platform {

using backend::state;

CursorPosition start(CursorNeed need) {
    backend::fillClosedStandardDescriptors();
    const bool terminalMode = backend::isTerminalOutput();
    // A file or pipe needs no terminal database; its text reads the locale
    // only when it has to (backend::startPresenter).
    backend::setTerminalFacts(terminalMode ? backend::readTerminalFacts(nullptr) : backend::standardFacts());
    backend::installSignals();
    if (!state.running) state.savedTimerSlackNs = ::prctl(PR_GET_TIMERSLACK);
    ::prctl(PR_SET_TIMERSLACK, backend::timerSlackNs);
    backend::resetKeys();
    backend::resetToneQueue();
    backend::resetCursorReport();
    // A run that never reaches finish still gives the terminal back.
    if (!state.exitHookSet) state.exitHookSet = std::atexit(backend::leave) == 0;
    state.running = true;
    const bool modesTaken = terminalMode && backend::takeTerminalModes();
    const bool asking = modesTaken && backend::terminalFacts().cursorReport && need == CursorNeed::wanted;
    // The terminal answers while the presenter makes its tables.
    if (asking) backend::requestCursorPosition();
    backend::startPresenter(terminalMode);
    return asking ? backend::takeOverCursor() : CursorPosition{1, 1};
}

void finish(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (!state.running) return;
    backend::presentFinalScreen(cells, cursorRow, cursorColumn);
    backend::leave();
}

}  // namespace platform
