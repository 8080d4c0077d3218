// Windows wider or taller than the screen, possible with the checks off: their
// rows are numbered linearly and wrap onto the rows below, and every cell that
// shows is drawn and given back.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/windows/window_test.h"
#include "windows/console/attributes.h"
#include "windows/console/screen_memory.h"

namespace {

using window_test::freshWorld;
using window_test::paintScreen;
using window_test::rectangleName;
using window_test::screenNow;
using window_test::WindowTest;
using windows::windowStack;

using Screen = std::vector<console::ScreenCell>;

constexpr char shadowAttribute = 0x08;

// The window drawn the plain way, row after row over the whole rectangle, each
// row a run of width cells from its first cell on: what the module must show,
// at any cost. Double frame (style 2), shadow styles 0 to 10.
Screen drawnTheLongWay(Screen screen, const windows::WindowArguments& w) {
    auto put = [&screen](long cell, char character, char attribute) {
        if (cell >= 0 && cell < console::screenCellCount)
            screen[static_cast<std::size_t>(cell)] = {static_cast<std::uint8_t>(character),
                                                      static_cast<console::Attribute>(attribute)};
    };
    auto at = [](long row, long column) { return (row - 1) * 80 + (column - 1); };
    const Screen before = screen;
    const int style = w.shadowStyle;
    if (style >= 1 && style <= 10) {
        const long column = style % 2 == 1 ? w.leftColumn - 1 : w.leftColumn + 1;
        const char fill = "\x20\x20\xB0\xB1\xB2"[(style - 1) / 2];
        for (long r = 1; r <= w.height; ++r)
            for (long i = 0; i < w.width; ++i) {
                const long cell = at(w.topRow + r, column) + i;
                const bool on = cell >= 0 && cell < console::screenCellCount;
                const char old = on ? static_cast<char>(before[static_cast<std::size_t>(cell)].character) : ' ';
                put(cell, style == 3 || style == 4 ? old : fill, shadowAttribute);
            }
    }
    const char frame = static_cast<char>(console::makeAttribute(w.textFg, w.textBg));
    for (long r = 0; r < w.height; ++r) {
        const bool top = r == 0;
        const bool bottom = r == w.height - 1;
        for (long i = 0; i < w.width; ++i) {
            const bool last = i == w.width - 1;
            const bool first = i == 0 && !last;
            char c = top || bottom ? '\xCD' : '\xFF';
            // A window of one row is its bottom row.
            if (first) c = bottom ? '\xC8' : top ? '\xC9' : '\xBA';
            if (last) c = bottom ? '\xBC' : top ? '\xBB' : '\xBA';
            put(at(w.topRow + r, w.leftColumn) + i, c, frame);
        }
    }
    return screen;
}

TEST_F(WindowTest, AWindowOf120ColumnsWrapsOntoTheNextRowsAndGivesEveryCellBack) {
    start();
    paintScreen();
    const Screen before = screenNow();
    windows::WindowArguments window{5, 10, 4, 120, 7, 1, 2, 0, 0, -1, -1};
    windows::openWindow(window);
    const Screen after = screenNow();
    EXPECT_EQ(after, drawnTheLongWay(before, window));
    // Row 5 from column 10 on: the corner, then the top line on through row 6
    // to column 49, where the top-right corner lands; row 6 column 10 is where
    // the second row of the window starts, drawn over the top line.
    auto cell = [&after](int row, int column) { return after[static_cast<std::size_t>((row - 1) * 80 + column - 1)]; };
    EXPECT_EQ(cell(5, 10).character, 0xC9);
    EXPECT_EQ(cell(5, 80).character, 0xCD);
    EXPECT_EQ(cell(6, 9).character, 0xCD);
    EXPECT_EQ(cell(6, 10).character, 0xBA);
    EXPECT_EQ(cell(8, 10).character, 0xC8);
    EXPECT_EQ(cell(9, 49).character, 0xBC);  // the last cell of the bottom row
    EXPECT_EQ(cell(9, 50), before[8 * 80 + 49]);
    EXPECT_EQ(windowStack().slots[1].width, 120);
    // Text is centred on the whole width, which runs past the screen's edge.
    windows::printInWindow(1, "ab");
    EXPECT_EQ(cell(5, 10).character, 0xC9);
    EXPECT_EQ(screenNow()[5 * 80 + 68].character, 'a');  // row 6, column 10 + 60 - 1
    windows::closeWindow();
    EXPECT_EQ(screenNow(), before);
}

// Compared with the plain drawing, whatever the size and place; each case
// also pops up and closes, and the screen comes back cell for cell.
TEST_F(WindowTest, EveryCellThatShowsIsDrawnAndRestoredAtAnySize) {
    struct Case {
        std::int16_t topRow, leftColumn, height, width, shadowStyle;
    } cases[] = {
        {5, 10, 4, 120, 2},    {5, 10, 4, 120, 3},  {5, 10, 4, 120, 4}, {3, 70, 6, 200, 5},
        {1, 1, 25, 2000, 0},   {0, 0, 40, 2100, 4}, {20, 60, 10, 500, 3}, {-10, -300, 60, 900, 1},
        {-30, -100, 200, 300, 4}, {24, 1, 3, 81, 2}, {25, 80, 1, 2500, 0}, {-40, 50, 80, 81, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rectangleName(c.topRow, c.leftColumn, c.height, c.width) + " shadow " +
                     std::to_string(c.shadowStyle));
        freshWorld();
        start();
        paintScreen();
        const Screen before = screenNow();
        windows::WindowArguments window{c.topRow, c.leftColumn, c.height, c.width, 14, 1, 2, c.shadowStyle, 0, -1, -1};
        windows::openWindow(window);
        EXPECT_EQ(screenNow(), drawnTheLongWay(before, window));
        EXPECT_LE(windowStack().slots[1].savedChars.size(), 2000u);
        windows::popUpWindow(window);
        windows::closeWindow();
        windows::closeWindow();
        EXPECT_EQ(screenNow(), before);
    }
}

// However large, a window costs no more cells than the screen holds.
TEST_F(WindowTest, TheVisibleRunsOfARectangleHoldEachScreenCellOnce) {
    struct Case {
        int topRow, leftColumn, height, width;
        int cells;  // screen cells covered
    } cases[] = {
        {1, 1, 25, 80, 2000},      {1, 1, 2, 3, 6},          {5, 10, 4, 120, 360},
        {1, 1, 32767, 32767, 2000}, {-32768, -32768, 32767, 32767, 0}, {-400, 1, 430, 32767, 2000},
        {26, 1, 5, 5, 0},          {25, 80, 2, 2, 1},         {1, 1, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rectangleName(c.topRow, c.leftColumn, c.height, c.width));
        std::vector<int> seen(console::screenCellCount, 0);
        int total = 0;
        int lastRow = -1;
        for (const console::VisibleRun& run : console::visibleRuns(c.topRow, c.leftColumn, c.height, c.width)) {
            EXPECT_GE(run.row, lastRow);  // in drawing order
            lastRow = run.row;
            EXPECT_EQ(run.cell, console::cellOffset(c.topRow + run.row, c.leftColumn) + run.column);
            for (int k = 0; k < run.count; ++k) ++seen[static_cast<std::size_t>(run.cell + k)];
            total += run.count;
        }
        EXPECT_EQ(total, c.cells);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.cells == 0 ? 0 : 1);
    }
}

}  // namespace
