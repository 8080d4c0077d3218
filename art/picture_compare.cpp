#include "art/picture_compare.h"

#include <algorithm>
#include <limits>

namespace art {
namespace {

// A cursor moved up this far, or back to a place saved this far up, still
// finds its rows; a row further above the cursor is taken as final.
constexpr int rowsKept = 64;

struct Stream {
    const PictureParts& parts;
    Drawing drawing;
    std::size_t next = 0;
    bool done = false;

    void step() { done = !parts.draw(drawing, next++) || drawing.viewer.ended; }
    // Nothing to come can change a row down to this one: the cursor stands
    // below it and will go no higher.
    bool steadyBelow(int row) const {
        return done || (next >= parts.steadyFrom && drawing.viewer.cursor.row > row);
    }
    // The rows above this one are taken as final: past the last rise, every
    // row the cursor has left.
    int finalAbove() const {
        if (done) return std::numeric_limits<int>::max();
        return drawing.viewer.cursor.row - (next >= parts.steadyFrom ? 0 : rowsKept);
    }
};

// The first of rows first to last that differs, or 0.
int differentRow(const Grid& a, const Grid& b, int first, int last) {
    for (int row = first; row <= last; ++row)
        if (!sameRow(a, b, row)) return row;
    return 0;
}

Grid drawnWhole(const PictureParts& parts) {
    Drawing drawing;
    for (std::size_t part = 0; parts.draw(drawing, part) && !drawing.viewer.ended; ++part) {
    }
    return std::move(drawing.grid);
}

// The lowest row both streams have left for good, when it lies below
// compared and is not the end of both; 0 otherwise.
int newlyFinal(const Stream& one, const Stream& other, int compared) {
    const int last = std::min(one.finalAbove(), other.finalAbove()) - 1;
    return last <= compared || last == std::numeric_limits<int>::max() - 1 ? 0 : last;
}

int wholeFirstDifferentRow(const PictureParts& a, const PictureParts& b) {
    const Grid first = drawnWhole(a);
    const Grid second = drawnWhole(b);
    return differentRow(first, second, 1, std::max(first.rows(), second.rows()));
}

}  // namespace

int firstDifferentRow(const PictureParts& a, const PictureParts& b, const DrawnAlike& alike) {
    Stream one{a, {}};
    Stream other{b, {}};
    int compared = 0;  // rows down to this one are compared and given up
    // The parts both draw alike are drawn once. The other stream stands
    // where they end from the start, so no row it may still reach is given
    // up (where it does reach one, the grid is overrun as ever); once they
    // are drawn it takes the drawing, rows given up and overrun as they are.
    if (alike.parts > 0) {
        other.drawing.viewer = alike.second;
        other.next = alike.parts;
        other.done = alike.second.ended;
        while (one.next < alike.parts && !one.done) {
            one.step();
            if (const int last = newlyFinal(one, other, compared); last != 0) {
                one.drawing.grid.forgetRowsAbove(last + 1);
                compared = last;
            }
        }
        other.drawing.grid = one.drawing.grid;
    }
    int found = 0;
    while (!one.done || !other.done) {
        // The stream that stands higher goes on, so neither runs far ahead
        // and the rows of one wait only briefly for the other's.
        Stream& behind = !one.done && (other.done || one.finalAbove() <= other.finalAbove()) ? one : other;
        behind.step();
        if (one.drawing.grid.overrun() || other.drawing.grid.overrun()) return wholeFirstDifferentRow(a, b);
        if (found != 0 && one.steadyBelow(compared) && other.steadyBelow(compared)) return found;
        const int last = newlyFinal(one, other, compared);
        if (last == 0) continue;
        // Once rows differ, only a return to given-up rows can change the
        // answer: the cells are not needed to see one.
        if (found == 0) {
            found = differentRow(one.drawing.grid, other.drawing.grid, compared + 1, last);
            if (found != 0) {
                one.drawing.grid.stopKeeping();
                other.drawing.grid.stopKeeping();
            }
        }
        one.drawing.grid.forgetRowsAbove(last + 1);
        other.drawing.grid.forgetRowsAbove(last + 1);
        compared = last;
    }
    if (found != 0) return found;
    const int lowest = std::max(one.drawing.grid.rows(), other.drawing.grid.rows());
    return differentRow(one.drawing.grid, other.drawing.grid, compared + 1, lowest);
}

}  // namespace art
