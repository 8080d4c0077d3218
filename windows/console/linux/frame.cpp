#include "windows/console/linux/frame.h"

#include <algorithm>

#include "windows/console/linux/cp437.h"
#include "windows/console/linux/escape.h"

namespace backend {
namespace {

// The cursor is hidden while a frame draws, so it does not race across the screen.
constexpr char hideCursor[] = CSI "?25l";
constexpr char showCursor[] = CSI "?25h";

// Move the cursor. When only the column changes, a shorter sequence does.
void moveCursor(std::string& out, TerminalView& view, int row, int column) {
    if (view.cursorRow == row && view.cursorColumn == column) return;
    if (view.cursorRow == row)
        out += CSI + std::to_string(column) + 'G';
    else
        out += CSI + std::to_string(row) + ';' + std::to_string(column) + 'H';
    view.cursorRow = row;
    view.cursorColumn = column;
}

void setAttribute(std::string& out, TerminalView& view, console::Attribute attribute, ColourMode mode) {
    appendAttributeChange(out, view.attributeKnown, view.attribute, attribute, mode);
    view.attributeKnown = true;
    view.attribute = attribute;
}

// Write one cell where the cursor stands. With autowrap off the cursor stays
// put at the right margin, but terminals differ there, so it counts as unknown.
void drawCell(std::string& out, TerminalView& view, console::ScreenCell cell, int rightMargin, ColourMode mode) {
    setAttribute(out, view, cell.attribute, mode);
    out.append(glyph(cell.character));
    if (view.cursorColumn == rightMargin)
        view.cursorRow = view.cursorColumn = 0;
    else
        ++view.cursorColumn;
}

}  // namespace

void forgetView(TerminalView& view) {
    view.cellsKnown = false;
    view.cursorRow = view.cursorColumn = 0;
    view.attributeKnown = false;
}

std::string encodeClear(TerminalView& view, console::Attribute attribute, ColourMode mode) {
    std::string out;
    // Erasing fills with the current background, so the colour goes first.
    setAttribute(out, view, attribute, mode);
    out += CSI "H" CSI "2J";
    std::fill(std::begin(view.cells), std::end(view.cells), console::ScreenCell{' ', attribute});
    view.cellsKnown = true;
    view.cursorRow = view.cursorColumn = 1;
    return out;
}

std::string encodeFrame(TerminalView& view, const console::ScreenCell* cells, int cursorRow, int cursorColumn,
                        TerminalSize size, ColourMode mode) {
    std::string body;
    const int rows = std::min(console::screenRows, size.rows);
    const int columns = std::min(console::screenColumns, size.columns);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const int index = (row - 1) * console::screenColumns + column - 1;
            if (view.cellsKnown && view.cells[index] == cells[index]) continue;
            moveCursor(body, view, row, column);
            drawCell(body, view, cells[index], size.columns, mode);
            view.cells[index] = cells[index];
        }
    }
    view.cellsKnown = true;
    std::string out;
    if (!body.empty()) out = hideCursor + body;
    moveCursor(out, view, std::clamp(cursorRow, 1, size.rows), std::clamp(cursorColumn, 1, size.columns));
    if (!body.empty()) out += showCursor;
    return out;
}

}  // namespace backend
