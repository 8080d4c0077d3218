#include "tests/windows/window_test.h"

namespace window_test {
namespace {

using testing_support::attributeAt;
using testing_support::rowText;
using testing_support::textAt;
using windows::windowStack;

// The start is leftColumn + width / 2 - length / 2, each half rounded down by itself. For 9
// characters in 40 at column 10 that is 10 + 20 - 4 = 26; halving the difference, 31 / 2 = 15,
// would give 25.
TEST_F(WindowTest, TextIsCentredOnTheWholeWidthWithBothHalvesRoundedDown) {
    struct Case {
        std::int16_t leftColumn, width;
        int length;
        int startColumn;
    } cases[] = {
        {10, 40, 9, 26}, {10, 40, 18, 21}, {10, 40, 40, 10}, {10, 40, 1, 30},
        {5, 21, 4, 13},  {5, 21, 1, 15},   {5, 21, 21, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " characters in " << c.width << " at " << c.leftColumn);
        freshWorld();
        start();
        windows::WindowArguments window{3, c.leftColumn, 5, c.width, 14, 1, 1, 0, 0, -1, -1};
        windows::openWindow(window);
        const std::string before = rowText(5);
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        windows::printInWindow(2, text);
        std::string expected = before;
        // Screen columns count from 1, string positions from 0.
        expected.replace(static_cast<std::size_t>(c.startColumn - 1), text.size(), text);
        EXPECT_EQ(rowText(5), expected);
        EXPECT_EQ(attributeAt(5, c.startColumn), 0x1E);
    }
}

TEST_F(WindowTest, ShorterTextLeavesTheEndsOfTheLongerOne) {
    start();
    windows::WindowArguments window{3, 10, 5, 40, 7, 0, 1, 0, 0, -1, -1};
    windows::openWindow(window);
    windows::printInWindow(2, "ABCDEFGH");
    windows::printInWindow(2, "XY");
    // "XY" starts at 10 + 20 - 1 = 29 and covers only the D and E of the text begun at 26. The
    // literal is split because A, B and C would otherwise be read as further digits of the hex
    // escape.
    EXPECT_EQ(textAt(5, 25, 34), "\xFF" "ABCXYFGH" "\xFF");
}

TEST_F(WindowTest, LinesZeroAndLastWriteOverTheFrameAndNothingIsClipped) {
    start();
    windows::WindowArguments window{3, 10, 5, 40, 7, 1, 2, 0, 0, 12, 4};
    windows::openWindow(window);
    windows::printInWindow(0, "top");
    windows::printInWindow(4, "bottom");
    windows::printInWindow(1, std::string(50, 'w'));
    windows::printInWindow(25, "away");  // row 28 is off the screen
    EXPECT_EQ(textAt(3, 29, 31), "top");
    // The window's text colours, 7 on 1, replace the frame's 12 on 4.
    EXPECT_EQ(attributeAt(3, 29), 0x17);
    EXPECT_EQ(textAt(7, 27, 32), "bottom");
    // 50 characters start at 10 + 20 - 25 = 5 and end at 54, past both sides of a window that
    // spans 10 to 49.
    EXPECT_EQ(textAt(4, 1, 56), "    " + std::string(50, 'w') + "  ");
    const auto before = screenNow();
    windows::printInWindow(2, "");
    EXPECT_EQ(screenNow(), before);
}

TEST_F(WindowTest, TextPastTheLastColumnGoesOnAtTheNextRow) {
    start();
    windows::WindowArguments window{3, 70, 5, 10, 7, 0, 1, 0, 0, -1, -1};
    windows::openWindow(window);
    windows::printInWindow(1, "0123456789abcdefghij");  // starts at column 65
    // Columns 65 to 80 take 16 of the 20 characters; the other four follow in cell order.
    EXPECT_EQ(textAt(4, 65, 80), "0123456789abcdef");
    EXPECT_EQ(textAt(5, 1, 4), "ghij");
}

TEST_F(WindowTest, ClosingGivesBackEveryCoveredCellWhateverWasDrawnOver) {
    // The last two cases also leave the screen: one starts at row and column 0, the other covers
    // rows 24 to 27 of 25.
    struct Case {
        std::int16_t topRow, leftColumn, height, width, shadowStyle;
    } cases[] = {
        {5, 10, 5, 20, 0}, {5, 10, 5, 20, 2}, {5, 10, 5, 20, 3}, {5, 10, 5, 20, 4}, {5, 10, 5, 20, 12},
        {3, 79, 4, 4, 0},  // runs past column 80 into the next rows
        {0, 0, 4, 6, 1},   {24, 1, 4, 80, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topRow << "," << c.leftColumn << " shadow " << c.shadowStyle);
        freshWorld();
        start();
        paintScreen();
        const auto before = screenNow();
        windows::WindowArguments window{c.topRow, c.leftColumn, c.height, c.width, 7, 0, 1, c.shadowStyle, 0, -1, -1};
        windows::openWindow(window);
        windows::printInWindow(1, "xx");
        windows::setWindowTitle(1, "T", 4, 2);
        windows::closeWindow();
        EXPECT_EQ(screenNow(), before);
        // The slot outlives its window: closing empties the saved cells and clears the shadow
        // style, and openCount alone says that the slot is free.
        const windows::WindowRecord& record = windowStack().slots[1];
        EXPECT_EQ(windowStack().openCount, 0);
        EXPECT_EQ(record.shadowStyle, 0);
        EXPECT_TRUE(record.savedChars.empty());
        EXPECT_TRUE(record.savedAttributes.empty());
        EXPECT_EQ(record.width, c.width) << "the rest of the slot stays";
    }
}

TEST_F(WindowTest, NestedWindowsCloseInTurn) {
    start();
    paintScreen();
    const auto before = screenNow();
    windows::WindowArguments first{5, 10, 8, 30, 7, 1, 2, 2, 0, -1, -1};
    // Overlaps the first window in rows 8 to 12, columns 20 to 39, so its saved cells include part
    // of that window.
    windows::WindowArguments second{8, 20, 8, 30, 14, 4, 1, 3, 0, -1, -1};
    windows::openWindow(first);
    const auto withFirst = screenNow();
    windows::openWindow(second);
    windows::closeWindow();
    EXPECT_EQ(screenNow(), withFirst);
    EXPECT_EQ(windowStack().lastTextFg, 14) << "closing keeps the last colours";
    windows::closeWindow();
    EXPECT_EQ(screenNow(), before);
    EXPECT_EQ(windowStack().openCount, 0);
}

TEST_F(WindowTest, ABeepingWindowBeepsAgainOnceItsCellsAreBack) {
    start();
    console::clearScreen();
    windows::WindowArguments quiet{5, 10, 5, 20, 7, 0, 1, 0, 0, -1, -1};
    windows::openWindow(quiet);
    windows::closeWindow();
    EXPECT_TRUE(fake::tones().empty());
    // The ninth argument, -1, turns the beep on.
    windows::WindowArguments beeping{5, 10, 5, 20, 7, 0, 1, 0, -1, -1, -1};
    windows::openWindow(beeping);
    EXPECT_EQ(beepCount(fake::tones()), 1);
    windows::closeWindow();
    EXPECT_EQ(beepCount(fake::tones()), 2);
    EXPECT_EQ(fake::presentedCells(), screenNow());
}

}  // namespace
}  // namespace window_test
