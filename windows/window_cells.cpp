#include "windows/window_cells.h"

#include "windows/console/screen_memory.h"

namespace windows {

int cellNumber(int row, int column) { return (row - 1) * console::screenColumns + (column - 1); }

void putRun(int row, int column, const std::string& chars, const std::string& attributes) {
    console::putCells(chars, attributes, 0, static_cast<int>(chars.size()), cellNumber(row, column));
}

void putText(int row, int column, const std::string& text, console::Attribute attribute) {
    putRun(row, column, text, std::string(text.size(), static_cast<char>(attribute)));
}

}  // namespace windows
