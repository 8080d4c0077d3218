#pragma once
// A portable stream: bytes that draw the same picture by every viewer's
// rules (art/convention.h) as they draw in the model. The fit writes one,
// and the PNG preview hands one to libansilove.
//
// The rewrite keeps every byte whose meaning all viewers share, in its
// place, so that a picture drawn in steps is still drawn in those steps; it
// changes only these:
//  - A control right after a glyph in column 80 (CR, LF, TAB, BS, a cursor
//    move, ESC[s, ESC[K): first the cursor leaves column 80 in a way all
//    agree on. The first cell of the next row is drawn again as it is, which
//    puts every viewer in column 2 of that row, and ESC[A ESC[78C take it
//    back to column 80 with no wrap to come. After ESC[s, which leaves the
//    wrap to come in the model, the cell in column 80 is drawn again.
//    Glyphs, SGR, ESC[H and ESC[u need nothing there.
//  - ESC[K: the blanks it leaves, drawn up to column 80 and then back
//    (libansilove skips it).
//  - CR and LF: as they are in column 1; elsewhere ESC[nD to column 1
//    before them (libansilove ignores CR) and, after LF, ESC[nC back (viewers
//    that wrap at once take LF to column 1). TAB: ESC[nC to the tab stop.
//    BS: ESC[1D.
//  - A cursor move that would run past column 80 or above row 1, or a
//    position beyond them: the move that stops there.
//  - ESC[u: terminals restore the colours of the ESC[s, so where those
//    differ the current colours are sent again after it.
//  - ESC[2J: ESC[H after it, since terminals leave the cursor.
//  - ESC[2J in a background colour: the colours of a blank first, since
//    xterm clears in the background colour.
//  - SGR with a parameter the model ignores, with none at all (libansilove
//    takes ESC[m for no change), or with reverse video before or after it:
//    one sequence that sets the colours as displayed.
//  - A sequence the model skips, and an ESC or a sequence broken off: left
//    out, since terminals would act on them.
//  - After 1Ah, the end of the picture, every byte is kept as it is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "art/grid.h"
#include "art/row_edges.h"
#include "art/viewer_step.h"

namespace art {

// The rewrite as it goes: the model of what was written, as drawn, and the
// cells of its picture that are drawn again.
struct PortableWriter {
    Viewer viewer;
    RowEdges edges;
    console::Attribute savedColours = blankAttribute;  // what a terminal's ESC[u restores
    // Where the sequence being read began in the writes: it stays there if
    // it is kept, and is taken out if it is rewritten.
    std::size_t sequenceWrite = 0;
    std::size_t sequenceOffset = 0;
};

// Appends the portable form of bytes to writes.back(), which must exist; a
// sequence cut between two writes stays cut where it is kept whole.
void writePortable(PortableWriter& writer, std::string_view bytes, std::vector<std::string>& writes);
// The stream ends here: a sequence still open is left out.
void endPortable(PortableWriter& writer, std::vector<std::string>& writes);
// Hands the writes before the last to out, in order, and drops them, except
// those an open sequence began in or runs through: its bytes may still be
// taken out.
void handOutFinished(PortableWriter& writer, std::vector<std::string>& writes,
                     const std::function<void(std::string_view)>& out);

// The portable form of a whole stream.
std::string portableForm(std::string_view bytes);

// The picture as a portable stream of its own: each row that shows anything
// placed with ESC[row;1H and written up to its last cell that is not blank,
// the colours set where they change. Empty for a blank grid.
std::string portableDrawing(const Grid& grid);

// One sequence that sets every part of the colours, so it is right whatever
// came before.
std::string selectPen(const Pen& pen);

}  // namespace art
