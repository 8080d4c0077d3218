// The start and end of a run on the back end. Every way out, finish or
// process exit, goes through leave(), which runs once.
#include <cstdlib>

#include "windows/console/linux/keys.h"
#include "windows/console/linux/presenter.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/linux/tone_queue.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

struct SessionState {
    bool running = false;
    bool exitHookSet = false;
};

SessionState state;

// Player stopped, terminal modes and signal handlers as they were.
void leave() {
    if (!state.running) return;
    state.running = false;
    resetToneQueue();
    releaseTerminal();
    restoreSignals();
}

}  // namespace
}  // namespace backend

namespace platform {

using backend::state;

CursorPosition start() {
    const bool terminalMode = backend::isTerminalOutput();
    backend::installSignals();
    backend::resetKeys();
    backend::resetToneQueue();
    backend::startPresenter(terminalMode);
    if (terminalMode) backend::takeTerminalModes();
    // A run that never reaches finish still gives the terminal back.
    if (!state.exitHookSet) state.exitHookSet = std::atexit(backend::leave) == 0;
    state.running = true;
    return {1, 1};
}

void finish(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (!state.running) return;
    backend::presentFinalScreen(cells, cursorRow, cursorColumn);
    backend::leave();
}

}  // namespace platform
