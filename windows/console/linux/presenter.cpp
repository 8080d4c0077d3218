#include "windows/console/linux/presenter.h"

#include <algorithm>
#include <string>

#include "windows/console/linux/frame.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/plain_text.h"
#include "windows/console/linux/signals.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

// Room for a full redraw in 24-bit colour, so a frame never reallocates.
constexpr std::size_t frameBufferSize = 64 * 1024;

struct PresenterState {
    bool terminalMode = false;
    bool cleared = false;  // from the first clear on, the view follows the terminal
    int streamRow = 0;     // where streamed text begins, 0 when not yet wanted or made
    int streamColumn = 0;
    Encoding encoding{};
    GlyphTable textGlyphs{};  // streams and plain text: no set switching
    bool textGlyphsMade = false;
    console::Attribute clearAttribute = 0x07;  // of that clear, for each redraw
    TerminalView view{};
    TerminalSize size{console::screenRows, console::screenColumns};
    std::string frame;  // one buffer for every frame of the run
    // The frame last shown, for a redraw between frames.
    const console::ScreenCell* shownCells = nullptr;
    int shownRow = 1;
    int shownColumn = 1;
};

PresenterState state;

void writeFrame() {
    writeOut(state.frame);
    state.frame.clear();
}

// The table for text: made on a terminal at the start, from the facts read
// then; for a file or pipe only once a character beyond printable ASCII
// comes, as only that needs the locale.
const GlyphTable& textGlyphs(bool printableAscii) {
    if (state.textGlyphsMade) return state.textGlyphs;
    if (printableAscii) return state.encoding.glyphs;
    state.textGlyphs = buildGlyphTable(state.terminalMode ? terminalFacts() : readLocaleFacts(), GlyphTarget::text);
    state.textGlyphsMade = true;
    return state.textGlyphs;
}

bool allPrintableAscii(const console::ScreenCell* cells) {
    return std::all_of(cells, cells + console::screenCellCount,
                       [](console::ScreenCell cell) { return isPrintableAscii(cell.character); });
}

void beginStream() {
    if (state.streamRow == 0) return;
    enterStreamScrolling(state.streamRow, state.streamColumn);
    state.streamRow = state.streamColumn = 0;
}

}  // namespace

void startPresenter(bool terminalMode) {
    state.terminalMode = terminalMode;
    state.cleared = false;
    state.streamRow = state.streamColumn = 0;
    // A file or pipe gets no frames: its encoding needs neither the
    // terminal database nor the locale (printable ASCII is the same in UTF-8).
    state.encoding = makeEncoding(terminalMode ? terminalFacts() : standardFacts());
    state.textGlyphsMade = false;
    if (terminalMode) textGlyphs(false);
    state.view = TerminalView{};
    state.size = {console::screenRows, console::screenColumns};
    state.frame.clear();
    state.frame.reserve(frameBufferSize);
    state.shownCells = nullptr;
    state.shownRow = state.shownColumn = 1;
    setScreenModeSequences(state.encoding);
}

void streamFromCursor(int row, int column) {
    state.streamRow = row;
    state.streamColumn = column;
}

void redrawIfRequested() {
    if (state.shownCells != nullptr && redrawRequested())
        platform::present(state.shownCells, state.shownRow, state.shownColumn);
}

void presentFinalScreen(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (state.terminalMode) {
        platform::present(cells, std::min(cursorRow, state.size.rows), cursorColumn);
        if (state.cleared) {
            encodeCursor(state.frame, state.view, cursorRow, cursorColumn, state.size, state.encoding);
            writeFrame();
        }
        // Below the last row the terminal makes a new one for what follows,
        // as the console scrolls; a shorter terminal shows the picture's top
        // rows only, and they stay where they are.
        if (state.cleared && cursorRow > state.size.rows && state.size.rows >= console::screenRows)
            writeOut("\r\n");
    } else if (state.cleared)
        writeOut(plainScreenText(cells, textGlyphs(allPrintableAscii(cells))));
}

}  // namespace backend

namespace platform {

using backend::state;

void streamText(std::string_view bytes) {
    backend::beginStream();
    backend::appendText(state.frame, backend::textGlyphs(backend::allPrintableAscii(bytes)), bytes);
    backend::writeFrame();
}

// The terminal's own line end; output processing may be set either way.
void streamLineEnd() {
    backend::beginStream();
    backend::writeOut(state.terminalMode ? "\r\n" : "\n");
}

void screenCleared(console::Attribute attribute) {
    state.cleared = true;
    // The final screen of a cleared run is written as text, frames and all:
    // its table is made now, not after the last wait.
    if (!state.terminalMode) {
        backend::textGlyphs(false);
        return;
    }
    state.streamRow = state.streamColumn = 0;
    backend::leaveStreamScrolling();
    backend::enterScreenModes();
    // The clear below is the redraw any pending request asks for.
    backend::takeRedrawRequest();
    state.size = backend::terminalSize();
    state.clearAttribute = attribute;
    backend::encodeClear(state.frame, state.view, attribute, state.encoding);
    backend::writeFrame();
}

void present(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    if (!state.terminalMode || !state.cleared) return;
    state.shownCells = cells;
    state.shownRow = cursorRow;
    state.shownColumn = cursorColumn;
    if (backend::takeRedrawRequest()) {
        // Cleared whole, also beyond the cells: a larger terminal, or one the
        // shell wrote on while the program was stopped, keeps nothing stale.
        state.size = backend::terminalSize();
        backend::forgetView(state.view);
        backend::encodeClear(state.frame, state.view, state.clearAttribute, state.encoding);
    }
    backend::encodeFrame(state.frame, state.view, cells, cursorRow, cursorColumn, state.size, state.encoding);
    backend::writeFrame();
}

}  // namespace platform
