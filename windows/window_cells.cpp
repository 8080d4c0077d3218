/*
 * Pairs each character with the same attribute byte and hands both to the console's cell writer,
 * starting at the cell offset.
 */
#include "windows/window_cells.h"

#include "windows/console/screen_memory.h"

namespace windows {

void putText(int row, int column, const std::string& text, console::Attribute attribute) {
    const std::string attributes(text.size(), static_cast<char>(attribute));
    const auto cell = static_cast<int>(console::cellOffset(row, column));
    console::putCells(text, attributes, 0, static_cast<int>(text.size()), cell);
}

}  // namespace windows
