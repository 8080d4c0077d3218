#pragma once
// A picture as a viewer shows it: 80 columns and as many rows as were drawn,
// every cell a code page 437 glyph and its attribute.
#include <vector>

#include "windows/console/screen_cell.h"

namespace art {

inline constexpr int columns = console::screenColumns;
inline constexpr int rowLimit = 65535;
inline constexpr console::Attribute blankAttribute = 0x07;
inline constexpr console::ScreenCell blankCell{' ', blankAttribute};

struct Grid {
    std::vector<console::ScreenCell> cells;  // row-major, 80 a row; rows past the end are blank

    int rows() const { return static_cast<int>(cells.size() / columns); }
    // The cell at row, column (both from 1); blank wherever nothing was drawn.
    console::ScreenCell at(int row, int column) const;
};

// Equal cell by cell, character and attribute; blank rows at the bottom do
// not count, so a picture and the same picture followed by line ends match.
bool displaySame(const Grid& a, const Grid& b);

}  // namespace art
