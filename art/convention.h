#pragma once
// The rules a viewer draws a picture's bytes by. The picture "as drawn" is
// the BBS meaning of every byte (art/viewer.h); real viewers part from it in
// a few places, all of them about what comes right after a glyph in column
// 80, about ESC[s and ESC[u, and about CR and LF. The model can follow each
// set of rules, so that a stream can be shown to look the same in all of
// them (art/portable.h).
#include <array>
#include <cstdint>

namespace art {

enum class Convention : std::uint8_t {
    // The model: a glyph in column 80 leaves a wrap pending, which the next
    // glyph takes and every cursor move, CR or LF cancels; ESC[s and ESC[u
    // save and restore the position only.
    asDrawn,
    // A VT terminal (xterm): the wrap is pending too, but ESC[u also restores
    // the colours and a pending wrap saved by ESC[s, ESC[K cancels a pending
    // wrap, and ESC[2J leaves the cursor where it was. A control byte inside
    // a sequence is acted on and the sequence read on (tmux too).
    xterm,
    // A VT terminal (tmux): after a glyph in column 80, LF goes to column 1 of
    // the next row and ESC[nD counts from a column 81; ESC[u restores the
    // colours; ESC[2J leaves the cursor where it was.
    tmux,
    // An ANSI.SYS-style viewer (libansilove): a glyph in column 80 moves the
    // cursor to the next row at once, so a full row ended by CR LF leaves a
    // blank row under it; CR is ignored and LF goes to column 1. libansilove
    // also takes ESC[m for no change, moves TAB 8 columns on, runs ESC[nC on
    // past column 80 to the next row, skips ESC[K and draws BS.
    immediateWrap,
};

inline constexpr std::array<Convention, 4> everyConvention = {Convention::asDrawn, Convention::xterm,
                                                               Convention::tmux, Convention::immediateWrap};

}  // namespace art
