#pragma once
// The first and the last cell of every row of a picture: all that a bridge
// (art/fit.h) or the portable rewrite (art/portable.h) draws again, so they
// keep these and not the picture, four bytes a row at most.
#include <array>
#include <string_view>
#include <vector>

#include "art/grid.h"
#include "art/viewer_step.h"

namespace art {

class RowEdges {
public:
    // The cell at row, column 1 or 80: blank wherever nothing was drawn.
    console::ScreenCell at(int row, int column) const;
    void apply(const Effect& effect);
    // A run of glyphs (art/viewer_step.h) taken and drawn: only its first
    // can stand in column 1, and none reaches column 80.
    void drawRun(Viewer& viewer, std::string_view run);

private:
    void put(int row, int column, console::ScreenCell cell);
    std::vector<std::array<console::ScreenCell, 2>> rows_;  // row 1 first
};

}  // namespace art
