/*
 * Turns the two viewer states kept after a line end into a cause, the first test that holds
 * deciding.
 */
#include "art/join_watch.h"

namespace art {

Misplacement causeOf(const Candidate& candidate) {
    using Kind = Misplacement::Kind;
    const Cursor& at = candidate.from.cursor;
    const int target = candidate.to.cursor.row;
    if (candidate.from.parse != Parse::ground) return {Kind::brokenSequence, at.row, at.row, 0};
    if (at.row == target) return {Kind::carriageReturnOnly, at.row, at.row, 0};
    // From row 5, target 6 is a move after a full row; target 8 leaves rows 6 to 7 blank.
    if (at.wrapPending) {
        if (target == at.row + 1) return {Kind::moveAfterFullRow, target, at.row, 0};
        return {Kind::blankRows, at.row + 1, target - 1, 0};
    }
    if (at.column == 1) return {Kind::blankRows, at.row, target - 1, 0};
    if (at.column == columns) return {Kind::cursorOnLastColumn, at.row, target, 0};
    // A cursor in column 31 gives width 30.
    return {Kind::shortRow, at.row, target, at.column - 1};
}

}  // namespace art
