#include "windows/console/linux/cursor_move.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "windows/console/linux/escape.h"

namespace backend {
namespace {

// One candidate move, built in place; no move is longer than this.
struct Move {
    char bytes[48];
    int length = 0;

    Move& add(std::string_view text) {
        text.copy(bytes + length, text.size());
        length += static_cast<int>(text.size());
        return *this;
    }
    Move& repeat(std::string_view text, int count) {
        for (int i = 0; i < count; ++i) add(text);
        return *this;
    }
    Move& number(int value) {
        length = static_cast<int>(std::to_chars(bytes + length, bytes + sizeof bytes, value).ptr - bytes);
        return *this;
    }
    // CSI with a count, left out when it is the default of 1.
    Move& counted(int count, char final) {
        add(CSI);
        if (count != 1) number(count);
        bytes[length++] = final;
        return *this;
    }
    Move& then(const Move& next) { return add(std::string_view(next.bytes, static_cast<std::size_t>(next.length))); }
};

// No move is longer than an absolute one, at most 8 bytes, so a repeated move
// is worth trying up to that many times.
constexpr int repeatLimit = 8;
// Reverse index: one row up, never at the top here, so it never scrolls.
constexpr std::string_view reverseIndex = "\x1bM";

Move absolute(int row, int column) {
    Move m;
    m.add(CSI);
    if (row != 1) m.number(row);
    if (column != 1) m.add(";").number(column);
    return m.add("H");
}

// Of two moves of the same length the first found stays.
void keepShorter(Move& best, const Move& candidate) {
    if (candidate.length < best.length) best = candidate;
}

void keepShorter(std::optional<Move>& best, const Move& candidate) {
    if (!best || candidate.length < best->length) best = candidate;
}

// Within a row; none when the terminal has no move that gets there.
std::optional<Move> horizontal(int from, int to, const TerminalFacts& facts) {
    if (from == to) return Move{};
    std::optional<Move> best;
    if (to == 1) keepShorter(best, Move{}.add("\r"));
    if (to < from && from - to <= repeatLimit) keepShorter(best, Move{}.repeat("\b", from - to));
    if (facts.relativeMoves) {
        keepShorter(best, Move{}.counted(to > from ? to - from : from - to, to > from ? 'C' : 'D'));
        if (to > 1) keepShorter(best, Move{}.add("\r").counted(to - 1, 'C'));
    }
    if (facts.columnAbsolute) keepShorter(best, Move{}.counted(to, 'G'));
    return best;
}

// A move between rows and the column it lands on.
struct Vertical {
    Move move;
    int landed;
};

// The ways between two rows, in the order they are tried.
struct VerticalWays {
    std::array<Vertical, 4> ways;
    int count = 0;

    void add(const Move& move, int landed) { ways[static_cast<std::size_t>(count++)] = {move, landed}; }
};

// A line feed that also returns lands in column 1; one that does not keeps
// the column, and CR first lands in column 1 as well.
void addWaysDown(VerticalWays& ways, int down, int fromColumn, const TerminalFacts& facts) {
    if (down <= repeatLimit) {
        ways.add(Move{}.repeat("\n", down), facts.lineFeedReturns ? 1 : fromColumn);
        if (!facts.lineFeedReturns) ways.add(Move{}.add("\r").repeat("\n", down), 1);
    }
    if (facts.relativeMoves) ways.add(Move{}.counted(down, 'B'), fromColumn);
}

void addWaysUp(VerticalWays& ways, int up, int fromColumn, const TerminalFacts& facts) {
    if (up <= repeatLimit) ways.add(Move{}.repeat(reverseIndex, up), fromColumn);
    if (facts.relativeMoves) ways.add(Move{}.counted(up, 'A'), fromColumn);
}

VerticalWays verticalWays(int fromRow, int fromColumn, int row, const TerminalFacts& facts) {
    VerticalWays ways;
    const int down = row - fromRow;
    if (down == 0) {
        ways.add(Move{}, fromColumn);
        return ways;
    }
    if (down > 0) addWaysDown(ways, down, fromColumn, facts);
    else addWaysUp(ways, -down, fromColumn, facts);
    if (facts.rowAbsolute) ways.add(Move{}.counted(row, 'd'), fromColumn);
    return ways;
}

// Between rows, then within the row reached: each vertical move lands on a
// column of its own, the one it started from or column 1.
Move relative(int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts) {
    Move best = absolute(row, column);
    const VerticalWays ways = verticalWays(fromRow, fromColumn, row, facts);
    for (int i = 0; i < ways.count; ++i) {
        const Vertical& vertical = ways.ways[static_cast<std::size_t>(i)];
        const std::optional<Move> rest = horizontal(vertical.landed, column, facts);
        if (!rest) continue;
        Move m = vertical.move;
        keepShorter(best, m.then(*rest));
    }
    return best;
}

Move shortest(int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts) {
    if (fromRow == row && fromColumn == column) return {};
    if (fromRow == 0 || fromColumn == 0) return absolute(row, column);
    return relative(fromRow, fromColumn, row, column, facts);
}

}  // namespace

void appendCursorMove(std::string& out, int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts) {
    const Move m = shortest(fromRow, fromColumn, row, column, facts);
    out.append(m.bytes, static_cast<std::size_t>(m.length));
}

int cursorMoveLength(int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts) {
    return shortest(fromRow, fromColumn, row, column, facts).length;
}

}  // namespace backend
