#pragma once
// The 80-column viewer model: what a PC text-mode viewer shows for an ANSI
// art byte stream, drawn onto a grid 80 columns wide that grows downward as
// far as rowLimit (65,535 rows). Pure: bytes in, cells out; it knows no
// terminal. It is the
// judge of whether a spliced picture still looks as the input did.
//
// What each byte does:
//  - Every cell starts blank: a space in light grey on black (07h). The
//    cursor starts at row 1, column 1, in attribute 07h.
//  - A drawn byte goes at the cursor in the current attribute and the cursor
//    moves one column right. In column 80 the cursor stays, with a wrap
//    pending: the next drawn byte first goes to column 1 of the next row. So
//    a row of exactly 80 columns and then CR LF moves down once, not twice.
//  - CR: column 1. LF: the next row, same column. 1Ah ends the picture.
//  - TAB: the next tab stop (columns 9, 17, ... 73, then 80). BS: one column
//    left, never left of column 1. CR, LF, TAB, BS and every cursor move
//    below cancel a pending wrap. BEL: nothing (a viewer beeps; no cell
//    changes). Every other byte, control bytes and 7Fh included, is drawn as
//    its code page 437 glyph, as a PC viewer shows it.
//  - ESC [ sequences: m (0 back to 07h; 1 bright and 22 normal foreground;
//    5 blink and 25 none; 30-37 and 40-47 in ANSI colour order, red 1 and
//    blue 4, which the PC numbers the other way round; 39 and 49 the default
//    colours; 7 reverse and 27 not), A B C D (by n, default 1; the column
//    stays within 1-80, the row at 1 or more), H and f (row;column,
//    default 1;1, counted from the top of the picture), s and u (save and
//    restore the position), 2J (clear the grid and home), K (erase to column
//    80 in the current attribute; it leaves a pending wrap, as s does). Any
//    other sequence, J and K with other parameters and one with intermediate
//    bytes or private parameters (3Ch-3Fh) included, is skipped whole.
//  - An ESC not followed by '[' is dropped; so is a sequence broken off by a
//    byte that cannot belong to it. That byte is then taken as usual.
//  - Reverse swaps the foreground and background colours; bright stays with
//    the foreground (bit 3) and blink is bit 7.
//  - Bad input cannot run away with the memory: rows stop at rowLimit, where
//    a cursor sent lower stays.
#include <string_view>

#include "art/convention.h"
#include "art/grid.h"
#include "art/viewer_step.h"

namespace art {

// The picture the bytes draw; by the rules of another viewer when asked
// (art/convention.h).
Grid draw(std::string_view bytes, Convention convention = Convention::asDrawn);

// A picture drawn part by part, as its bytes are read: the input need not
// be held whole.
struct Drawing {
    Viewer viewer;
    Grid grid;
};
// Draws the next bytes; once the picture has ended (1Ah), no more.
void drawMore(Drawing& drawing, std::string_view bytes);

}  // namespace art
