/*
 * Keeps a picture's drawn cells in a store of blocks, reached through pages of 64 row spans that
 * say where each row's cells lie. Drawing finds or makes a row's span and places or widens its
 * cells; reading goes through the span and gives blanks outside it. used_ counts the store taken
 * up and held_ the cells the rows still own, so their gap is waste, and a large gap gets the rows
 * packed together. That packing moves cells, so a cell pointer must not be kept across a draw.
 */
#include "art/grid.h"

#include <algorithm>
#include <array>
#include <utility>

namespace art {
// The cached row stays unset here, since its pointer would lead into the other grid's pages.
Grid::Grid(const Grid& other)
    : lastRow_(other.lastRow_),
      firstKept_(other.firstKept_),
      overrun_(other.overrun_),
      keeping_(other.keeping_) {
    pages_.resize(other.pages_.size());
    for (std::size_t page = 0; page < pages_.size(); ++page)
        if (other.pages_[page]) pages_[page] = std::make_unique<Page>(*other.pages_[page]);
    // The copied spans still hold the other grid's offsets; packing copies the cells over and
    // rewrites the offsets, counting used_ and held_ up from 0.
    packRows(other.blocks_);
}

Grid& Grid::operator=(const Grid& other) {
    if (this != &other) *this = Grid(other);
    return *this;
}

const Grid::Span* Grid::spanOf(int row) const {
    if (row < 1 || row > lastRow_) return nullptr;
    const auto page = static_cast<std::size_t>((row - 1) / pageRows);
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    const Span& span = (*pages_[page])[static_cast<std::size_t>((row - 1) % pageRows)];
    return span.length == 0 ? nullptr : &span;
}

Grid::Span* Grid::spanOf(int row) { return const_cast<Span*>(std::as_const(*this).spanOf(row)); }

Grid::Span& Grid::makeSpan(int row) {
    const auto page = static_cast<std::size_t>((row - 1) / pageRows);
    // Growing the list moves the page pointers, not the pages, so spans already referred to stay
    // where they are. Row 65 is entry 0 of page 1.
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    lastRow_ = std::max(lastRow_, row);
    cachedRow_ = row;
    cachedSpan_ = &(*pages_[page])[static_cast<std::size_t>((row - 1) % pageRows)];
    return *cachedSpan_;
}

// Room for length cells in one block, at the end of the store.
std::uint32_t Grid::allocate(int length) {
    const auto cells = static_cast<std::uint32_t>(length);
    // With used_ at 16380, 10 cells would straddle the block, so the last 4 are skipped and the
    // row starts at 16384. The second test catches an empty or exactly full store, where the
    // remainder is 0 and the first test sees room.
    if (used_ % blockCells + cells > blockCells || used_ == blocks_.size() * blockCells) {
        used_ = static_cast<std::uint32_t>(blocks_.size()) * blockCells;
        blocks_.push_back(std::make_unique<console::ScreenCell[]>(blockCells));
    }
    const std::uint32_t offset = used_;
    used_ += cells;
    std::fill_n(store(offset), length, blankCell);
    held_ += cells;
    return offset;
}

// A row drawn on beyond its cells: drawn left to right, its cells are the
// last of the store and grow where they are; otherwise they move to the end.
void Grid::widen(Span& span, int column) {
    // first counts from 0 and end is one past the last cell. Columns 5 to 7 (first 4, length 3)
    // widened to column 10 give 4 and 10: six cells, with 8 and 9 blank.
    const int first = std::min<int>(span.first, column - 1);
    const int end = std::max<int>(span.first + span.length, column);
    const bool last = span.offset + span.length == used_;
    if (last && first == span.first && span.offset % blockCells + static_cast<std::uint32_t>(end - first) <= blockCells) {
        const auto more = static_cast<std::uint32_t>(end - first - span.length);
        std::fill_n(store(used_), more, blankCell);
        used_ += more;
        held_ += more;
        span.length = static_cast<std::uint8_t>(end - first);
        return;
    }
    const std::uint32_t offset = allocate(end - first);
    std::copy_n(store(span.offset), span.length, store(offset) + (span.first - first));
    // allocate() has counted the whole new length, so the old cells come off here, before span is
    // overwritten.
    held_ -= span.length;
    span = {offset, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(end - first)};
    // Rows that moved left their old cells behind; once those outnumber the
    // rest, the rows are copied together again.
    if (used_ > 2 * held_ + blockCells) compact();
}

void Grid::compact() {
    // The old blocks have to outlive the packing, which reads from them; both counters restart
    // because allocate() counts every row again.
    Blocks old;
    old.swap(blocks_);
    used_ = 0;
    held_ = 0;
    packRows(old);
}

void Grid::packRows(const Blocks& from) {
    for (const std::unique_ptr<Page>& page : pages_) {
        if (!page) continue;
        for (Span& span : *page) {
            if (span.length == 0) continue;
            const std::uint32_t offset = allocate(span.length);
            std::copy_n(from[span.offset / blockCells].get() + span.offset % blockCells, span.length, store(offset));
            span.offset = offset;
        }
    }
}

console::ScreenCell& Grid::cellElsewhere(int row, int column) {
    if (row < firstKept_) overrun_ = true;
    Span& span = row == cachedRow_ ? *cachedSpan_ : makeSpan(row);
    const int index = column - 1 - span.first;
    if (span.length == 0) {
        span = {allocate(1), static_cast<std::uint8_t>(column - 1), 1};
        return *store(span.offset);
    }
    if (index >= 0 && index < span.length) return store(span.offset)[index];
    widen(span, column);
    // Worked out afresh, as widening can change both first and offset: drawing column 2 on a row
    // with first 4 turns an index of -3 into 0.
    return store(span.offset)[column - 1 - span.first];
}

console::ScreenCell Grid::at(int row, int column) const {
    const Span* span = spanOf(row);
    if (span == nullptr || column - 1 < span->first || column - 1 >= span->first + span->length) return blankCell;
    return store(span->offset)[column - 1 - span->first];
}

void Grid::copyRow(int row, console::ScreenCell* out) const {
    std::fill_n(out, columns, blankCell);
    if (const Span* span = spanOf(row)) std::copy_n(store(span->offset), span->length, out + span->first);
}

bool Grid::drawnOn(int row) const { return spanOf(row) != nullptr; }

// Assigning a fresh grid resets the pages, blocks, counters and cached row together; what was
// given up is put back, so a later draw there still sets overrun_.
void Grid::dropCells(bool keeping) {
    const int firstKept = firstKept_;
    const bool overrun = overrun_;
    *this = Grid{};
    firstKept_ = firstKept;
    overrun_ = overrun;
    keeping_ = keeping;
}

void Grid::clear() {
    // Rows given up were not final after all.
    overrun_ = overrun_ || firstKept_ > 1;
    dropCells(keeping_);
}

void Grid::stopKeeping() { dropCells(false); }

void Grid::forgetRowsAbove(int row) {
    for (; firstKept_ < row; ++firstKept_) {
        if (Span* span = spanOf(firstKept_)) {
            held_ -= span->length;
            span->length = 0;
        }
        // A page whose rows are all given up goes.
        const auto page = static_cast<std::size_t>((firstKept_ - 1) / pageRows);
        // Row 64 is the last of page 0, so the page is freed when the loop gets there.
        if (firstKept_ % pageRows == 0 && page < pages_.size()) pages_[page].reset();
    }
    // The cached span may lie in a page just freed; 0 matches no row, so the next draw looks its
    // span up again.
    if (cachedRow_ < firstKept_) cachedRow_ = 0;
    if (used_ > 2 * held_ + blockCells) compact();
}

bool sameRow(const Grid& a, const Grid& b, int row) {
    const Grid::Span* one = a.spanOf(row);
    const Grid::Span* other = b.spanOf(row);
    if (one == nullptr && other == nullptr) return true;
    // Cells drawn on the same columns compare as they are held.
    if (one != nullptr && other != nullptr && one->first == other->first && one->length == other->length)
        return std::equal(a.store(one->offset), a.store(one->offset) + one->length, b.store(other->offset));
    // Otherwise the blanks around them count too.
    std::array<console::ScreenCell, columns> cells{};
    std::array<console::ScreenCell, columns> otherCells{};
    // A row drawn with nothing but blank cells thus equals one that was not drawn on.
    a.copyRow(row, cells.data());
    b.copyRow(row, otherCells.data());
    return cells == otherCells;
}

bool displaySame(const Grid& a, const Grid& b) {
    // Going to the lower of the two last rows makes the extra rows of the taller grid count unless
    // they are blank.
    const int rows = std::max(a.rows(), b.rows());
    for (int row = 1; row <= rows; ++row)
        if (!sameRow(a, b, row)) return false;
    return true;
}

}  // namespace art
