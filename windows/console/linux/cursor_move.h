#pragma once
// The shortest way to move the terminal's cursor, among the moves the
// terminal takes.
#include <string>

#include "windows/console/linux/terminal_facts.h"

namespace backend {

// Appends the shortest bytes that take the cursor from (fromRow, fromColumn)
// to (row, column); a from position of 0 is unknown and needs an absolute
// move. Nothing when the cursor is there already.
void appendCursorMove(std::string& out, int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts);

// The length of that move, without making it.
int cursorMoveLength(int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts);

}  // namespace backend
