#pragma once
// A cell's look, the one place that knows the attribute's bits: its colours,
// its blink, the order the colours are numbered in, and what a cell shows.
// Also the window module's colour rule and cell numbering, drawn with these.
#include <cstdint>

#include "windows/console/screen_cell.h"

namespace console {

inline constexpr Attribute brightBit = 0x08;  // of the foreground: colours 8-15
inline constexpr Attribute blinkBit = 0x80;

// 0-15, bright ones from 8 on; each colour in PC order (bit 0 blue, bit 1
// green, bit 2 red).
constexpr int foreground(Attribute attribute) { return attribute & 0x0F; }
// 0-7: a background is never bright.
constexpr int background(Attribute attribute) { return (attribute >> 4) & 0x07; }
constexpr bool isBright(Attribute attribute) { return (attribute & brightBit) != 0; }
// A foreground's colour without its brightness: 0-7.
constexpr int baseColour(int foreground) { return foreground & 0x07; }
constexpr bool blinks(Attribute attribute) { return (attribute & blinkBit) != 0; }

// From a foreground of 0-15 and a background of 0-7.
constexpr Attribute composeAttribute(int foreground, int background, bool blink) {
    return static_cast<Attribute>((blink ? blinkBit : 0) | background << 4 | foreground);
}

// ANSI numbers red 1 and blue 4, the PC the other way round: the swap of
// bits 0 and 2 turns either order into the other.
constexpr int swapColourOrder(int colour) { return (colour & 2) | ((colour & 1) << 2) | ((colour & 4) >> 2); }

// What a viewer shows of a cell: a mark, or a blank on a background that is
// not black. A blank has no mark to colour or blink, so a blinking blank
// shows no more than a steady one.
constexpr bool showsSomething(ScreenCell cell) {
    return !isBlankCharacter(cell.character) || background(cell.attribute) != 0;
}

// (bg AND 7) x 16 + (fg AND 15), plus the blink bit when fg > 15.
Attribute makeAttribute(std::int16_t fg, std::int16_t bg);

// (row - 1) x 80 + (column - 1) in 16-bit arithmetic, unchecked.
std::int16_t cellIndex(std::int16_t row, std::int16_t column);

}  // namespace console
