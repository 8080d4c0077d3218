#pragma once
// The final screen as lines of text, for output that is not a terminal.
#include <string>

#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/screen_cell.h"

namespace backend {

// Rows 1 to the last one with something on it, each without its trailing
// blanks and ended by a line feed; colours are dropped.
std::string plainScreenText(const console::ScreenCell* cells, const GlyphTable& glyphs);

}  // namespace backend
