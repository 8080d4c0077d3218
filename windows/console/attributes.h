#pragma once
// The colour rule and the cell numbering that the window module draws with.
#include <cstdint>

#include "windows/console/screen_cell.h"

namespace console {

// (bg AND 7) x 16 + (fg AND 15), plus the blink bit when fg > 15.
Attribute makeAttribute(std::int16_t fg, std::int16_t bg);

// (row - 1) x 80 + (column - 1) in 16-bit arithmetic, unchecked.
std::int16_t cellIndex(std::int16_t row, std::int16_t column);

}  // namespace console
