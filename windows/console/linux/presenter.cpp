#include "windows/console/linux/presenter.h"

#include <string>

#include "windows/console/linux/cp437.h"
#include "windows/console/linux/frame.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/plain_text.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

struct PresenterState {
    bool terminalMode = false;
    ColourMode colours = ColourMode::basic;
    bool cleared = false;  // from the first clear on, the view follows the terminal
    console::Attribute clearAttribute = 0x07;  // of that clear, for each redraw
    TerminalView view{};
    TerminalSize size{console::screenRows, console::screenColumns};
};

PresenterState state;

}  // namespace

void startPresenter(bool terminalMode) {
    state = PresenterState{};
    state.terminalMode = terminalMode;
    state.colours = colourModeFromEnvironment();
}

void presentFinalScreen(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (state.terminalMode)
        platform::present(cells, cursorRow, cursorColumn);
    else if (state.cleared)
        writeOut(plainScreenText(cells));
}

}  // namespace backend

namespace platform {

using backend::state;

void streamText(std::string_view bytes) {
    std::string text;
    backend::appendGlyphs(text, bytes);
    backend::writeOut(text);
}

// The terminal's own line end; output processing may be set either way.
void streamLineEnd() { backend::writeOut(state.terminalMode ? "\r\n" : "\n"); }

void screenCleared(console::Attribute attribute) {
    state.cleared = true;
    if (!state.terminalMode) return;
    backend::enterScreenModes();
    // The clear below is the redraw any pending request asks for.
    backend::takeRedrawRequest();
    state.size = backend::terminalSize();
    state.clearAttribute = attribute;
    backend::writeOut(backend::encodeClear(state.view, attribute, state.colours));
}

void present(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (!state.terminalMode || !state.cleared) return;
    if (backend::takeRedrawRequest()) {
        // Cleared whole, also beyond the cells: a larger terminal, or one the
        // shell wrote on while the program was stopped, keeps nothing stale.
        state.size = backend::terminalSize();
        backend::forgetView(state.view);
        backend::writeOut(backend::encodeClear(state.view, state.clearAttribute, state.colours));
    }
    backend::writeOut(backend::encodeFrame(state.view, cells, cursorRow, cursorColumn, state.size, state.colours));
}

}  // namespace platform
