#include "art/viewer.h"

#include <algorithm>

#include "art/viewer_step.h"

namespace art {

console::ScreenCell Grid::at(int row, int column) const {
    if (row < 1 || row > rows() || column < 1 || column > columns) return blankCell;
    return cells[static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column - 1)];
}

Grid draw(std::string_view bytes) {
    Grid grid;
    Viewer viewer;
    for (const char byte : bytes) {
        apply(grid, feed(viewer, static_cast<std::uint8_t>(byte)));
        if (viewer.ended) break;
    }
    return grid;
}

bool displaySame(const Grid& a, const Grid& b) {
    const auto& longer = a.cells.size() >= b.cells.size() ? a.cells : b.cells;
    const auto& shorter = &longer == &a.cells ? b.cells : a.cells;
    const auto rest = longer.begin() + static_cast<std::ptrdiff_t>(shorter.size());
    return std::equal(shorter.begin(), shorter.end(), longer.begin()) &&
           std::all_of(rest, longer.end(), [](const console::ScreenCell& cell) { return cell == blankCell; });
}

}  // namespace art
