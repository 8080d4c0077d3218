#pragma once
// Text written straight into the screen at a row and column.
#include <string>

#include "windows/console/screen_cell.h"

namespace windows {

// The text in one colour.
void putText(int row, int column, const std::string& text, console::Attribute attribute);

}  // namespace windows
