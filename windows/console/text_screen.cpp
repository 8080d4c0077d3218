#include "windows/console/text_screen.h"

#include <algorithm>

#include "windows/console/attributes.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"
#include "windows/console/rounding.h"
#include "windows/console/tick.h"

namespace console {
namespace {

constexpr Attribute startAttribute = 7;
constexpr int lastScrollRow = 24;

TextScreen screen;

void blankCells(int from, int count) {
    std::fill_n(screen.cells + from, count, ScreenCell{' ', screen.currentAttribute});
}

// Rows 2-24 move up one row; row 24 comes in blank; row 25 stays.
void scroll() {
    std::copy(screen.cells + cellOffset(2, 1), screen.cells + cellOffset(lastScrollRow + 1, 1), screen.cells);
    blankCells(static_cast<int>(cellOffset(lastScrollRow, 1)), screenColumns);
}

void carryOutPendingScroll() {
    if (screen.scrollPending) {
        scroll();
        screen.row = lastScrollRow;
        screen.column = 1;
        screen.scrollPending = false;
    }
}

// The cursor to column 1 of the next row; at the bottom the rows scroll.
void advanceRow() {
    screen.column = 1;
    if (screen.row < lastScrollRow) {
        ++screen.row;
    } else {
        scroll();
        screen.row = lastScrollRow;
    }
}

void check(bool valid) {
    if (!valid) throw Failure{errorNumber::illegalFunctionCall};
}

}  // namespace

void resetConsole() {
    screen = TextScreen{};
    screen.currentAttribute = startAttribute;
    blankCells(0, screenCellCount);
    screen.row = 1;
    screen.column = 1;
}

void startConsole(platform::CursorNeed need) {
    resetConsole();
    const platform::CursorPosition at = platform::start(need);
    screen.row = std::clamp(at.row, 1, screenRows);
    screen.column = std::clamp(at.column, 1, screenColumns);
    // A cursor on the last row would leave no room for a scrolling line.
    if (screen.row == screenRows) {
        scroll();
        screen.row = lastScrollRow;
        screen.column = 1;
    }
}

void setFast(bool fast) { screen.fast = fast; }

const TextScreen& textScreen() { return screen; }

ScreenCell* screenCells() { return screen.cells; }

void clearScreen() {
    blankCells(0, screenCellCount);
    screen.row = 1;
    screen.column = 1;
    screen.scrollPending = false;
    screen.cleared = true;
    platform::screenCleared(screen.currentAttribute);
}

// The window module's colour rule; a foreground alone keeps the background.
void setColour(int fg) {
    check(fg >= 0 && fg <= 31);
    setColour(fg, background(screen.currentAttribute));
}

void setColour(int fg, int bg) {
    check(fg >= 0 && fg <= 31 && bg >= 0 && bg <= 15);
    screen.currentAttribute = makeAttribute(static_cast<std::int16_t>(fg), static_cast<std::int16_t>(bg));
}

void locate(int row, int column) {
    check(row >= 1 && row <= screenRows && column >= 1 && column <= screenColumns);
    screen.row = row;
    screen.column = column;
    screen.scrollPending = false;
}

// Each text and each key read is a point where Ctrl+Break ends the run
// cleanly, the way any interrupted work ends it.
void printText(std::string_view text) {
    platform::endRunIfInterrupted();
    const auto n = static_cast<int>(text.size());
    if (n == 0) return;
    // A text that fits in a row but not in the rest of this one starts on the next.
    if (n <= screenColumns && screen.column + n - 1 > screenColumns && !screen.scrollPending) newLine();
    if (!screen.cleared) platform::streamText(text);
    for (int i = 0; i < n; ++i) {
        carryOutPendingScroll();
        screen.cells[cellOffset(screen.row, screen.column)] =
            ScreenCell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), screen.currentAttribute};
        if (++screen.column <= screenColumns) continue;
        if (screen.row < lastScrollRow) {
            screen.column = 1;
            ++screen.row;
        } else if (i + 1 < n) {
            advanceRow();
        } else {
            // The scroll is owed until the next output asks for it.
            screen.row = lastScrollRow;
            screen.column = 1;
            screen.scrollPending = true;
        }
    }
}

void newLine() {
    carryOutPendingScroll();
    advanceRow();
    if (!screen.cleared) platform::streamLineEnd();
}

void pause(double seconds) {
    check(seconds >= 0 && seconds <= 86400);
    const std::int64_t ticks = roundHalfEven(tick::inSeconds(seconds));
    if (ticks == 0) return;
    // Fast, the screen is still shown wherever a pause would show it.
    present();
    if (!screen.fast) platform::waitTicks(ticks);
}

void present() {
    if (screen.cleared) platform::present(screen.cells, screen.row, screen.column);
}

namespace {

constexpr int firstInterruptedStatus = 128;

// The row under the lowest one that shows something (26 under the last).
int rowBelowPicture() {
    for (int row = screenRows; row >= 1; --row)
        if (std::any_of(screen.cells + cellOffset(row, 1), screen.cells + cellOffset(row + 1, 1), showsSomething))
            return row + 1;
    return 1;
}

void finishAt(bool interrupted) {
    if (!interrupted) return platform::finish(screen.cells, screen.row, screen.column);
    // Text streamed at the terminal's cursor ends its line instead.
    if (!screen.cleared) {
        if (screen.column != 1) platform::streamLineEnd();
        return platform::finish(screen.cells, screen.row, 1);
    }
    platform::finish(screen.cells, rowBelowPicture(), 1);
}

}  // namespace

void endRun(int status) {
    present();
    try {
        platform::drainTones();
    } catch (const RunEnd& end) {
        // Interrupted while the tones play out: the terminal still comes back.
        finishAt(end.status >= firstInterruptedStatus);
        throw;
    }
    finishAt(status >= firstInterruptedStatus);
}

}  // namespace console
