/*
 * Checks the calls that copy cells between strings and screen memory, including regions that lie
 * partly off the screen. The tests fill the screen with a known pattern, call the function and
 * compare the cells. Cells written this way bypass the cursor and the current colour, which the
 * last test confirms by printing before and after.
 */
#include "tests/console/console_test.h"
#include "tests/support/screen_text.h"
#include "windows/console/screen_memory.h"

namespace console_test {
namespace {

using testing_support::textAt;

// The two patterns repeat together only after 90 * 251 = 22590 cells, so no two cells of the
// screen are alike and one taken from the wrong place is noticed.
void paintScreen() {
    console::ScreenCell* cells = console::screenCells();
    for (int i = 0; i < console::screenCellCount; ++i)
        cells[i] = console::ScreenCell{static_cast<std::uint8_t>('!' + i % 90), static_cast<console::Attribute>(i % 251)};
}

// A copy, so later drawing does not change it.
std::vector<console::ScreenCell> screenNow() {
    const console::ScreenCell* cells = console::screenCells();
    return {cells, cells + console::screenCellCount};
}

std::string charAt(int cell) { return std::string(1, static_cast<char>(console::screenCells()[cell].character)); }

TEST_F(ConsoleTest, DetectVideoFindsAColourScreenWithoutWaits) {
    // Both start with values other than the expected ones, so that a call that sets nothing fails.
    std::uint16_t segment = 0;
    bool wait = true;
    console::detectVideo(segment, wait);
    EXPECT_EQ(segment, 0xB800);
    EXPECT_FALSE(wait);
    EXPECT_EQ(console::videoSettings().videoSegment, 0xB800);
}

// Only cells on the screen are kept: none of the others is ever shown again.
TEST_F(ConsoleTest, RegionsAreSavedRowByRowAndRunOnPastColumn80) {
    // Row 3, column 80 is cell 239; a width of 2 runs on into 240, the start of row 4. Cells off
    // the screen are left out, not filled in: at row 1, column 0 the cell -1 is dropped and only 0
    // is saved. The strings can therefore be shorter than height * width, and restoring needs the
    // same position and size as saving.
    struct Case {
        int topRow, leftColumn, height, width;
        std::vector<int> cells;  // in saved order
    } cases[] = {
        {1, 1, 2, 3, {0, 1, 2, 80, 81, 82}},
        {3, 80, 2, 2, {239, 240, 319, 320}},
        {25, 80, 2, 1, {1999}},
        {1, 0, 1, 2, {0}},
        {0, 1, 2, 2, {0, 1}},
        {25, 75, 1, 10, {1994, 1995, 1996, 1997, 1998, 1999}},
        {2, 2, 0, 5, {}},
        {2, 2, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "x" << c.width << " at " << c.topRow << "," << c.leftColumn);
        freshWorld();
        paintScreen();
        // The old contents must be replaced, also when the region is empty.
        std::string chars = "stale";
        std::string attributes = "stale";
        console::saveRegion(c.topRow, c.leftColumn, c.height, c.width, chars, attributes);
        ASSERT_EQ(chars.size(), c.cells.size());
        ASSERT_EQ(attributes.size(), c.cells.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const int cell = c.cells[i];
            const bool on = cell >= 0 && cell < console::screenCellCount;
            const console::ScreenCell expected = on ? console::screenCells()[cell] : console::ScreenCell{' ', 0};
            EXPECT_EQ(chars[i], static_cast<char>(expected.character)) << "#" << i;
            EXPECT_EQ(attributes[i], static_cast<char>(expected.attribute));
        }
        // Putting it back over other drawing brings back exactly what was
        // there, and nothing else.
        const auto painted = screenNow();
        // No painted cell has 'z' as both character and attribute, so a cell that was not restored
        // cannot pass for one that was.
        const std::string blank(console::screenCellCount, 'z');
        console::putCells(blank, blank, 0, console::screenCellCount, 0);
        std::vector<console::ScreenCell> expected(console::screenCellCount, console::ScreenCell{'z', 'z'});
        for (const int cell : c.cells) {
            if (cell < 0 || cell >= console::screenCellCount) continue;
            const auto onScreen = static_cast<std::size_t>(cell);
            expected[onScreen] = painted[onScreen];
        }
        console::restoreRegion(c.topRow, c.leftColumn, c.height, c.width, chars, attributes);
        EXPECT_EQ(screenNow(), expected);
    }
}

TEST_F(ConsoleTest, PutCellsWritesOnlyScreenCellsAndNoneForCountZero) {
    paintScreen();
    const auto before = screenNow();
    console::putCells("abcd", "ABCD", 0, 0, 100);
    console::putCells("abcd", "ABCD", 0, -3, 100);
    EXPECT_EQ(screenNow(), before);
    // Starting at index 1, b and c go to the last two cells and d falls off the end.
    console::putCells("abcd", "ABCD", 1, 3, 1998);
    EXPECT_EQ(charAt(1998) + charAt(1999), "bc");
    // The first two characters would fall on cells -2 and -1, so the screen begins with c.
    console::putCells("abcd", "ABCD", 0, 4, -2);
    EXPECT_EQ(charAt(0) + charAt(1), "cd");
    EXPECT_EQ(console::screenCells()[1].attribute, 'D');
    EXPECT_EQ(charAt(2), std::string(1, static_cast<char>(before[2].character)));
}

TEST_F(ConsoleTest, CellWritesLeaveTheCursorAndColourAlone) {
    console::printText("ab");
    // Cell 160 is row 3, column 1, away from the text being printed in row 1.
    console::putCells("XYZ", "\x01\x02\x03", 0, 3, 160);
    std::string chars(3, ' ');
    std::string attributes(3, ' ');
    console::getCells(chars, attributes, 0, 3, 160);
    EXPECT_EQ(chars, "XYZ");
    console::printText("c");
    EXPECT_EQ(textAt(1, 1, 3), "abc");
    EXPECT_EQ(console::textScreen().currentAttribute, 7);
    EXPECT_EQ(textAt(3, 1, 3), "XYZ");
}

}  // namespace
}  // namespace console_test
