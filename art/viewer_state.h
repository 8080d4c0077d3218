#pragma once
// A viewer's state between two bytes, and what one byte does to the grid:
// the model's terms, shared by its steps (art/ground_step.h,
// art/viewer_step.h).
#include <array>
#include <cstdint>

#include "art/convention.h"
#include "art/grid.h"
#include "windows/console/attributes.h"

namespace art {

// The SGR state; colours in PC order (bit 0 blue, bit 1 green, bit 2 red).
struct Pen {
    int foreground = 7;
    int background = 0;
    bool bright = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Cursor {
    int row = 1;
    int column = 1;
    bool wrapPending = false;
    bool operator==(const Cursor&) const = default;
};

enum class Parse : std::uint8_t { ground, escape, sequence };

inline constexpr int parameterLimit = 32;

struct Viewer {
    Convention convention = Convention::asDrawn;
    Cursor cursor;
    int savedRow = 1;
    int savedColumn = 1;
    Pen pen;
    // What a terminal's ESC[s keeps besides the position (xterm, tmux).
    Pen savedPen;
    bool savedWrap = false;
    Parse parse = Parse::ground;
    // The sequence being read; cleared once it ends, so that two viewers in
    // the same state compare equal.
    std::array<int, parameterLimit> parameters{};
    int parameterCount = 0;
    bool skipped = false;  // intermediates or private parameters: not one of ours
    bool ended = false;    // a 1Ah was met
    bool operator==(const Viewer&) const = default;
};

// What one byte does to the grid. A save changes none, but carries the
// position so that two streams that save different places differ.
struct Effect {
    enum class Kind : std::uint8_t { none, put, erase, clear, save };
    Kind kind = Kind::none;
    int row = 0;
    int column = 0;         // put: the cell; erase: the first cell, up to 80
    console::ScreenCell cell{};
    bool operator==(const Effect&) const = default;
};

// The attribute the pen draws in.
constexpr console::Attribute attributeOf(const Pen& pen) {
    const int foreground = pen.reverse ? pen.background : pen.foreground;
    const int background = pen.reverse ? pen.foreground : pen.background;
    return console::composeAttribute(foreground | (pen.bright ? console::brightBit : 0), background, pen.blink);
}

}  // namespace art
