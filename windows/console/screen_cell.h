#pragma once
// The cell model of the 80 x 25 text screen, shared by the console and the
// back end that shows it.
#include <cstdint>

namespace console {

// Bits 0-3 foreground, 4-6 background, 7 blink (see attributes.h).
using Attribute = std::uint8_t;

struct ScreenCell {
    std::uint8_t character;  // a code page 437 glyph; no value is a control code
    Attribute attribute;
    bool operator==(const ScreenCell&) const = default;
};

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int screenCellCount = screenRows * screenColumns;

// The characters that show as nothing: space, 00h and the no-break space FFh.
constexpr bool isBlankCharacter(std::uint8_t character) {
    return character == ' ' || character == 0x00 || character == 0xFF;
}

// The number of cell (row, column), both counted from 1, in row order from 0.
// In long, so that a far-off position stays far off instead of wrapping.
constexpr long cellOffset(long row, long column) { return (row - 1) * screenColumns + (column - 1); }

}  // namespace console
