#pragma once
// Runs of cells written straight into the screen at a row and column.
#include <string>

#include "windows/console/screen_cell.h"

namespace windows {

// The cell number of a position, as the console numbers cells, but in plain
// int: far-off positions of an unchecked window stay far off the screen (where
// nothing is drawn) instead of wrapping round onto it, and so agree with the
// rectangles that are saved and restored.
int cellNumber(int row, int column);

void putRun(int row, int column, const std::string& chars, const std::string& attributes);
// The text in one colour.
void putText(int row, int column, const std::string& text, console::Attribute attribute);

}  // namespace windows
