#pragma once
// The final screen as lines of text, for output that is not a terminal.
#include <string>

#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/screen_cell.h"

namespace backend {

// Rows 1 to the last one with something on it, each without its trailing
// blanks and ended by a line feed; colours are dropped.
std::string plainScreenText(const console::ScreenCell* cells, const GlyphTable& glyphs);

// One row of 80 cells without its trailing blanks, and a line feed.
void appendPlainRow(std::string& out, const console::ScreenCell* row, const GlyphTable& glyphs);

}  // namespace backend
