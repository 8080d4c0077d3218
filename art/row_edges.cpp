/*
 * Keeps two cells per row, updated from the effects of drawing, in a list that reaches only as far
 * down as an edge cell was written. Rows beyond it read as blank, so a clear just empties it.
 */
#include "art/row_edges.h"

#include <algorithm>

namespace art {

console::ScreenCell RowEdges::at(int row, int column) const {
    const auto index = static_cast<std::size_t>(row - 1);
    if (row < 1 || index >= rows_.size()) return blankCell;
    return rows_[index][column == 1 ? 0 : 1];
}

void RowEdges::put(int row, int column, console::ScreenCell cell) {
    if (column != 1 && column != columns) return;
    const auto index = static_cast<std::size_t>(row - 1);
    if (index >= rows_.size()) {
        // Grown by doubling, but never past the last row a picture can reach.
        if (index >= rows_.capacity())
            rows_.reserve(std::min(std::max(index + 1, 2 * rows_.capacity()), static_cast<std::size_t>(rowLimit)));
        // Row 5 written after row 2 adds rows 3 and 4 as blanks.
        rows_.resize(index + 1, {blankCell, blankCell});
    }
    rows_[index][column == 1 ? 0 : 1] = cell;
}

void RowEdges::apply(const Effect& effect) {
    switch (effect.kind) {
        case Effect::Kind::put: put(effect.row, effect.column, effect.cell); break;
        case Effect::Kind::erase:
            // Dropped by put unless the erase starts at an edge; column 80 is written whatever the
            // start.
            put(effect.row, effect.column, effect.cell);
            put(effect.row, columns, effect.cell);
            break;
        case Effect::Kind::clear: std::vector<std::array<console::ScreenCell, 2>>().swap(rows_); break;
        case Effect::Kind::none:
        case Effect::Kind::save: break;
    }
}

void RowEdges::drawRun(Viewer& viewer, std::string_view run) {
    // Must come before takeRun, which moves the cursor off the run's first cell.
    put(viewer.cursor.row, viewer.cursor.column, {static_cast<std::uint8_t>(run.front()), attributeOf(viewer.pen)});
    takeRun(viewer, run.size());
}

}  // namespace art
