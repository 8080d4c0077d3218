#include "windows/console/linux/frame.h"

#include <algorithm>

#include "windows/console/linux/cursor_move.h"
#include "windows/console/linux/escape.h"
#include "windows/console/linux/sgr.h"

namespace backend {
namespace {

CharacterSet setOf(const EncodedGlyph& glyph) {
    return glyph.lineDrawing ? CharacterSet::lineDrawing : CharacterSet::normal;
}

// Whether the glyph shows right with the set in force.
bool shownIn(CharacterSet set, const EncodedGlyph& glyph) {
    return set == setOf(glyph) || (set == CharacterSet::lineDrawing && showsAsSpace(glyph));
}

void setAttribute(std::string& out, TerminalView& view, console::Attribute attribute, const Encoding& encoding) {
    appendAttributeChange(out, view.attributeKnown, view.attribute, attribute, encoding.facts);
    view.attributeKnown = true;
    view.attribute = attribute;
}

void moveCursor(std::string& out, TerminalView& view, int row, int column, const Encoding& encoding) {
    appendCursorMove(out, view.cursorRow, view.cursorColumn, row, column, encoding.facts);
    view.cursorRow = row;
    view.cursorColumn = column;
}

// Write one cell where the cursor stands. With autowrap off the cursor stays
// put at the right margin, but terminals differ there, so it counts as unknown.
void drawCell(std::string& out, TerminalView& view, console::ScreenCell cell, int rightMargin,
              const Encoding& encoding) {
    setAttribute(out, view, cell.attribute, encoding);
    appendGlyph(out, view.characterSet, encoding.glyphs[cell.character], encoding);
    if (view.cursorColumn == rightMargin)
        view.cursorRow = view.cursorColumn = 0;
    else
        ++view.cursorColumn;
}

// The cells the cursor would pass to reach the column, written again as they
// are, when that is shorter than moving and needs no change of colour or set.
bool rewriteIsShorter(const TerminalView& view, int row, int column, const Encoding& encoding) {
    if (view.cursorRow != row || view.cursorColumn == 0 || view.cursorColumn >= column) return false;
    if (row > console::screenRows || column > console::screenColumns + 1) return false;
    int length = 0;
    for (int c = view.cursorColumn; c < column; ++c) {
        const console::ScreenCell cell = view.cells[console::cellOffset(row, c)];
        const EncodedGlyph& glyph = encoding.glyphs[cell.character];
        if (cell.attribute != view.attribute || !view.attributeKnown) return false;
        if (encoding.lineDrawingUsed && !shownIn(view.characterSet, glyph)) return false;
        length += glyph.length;
    }
    return length < cursorMoveLength(view.cursorRow, view.cursorColumn, row, column, encoding.facts);
}

// Move to the cell, or write the unchanged cells before it when that is shorter.
void reach(std::string& out, TerminalView& view, int row, int column, int rightMargin, const Encoding& encoding) {
    if (rewriteIsShorter(view, row, column, encoding)) {
        while (view.cursorColumn < column)
            drawCell(out, view, view.cells[console::cellOffset(row, view.cursorColumn)], rightMargin, encoding);
        return;
    }
    moveCursor(out, view, row, column, encoding);
}

// The cursor is left where the eye follows it when the changed cells all lie
// just behind it on its row, as the console's own text output does.
bool drawsAway(int row, int column, int cursorRow, int cursorColumn) {
    return row != cursorRow || column >= cursorColumn;
}

}  // namespace

void forgetView(TerminalView& view) {
    view.cellsKnown = false;
    view.cursorRow = view.cursorColumn = 0;
    view.attributeKnown = false;
    view.characterSet = CharacterSet::unknown;
    view.cursorHidden = false;
}

void appendGlyph(std::string& out, CharacterSet& set, const EncodedGlyph& glyph, const Encoding& encoding) {
    // A blank inside a run of line drawing stays in that set.
    if (encoding.lineDrawingUsed && !shownIn(set, glyph)) {
        set = setOf(glyph);
        out += set == CharacterSet::lineDrawing ? encoding.facts.enterLineDrawing : encoding.facts.exitLineDrawing;
    }
    out.append(glyph.text());
}

void encodeClear(std::string& out, TerminalView& view, console::Attribute attribute, const Encoding& encoding) {
    // Erasing fills with the current background, so the colour goes first.
    setAttribute(out, view, attribute, encoding);
    out += CSI "H" CSI "2J";
    std::fill(std::begin(view.cells), std::end(view.cells), console::ScreenCell{' ', attribute});
    view.cellsKnown = true;
    view.cursorRow = view.cursorColumn = 1;
}

void encodeFrame(std::string& out, TerminalView& view, const console::ScreenCell* cells, int cursorRow,
                 int cursorColumn, TerminalSize size, const Encoding& encoding) {
    const std::size_t bodyStart = out.size();
    const int rows = std::min(console::screenRows, size.rows);
    const int columns = std::min(console::screenColumns, size.columns);
    // The console cursor's place on this terminal.
    const int targetRow = std::clamp(cursorRow, 1, size.rows);
    const int targetColumn = std::clamp(cursorColumn, 1, size.columns);
    bool away = false;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const long index = console::cellOffset(row, column);
            if (view.cellsKnown && view.cells[index] == cells[index]) continue;
            away = away || drawsAway(row, column, targetRow, targetColumn);
            reach(out, view, row, column, size.columns, encoding);
            view.cells[index] = cells[index];
            drawCell(out, view, cells[index], size.columns, encoding);
        }
    }
    view.cellsKnown = true;
    if (away && !view.cursorHidden && !encoding.facts.hideCursor.empty()) {
        out.insert(bodyStart, encoding.facts.hideCursor);
        view.cursorHidden = true;
    }
    // A hidden cursor is put in its place only when the run ends.
    if (!view.cursorHidden) encodeCursor(out, view, cursorRow, cursorColumn, size, encoding);
}

void encodeCursor(std::string& out, TerminalView& view, int cursorRow, int cursorColumn, TerminalSize size,
                  const Encoding& encoding) {
    reach(out, view, std::clamp(cursorRow, 1, size.rows), std::clamp(cursorColumn, 1, size.columns), size.columns,
          encoding);
}

}  // namespace backend
