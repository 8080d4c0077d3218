#include "windows/console/linux/cursor_move.h"

#include <charconv>
#include <string_view>

namespace backend {
namespace {

// One candidate move, built in place; no move is longer than this.
struct Move {
    char bytes[48];
    int length = 0;

    void add(std::string_view text) {
        text.copy(bytes + length, text.size());
        length += static_cast<int>(text.size());
    }
    void repeat(char c, int count) {
        for (int i = 0; i < count; ++i) bytes[length++] = c;
    }
    void number(int value) { length = static_cast<int>(std::to_chars(bytes + length, bytes + sizeof bytes, value).ptr - bytes); }
    // CSI with a count, left out when it is the default of 1.
    void counted(int count, char final) {
        add("\x1b[");
        if (count != 1) number(count);
        bytes[length++] = final;
    }
    void then(const Move& next) {
        std::string_view(next.bytes, static_cast<std::size_t>(next.length)).copy(bytes + length, static_cast<std::size_t>(next.length));
        length += next.length;
    }
};

// No move is longer than an absolute one, at most 8 bytes, so a repeated move
// is worth trying up to that many times.
constexpr int repeatLimit = 8;

Move absolute(int row, int column) {
    Move m;
    m.add("\x1b[");
    if (row != 1) m.number(row);
    if (column != 1) {
        m.add(";");
        m.number(column);
    }
    m.add("H");
    return m;
}

void keepShorter(Move& best, const Move& candidate) {
    if (candidate.length < best.length) best = candidate;
}

// Within a row.
Move horizontal(int from, int to, const TerminalFacts& facts) {
    Move best;
    if (from == to) return best;
    best.length = 1 << 20;
    Move m;
    if (to == 1) {
        m.add("\r");
        keepShorter(best, m);
    }
    if (to < from && from - to <= repeatLimit) {
        m = {};
        m.repeat('\b', from - to);
        keepShorter(best, m);
    }
    if (facts.relativeMoves) {
        m = {};
        m.counted(to > from ? to - from : from - to, to > from ? 'C' : 'D');
        keepShorter(best, m);
        if (to > 1) {
            m = {};
            m.add("\r");
            m.counted(to - 1, 'C');
            keepShorter(best, m);
        }
    }
    if (facts.columnAbsolute) {
        m = {};
        m.counted(to, 'G');
        keepShorter(best, m);
    }
    return best;
}

// Between rows, then within the row reached: each vertical move lands on a
// column of its own, the one it started from or column 1.
Move relative(int fromRow, int fromColumn, int row, int column, const TerminalFacts& facts) {
    Move best = absolute(row, column);
    const int down = row - fromRow;
    const auto consider = [&](const Move& vertical, int landed) {
        Move m = vertical;
        const Move rest = horizontal(landed, column, facts);
        if (rest.length > static_cast<int>(sizeof m.bytes) / 2) return;
        m.then(rest);
        keepShorter(best, m);
    };
    Move v;
    if (down == 0) consider(v, fromColumn);
    if (down > 0) {
        // A line feed that also returns lands in column 1; one that does not
        // keeps the column, and CR first lands in column 1 as well.
        if (down <= repeatLimit) {
            v.repeat('\n', down);
            consider(v, facts.lineFeedReturns ? 1 : fromColumn);
            if (!facts.lineFeedReturns) {
                v = {};
                v.add("\r");
                v.repeat('\n', down);
                consider(v, 1);
            }
        }
        if (facts.relativeMoves) {
            v = {};
            v.counted(down, 'B');
            consider(v, fromColumn);
        }
    }
    if (down < 0) {
        if (-down <= repeatLimit) {
            // Reverse index: one row up, never at the top here, so it never scrolls.
            v = {};
            for (int i = 0; i < -down; ++i) v.add("\x1bM");
            consider(v, fromColumn);
        }
        if (facts.relativeMoves) {
            v = {};
            v.counted(-down, 'A');
            consider(v, fromColumn);
        }
    }
    if (down != 0 && facts.rowAbsolute) {
        v = {};
        v.counted(row, 'd');
        consider(v, fromColumn);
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
