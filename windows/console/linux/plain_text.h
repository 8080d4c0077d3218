#pragma once
// The final screen as lines of text, for output that is not a terminal.
#include <string>

#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/screen_cell.h"

namespace backend {

// Rows 1 to the last one that shows something, each without the blanks on
// black that end it and ended by a line feed; colours are dropped.
std::string plainScreenText(const console::ScreenCell* cells, const GlyphTable& glyphs);

// The cells of a row of 80 up to the last one that shows something.
int usedLength(const console::ScreenCell* row);

// One row of 80 cells without the blanks on black that end it, and a line
// feed.
void appendPlainRow(std::string& out, const console::ScreenCell* row, const GlyphTable& glyphs);

}  // namespace backend
