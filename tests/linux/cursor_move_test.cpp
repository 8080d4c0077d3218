/*
 * Proves that cursor moves are as short as they can be and land where they should. A shortest-path
 * search over the screen gives the least number of bytes from a start to every cell; the encoder's
 * move must have that length, its length function must agree, and an emulated terminal must end on
 * the target. A last test covers a start that is not known.
 */
#include "windows/console/linux/cursor_move.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "terminal_emulator.h"

namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// Two digits are enough, since no row, column or count here exceeds 80.
int digits(int n) { return n >= 10 ? 2 : 1; }
// A CSI with a count, which is left out when it is 1.
int countedLength(int count) { return 2 + (count == 1 ? 0 : digits(count)) + 1; }

// The cheapest bytes from one position to every other, found by searching
// all sequences of the single moves the terminal takes, each at its length.
std::vector<int> cheapestFrom(int fromRow, int fromColumn, const backend::TerminalFacts& facts) {
    // The starting cost is far above any real one, as a direct CUP takes at most 8 bytes, yet
    // small enough that adding a length cannot overflow.
    std::vector<int> cost(rows * columns, 1 << 20);
    const auto costOf = [&cost](int cell) -> int& { return cost[static_cast<std::size_t>(cell)]; };
    using Entry = std::pair<int, int>;  // cost, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // Records a cheaper way to a cell and queues it. A move that leaves the screen is dropped, so
    // no path counts on the terminal stopping the cursor at an edge.
    const auto reach = [&](int cell, int row, int column, int length) {
        if (row < 1 || row > rows || column < 1 || column > columns) return;
        const int next = (row - 1) * columns + column - 1;
        if (costOf(cell) + length < costOf(next)) {
            costOf(next) = costOf(cell) + length;
            queue.push({costOf(next), next});
        }
    };
    const int start = (fromRow - 1) * columns + fromColumn - 1;
    costOf(start) = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        const auto [c, cell] = queue.top();
        queue.pop();
        // The queue cannot lower a cost already in it, so a cell may be queued several times;
        // entries that a cheaper one has overtaken are passed over here.
        if (c > costOf(cell)) continue;
        const int row = cell / columns + 1;
        const int column = cell % columns + 1;
        reach(cell, row, 1, 1);                                           // CR
        reach(cell, row + 1, facts.lineFeedReturns ? 1 : column, 1);     // LF
        reach(cell, row, column - 1, 1);                                 // BS
        reach(cell, row - 1, column, 2);                                 // RI
        // A coordinate of 1 is left out, and the semicolon goes with the column: row 7, column 1
        // costs 4 bytes, row 1, column 20 costs 6, and row 17, column 5 costs 7.
        for (int r = 1; r <= rows; ++r)
            for (int k = 1; k <= columns; ++k)
                reach(cell, r, k, 3 + (r != 1 ? digits(r) : 0) + (k != 1 ? 1 + digits(k) : 0));  // CUP
        // The loop stops at 79, the longest distance across a row. CHA to column 80 is not tried,
        // but in the cases below a relative move right is there whenever CHA is, and costs no more
        // than its 5 bytes.
        for (int n = 1; n < columns; ++n) {
            if (facts.relativeMoves) {
                reach(cell, row, column + n, countedLength(n));
                reach(cell, row, column - n, countedLength(n));
                reach(cell, row + n, column, countedLength(n));
                reach(cell, row - n, column, countedLength(n));
            }
            if (facts.columnAbsolute) reach(cell, row, n, countedLength(n));
            if (facts.rowAbsolute && n <= rows) reach(cell, n, column, countedLength(n));
        }
    }
    return cost;
}

TEST(CursorMove, TheShortestOfAllSequencesAndItArrives) {
    struct Case {
        const char* name;
        bool relativeMoves;
        bool absoluteMoves;  // CHA and VPA
        bool lineFeedReturns;
    };
    const Case cases[] = {
        {"every move", true, true, false},
        {"line feed returns", true, true, true},
        {"no CHA or VPA", true, false, false},
        {"CUP, CR, LF and BS only", false, false, false},
    };
    // Two opposite corners, the left edge of the last row and two places inside, so that every
    // direction and both short and long distances occur.
    const std::array<std::pair<int, int>, 5> starts = {{{1, 1}, {7, 37}, {25, 80}, {12, 40}, {24, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend::TerminalFacts facts = backend::standardFacts();
        facts.relativeMoves = c.relativeMoves;
        facts.columnAbsolute = facts.rowAbsolute = c.absoluteMoves;
        facts.lineFeedReturns = c.lineFeedReturns;
        for (const auto& [fromRow, fromColumn] : starts) {
            // One search serves all 2000 targets of a start.
            const std::vector<int> cheapest = cheapestFrom(fromRow, fromColumn, facts);
            for (int row = 1; row <= rows; ++row) {
                for (int column = 1; column <= columns; ++column) {
                    SCOPED_TRACE(std::to_string(fromRow) + "," + std::to_string(fromColumn) + " to " +
                                 std::to_string(row) + "," + std::to_string(column));
                    std::string move;
                    backend::appendCursorMove(move, fromRow, fromColumn, row, column, facts);
                    const auto target = static_cast<std::size_t>((row - 1) * columns + column - 1);
                    // Only the length is compared, because several sequences can tie for the
                    // shortest. A target equal to the start costs 0, so there the move must be
                    // empty.
                    ASSERT_EQ(static_cast<int>(move.size()), cheapest[target]);
                    ASSERT_EQ(backend::cursorMoveLength(fromRow, fromColumn, row, column, facts),
                              static_cast<int>(move.size()));
                    emulator::Terminal terminal(facts);
                    // The emulator has to begin at the same place, or relative moves would end
                    // elsewhere.
                    terminal.row = fromRow;
                    terminal.column = fromColumn;
                    terminal.feed(move);
                    ASSERT_TRUE(terminal.unknown.empty()) << terminal.unknown.front();
                    ASSERT_EQ(terminal.row, row);
                    ASSERT_EQ(terminal.column, column);
                }
            }
        }
    }
}

TEST(CursorMove, FromAnUnknownPlaceOnlyAnAbsoluteMove) {
    const backend::TerminalFacts facts = backend::standardFacts();
    struct Case {
        int row;
        int column;
        std::string expected;
    };
    const Case cases[] = {{1, 1, "\x1b[H"}, {7, 1, "\x1b[7H"}, {1, 20, "\x1b[;20H"}, {17, 5, "\x1b[17;5H"}};
    for (const Case& c : cases) {
        std::string move;
        // Rows and columns count from 1, so 0, 0 can stand for an unknown place. A relative move
        // would start from a wrong guess, which leaves CUP even where another move might be
        // shorter.
        backend::appendCursorMove(move, 0, 0, c.row, c.column, facts);
        EXPECT_EQ(move, c.expected) << c.row << "," << c.column;
    }
}

}  // namespace
