#pragma once
// What a byte does to a viewer in ground, outside any sequence: the step
// nearly every byte of a picture takes. It is always inlined, so that a loop
// that follows a stream without a grid drops the effect it does not use, and
// the byte's own step (feed) keeps it in one piece.
#include <algorithm>
#include <cstdint>

#include "art/convention.h"
#include "art/grid.h"
#include "art/viewer_state.h"

namespace art::ground {

constexpr std::uint8_t bel = 0x07;
constexpr std::uint8_t bs = 0x08;
constexpr std::uint8_t tab = 0x09;
constexpr std::uint8_t lf = 0x0A;
constexpr std::uint8_t cr = 0x0D;
constexpr std::uint8_t ctrlZ = 0x1A;
constexpr std::uint8_t esc = 0x1B;
constexpr int tabWidth = 8;

// Every move cancels a pending wrap.
[[gnu::always_inline]] inline void moveTo(Viewer& v, int row, int column) {
    v.cursor.row = std::clamp(row, 1, rowLimit);
    v.cursor.column = std::clamp(column, 1, columns);
    v.cursor.wrapPending = false;
}

// Another column of the same row.
[[gnu::always_inline]] inline void moveToColumn(Viewer& v, int column) {
    v.cursor.column = std::clamp(column, 1, columns);
    v.cursor.wrapPending = false;
}

// The row below, in the same column; the lowest row is as low as it goes.
[[gnu::always_inline]] inline void moveDown(Viewer& v) {
    v.cursor.row = std::min(v.cursor.row + 1, rowLimit);
    v.cursor.wrapPending = false;
}

// Column 1 of the row below.
[[gnu::always_inline]] inline void moveToNextRow(Viewer& v) {
    moveDown(v);
    v.cursor.column = 1;
}

[[gnu::always_inline]] inline Effect drawByte(Viewer& v, std::uint8_t byte) {
    Cursor& c = v.cursor;
    if (c.wrapPending) moveToNextRow(v);
    const Effect put{Effect::Kind::put, c.row, c.column, {byte, attributeOf(v.pen)}};
    if (c.column < columns) ++c.column;
    else if (v.convention == Convention::immediateWrap) moveToNextRow(v);
    else c.wrapPending = true;
    return put;
}

[[gnu::always_inline]] inline Effect groundByte(Viewer& v, std::uint8_t byte) {
    Cursor& c = v.cursor;
    switch (byte) {
        case ctrlZ: v.ended = true; return {};
        case esc: v.parse = Parse::escape; return {};
        case cr:
            if (v.convention != Convention::immediateWrap) moveToColumn(v, 1);
            return {};
        case lf: {
            const bool toFirstColumn = v.convention == Convention::immediateWrap ||
                                       (v.convention == Convention::tmux && c.wrapPending);
            moveDown(v);
            if (toFirstColumn) c.column = 1;
            return {};
        }
        case tab:
            // libansilove moves a tab's width on, not to the next stop.
            if (v.convention == Convention::immediateWrap) moveToColumn(v, c.column + tabWidth);
            else moveToColumn(v, (c.column - 1) / tabWidth * tabWidth + tabWidth + 1);
            return {};
        case bs:
            if (v.convention == Convention::immediateWrap) return drawByte(v, byte);  // libansilove draws it
            moveToColumn(v, c.column - 1);
            return {};
        case bel: return {};
        default: return drawByte(v, byte);
    }
}

}  // namespace art::ground
