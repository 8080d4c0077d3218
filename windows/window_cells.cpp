#include "windows/window_cells.h"

#include "windows/console/screen_memory.h"

namespace windows {

void putText(int row, int column, const std::string& text, console::Attribute attribute) {
    const std::string attributes(text.size(), static_cast<char>(attribute));
    console::putCells(text, attributes, 0, static_cast<int>(text.size()), static_cast<int>(console::cellOffset(row, column)));
}

}  // namespace windows
