#pragma once
// Why the joined lines draw apart from the input after a line: what the
// check tells the user and the fit mends (art/fit.h).

namespace art {

// Why the joined line would have drawn somewhere else, in the input's rows.
struct Misplacement {
    enum class Kind {
        shortRow,            // row stopped at width columns: the next row runs into it
        cursorOnLastColumn,  // row left the cursor on column 80 to draw on: the next row starts there
        blankRows,           // rows row to lastRow vanish
        moveAfterFullRow,    // row begins with a move that keeps it on the full row above
        carriageReturnOnly,  // row ended in CR alone: the next line was drawn over it from column 1
        brokenSequence,      // row ended inside an escape sequence that then takes in the next line
    };
    Kind kind;
    int row;
    int lastRow;  // blankRows: the last blank row; shortRow: the row that runs into it
    int width;    // shortRow
};

}  // namespace art
