#pragma once
// The presenter's arithmetic: from what the terminal shows and what the
// console holds to the bytes that bring the terminal up to date. Pure, so
// every byte can be checked without a terminal.
#include <string>

#include "windows/console/linux/sgr.h"
#include "windows/console/screen_cell.h"

namespace backend {

struct TerminalSize {
    int rows;
    int columns;
};

// What the presenter believes the terminal shows.
struct TerminalView {
    console::ScreenCell cells[console::screenCellCount];
    bool cellsKnown;  // false: every cell that fits on the terminal is sent
    int cursorRow;    // 0 when unknown: the next move is absolute
    int cursorColumn;
    bool attributeKnown;
    console::Attribute attribute;
};

// The terminal may show anything now: the next frame redraws all and moves absolutely.
void forgetView(TerminalView& view);

// Clears the whole terminal in this attribute with the cursor at home.
std::string encodeClear(TerminalView& view, console::Attribute attribute, ColourMode mode);

// Sends the cells that differ from the view, as runs, then puts the cursor at
// the console cursor; cells beyond a smaller terminal are left out.
std::string encodeFrame(TerminalView& view, const console::ScreenCell* cells, int cursorRow, int cursorColumn,
                        TerminalSize size, ColourMode mode);

}  // namespace backend
