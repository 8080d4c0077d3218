#include "art/grid.h"

#include <algorithm>

namespace art {

console::ScreenCell Grid::at(int row, int column) const {
    if (row < 1 || row > rows() || column < 1 || column > columns) return blankCell;
    return cells[static_cast<std::size_t>(console::cellOffset(row, column))];
}

bool displaySame(const Grid& a, const Grid& b) {
    const auto& longer = a.cells.size() >= b.cells.size() ? a.cells : b.cells;
    const auto& shorter = &longer == &a.cells ? b.cells : a.cells;
    const auto rest = longer.begin() + static_cast<std::ptrdiff_t>(shorter.size());
    return std::equal(shorter.begin(), shorter.end(), longer.begin()) &&
           std::all_of(rest, longer.end(), [](const console::ScreenCell& cell) { return cell == blankCell; });
}

}  // namespace art
