#pragma once
// The presenter's arithmetic: from what the terminal shows and what the
// console holds to the bytes that bring the terminal up to date. Pure, so
// every byte can be checked without a terminal.
#include <string>

#include "windows/console/linux/encoding.h"
#include "windows/console/linux/terminal_size.h"
#include "windows/console/screen_cell.h"

namespace backend {

enum class CharacterSet { normal, lineDrawing, unknown };

// What the presenter believes the terminal shows.
struct TerminalView {
    console::ScreenCell cells[console::screenCellCount];
    bool cellsKnown;  // false: every cell that fits on the terminal is sent
    int cursorRow;    // 0 when unknown: the next move is absolute
    int cursorColumn;
    bool attributeKnown;
    console::Attribute attribute;
    CharacterSet characterSet;
    bool cursorHidden;
};

// The terminal may show anything now: the next frame redraws all and moves absolutely.
void forgetView(TerminalView& view);

// Clears the whole terminal in this attribute with the cursor at home.
void encodeClear(std::string& out, TerminalView& view, console::Attribute attribute, const Encoding& encoding);

// Sends the cells that differ from the view, then puts the cursor at the
// console cursor while it is visible; cells beyond a smaller terminal are left
// out. The first frame that draws away from the cursor hides it for the rest
// of the run, since it would otherwise be seen racing across the screen.
void encodeFrame(std::string& out, TerminalView& view, const console::ScreenCell* cells, int cursorRow,
                 int cursorColumn, TerminalSize size, const Encoding& encoding);

// Puts the cursor at the console cursor, hidden or not: the end of a run.
void encodeCursor(std::string& out, TerminalView& view, int cursorRow, int cursorColumn, TerminalSize size,
                  const Encoding& encoding);

// A cell's glyph in the set it needs, switching sets first when it must.
void appendGlyph(std::string& out, CharacterSet& set, const EncodedGlyph& glyph, const Encoding& encoding);

}  // namespace backend
