#pragma once
// Reading the console's cells back in tests.
#include <string>

#include "windows/console/text_screen.h"

namespace testing_support {

// The 80 characters of a screen row (1-25).
inline std::string rowText(int row) {
    std::string text;
    const auto& screen = console::textScreen();
    for (int column = 1; column <= console::screenColumns; ++column)
        text.push_back(static_cast<char>(screen.cells[console::cellOffset(row, column)].character));
    return text;
}

inline console::Attribute attributeAt(int row, int column) {
    return console::textScreen().cells[console::cellOffset(row, column)].attribute;
}

// Columns from..to of a row, 1-based and inclusive.
inline std::string textAt(int row, int from, int to) {
    return rowText(row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

}  // namespace testing_support
