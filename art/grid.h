#pragma once
// A picture as a viewer shows it: 80 columns and as many rows as were drawn,
// every cell a code page 437 glyph and its attribute.
//
// Only what was drawn is kept: a row holds the cells from the first to the
// last column drawn on it, and a row nothing was drawn on holds nothing, so
// a picture takes memory in proportion to what its bytes draw, not to how
// far down its cursor moves reach.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "windows/console/screen_cell.h"

namespace art {

inline constexpr int columns = console::screenColumns;
inline constexpr int rowLimit = 65535;
inline constexpr console::Attribute blankAttribute = 0x07;
inline constexpr console::ScreenCell blankCell{' ', blankAttribute};

class Grid {
public:
    Grid() = default;
    Grid(Grid&&) = default;
    Grid& operator=(Grid&&) = default;
    // A copy holds the rows' cells packed, and what was given up stays so.
    Grid(const Grid& other);
    Grid& operator=(const Grid& other);
    ~Grid() = default;

    // The lowest row drawn on since the grid was last cleared; 0 for none.
    int rows() const { return lastRow_; }
    // The cell at row, column (both from 1); blank wherever nothing was drawn.
    console::ScreenCell at(int row, int column) const;
    // Row's 80 cells into out, blank wherever nothing was drawn.
    void copyRow(int row, console::ScreenCell* out) const;
    // Whether anything was drawn on row since the last clear.
    bool drawnOn(int row) const;

    // The cell at row (1 to rowLimit), column (1 to 80), to draw on: blank
    // until drawn. Valid until the next call. A cell of the row drawn on
    // last, or the next one of a row drawn left to right, is found here;
    // any other out of line.
    console::ScreenCell& cell(int row, int column) {
        if (!keeping_) return discarded(row)[0];
        if (row == cachedRow_) {
            Span& span = *cachedSpan_;
            const int index = column - 1 - span.first;
            if (index >= 0 && index < span.length) return store(span.offset)[index];
            if (index == span.length && span.offset + span.length == used_ && used_ % blockCells != 0) {
                console::ScreenCell& added = *store(used_);
                added = blankCell;
                ++used_;
                ++held_;
                ++span.length;
                return added;
            }
        }
        return cellElsewhere(row, column);
    }
    // Cells column to column + count - 1 of row, side by side, to draw on:
    // as cell() gives them, all at once.
    console::ScreenCell* cells(int row, int column, int count) {
        if (!keeping_) return discarded(row);
        if (count == 1) return &cell(row, column);
        // Left to right, so that the row grows where it is.
        cell(row, column);
        cell(row, column + count - 1);
        return &cell(row, column);
    }
    // Every cell blank again.
    void clear();

    // Rows above row are given up: whoever follows the picture has taken
    // them as final. Drawing there later, or clearing the grid, leaves the
    // grid overrun: the rows given up were not final after all.
    void forgetRowsAbove(int row);
    bool overrun() const { return overrun_; }
    // From now on what is drawn is not kept, and the grid holds no cells:
    // only whether a draw falls on a row given up, or a clear comes, is
    // still told by overrun. For one who has the answer the cells would
    // give, and needs to know only whether it still stands.
    void stopKeeping();

    // It compares the rows' cells where each grid holds them.
    friend bool sameRow(const Grid& a, const Grid& b, int row);

    // The cells the grid has taken up: the rows' cells, blanks between drawn
    // columns included, and those left behind by rows that moved. What the
    // grid costs, for the tests.
    std::size_t cellsHeld() const { return used_; }

private:
    // A row's cells: columns first + 1 to first + length, at offset in the store.
    struct Span {
        std::uint32_t offset = 0;
        std::uint8_t first = 0;
        std::uint8_t length = 0;  // 0: nothing drawn on the row
    };
    static constexpr int pageRows = 64;
    // The store grows a block at a time, so it is never copied to grow and a
    // row never straddles two blocks.
    static constexpr std::uint32_t blockCells = 16384;

    console::ScreenCell& cellElsewhere(int row, int column);
    // Where a grid that keeps nothing lets cells be drawn.
    console::ScreenCell* discarded(int row) {
        if (row < firstKept_) overrun_ = true;
        return discard_.data();
    }
    const Span* spanOf(int row) const;
    Span* spanOf(int row);
    Span& makeSpan(int row);
    console::ScreenCell* store(std::uint32_t offset) const {
        return blocks_[offset / blockCells].get() + offset % blockCells;
    }
    std::uint32_t allocate(int length);
    void widen(Span& span, int column);
    using Blocks = std::vector<std::unique_ptr<console::ScreenCell[]>>;
    void compact();
    // Each row's cells, from where the spans say they are in from, packed
    // at the end of the store.
    void packRows(const Blocks& from);
    // No cells any more; the rows given up and the overrun stay as they are.
    void dropCells(bool keeping);

    using Page = std::array<Span, pageRows>;
    std::vector<std::unique_ptr<Page>> pages_;  // each page of rows, null where none was drawn on
    Blocks blocks_;
    std::uint32_t used_ = 0;  // cells handed out, across the blocks (blocks skipped at a row's end count too)
    std::size_t held_ = 0;    // cells the rows hold now
    int lastRow_ = 0;
    int firstKept_ = 1;  // rows above were given up
    // The row drawn on last and its cells' place: most draws go on there.
    int cachedRow_ = 0;
    Span* cachedSpan_ = nullptr;
    bool overrun_ = false;
    bool keeping_ = true;
    std::array<console::ScreenCell, columns> discard_{};
};

// Whether row shows alike in both grids, cell by cell.
bool sameRow(const Grid& a, const Grid& b, int row);

// Equal cell by cell, character and attribute; blank rows at the bottom do
// not count, so a picture and the same picture followed by line ends match.
bool displaySame(const Grid& a, const Grid& b);

}  // namespace art
