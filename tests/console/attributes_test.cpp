/*
 * Checks the arithmetic on attribute bytes and cell numbers against tables of literal values. None
 * of these tests uses the fixture or resets the console, as they only pass values in and compare
 * what comes back.
 */
#include "tests/console/console_test.h"
#include "windows/console/attributes.h"

namespace console_test {
namespace {

// The foreground keeps its low four bits, the background its low three, and a foreground above 15
// adds 128: 25 on 1 gives 9 + 16 + 128 = 153. The blink test looks at the signed value, so -1 on
// -1 gives 127 without blink.
TEST(Attributes, ColourRuleMasksOnTheUnsigned16BitValueAndBlinksAbove15) {
    struct Case {
        std::int16_t fg, bg;
        int attribute;
    } cases[] = {
        {7, 0, 7},     {8, 0, 8},     {11, 1, 27}, {15, 4, 79},  {25, 1, 153}, {28, 4, 204},
        {16, 8, 128},  {32, 9, 144},  {-1, -1, 127}, {7, -1, 0x77}, {7, 8, 7},  {-16, 0, 0},
        {32767, 15, 0xFF}, {-32768, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console::makeAttribute(c.fg, c.bg), c.attribute) << "fg " << c.fg << " bg " << c.bg;
}

// The foreground includes the bright bit, so it runs from 0 to 15: 0x8C is 12 on 0, bright and
// blinking.
TEST(Attributes, ColoursAndBlinkComeApartAndTogetherAgain) {
    struct Case {
        console::Attribute attribute;
        int foreground, background;
        bool bright, blink;
    } cases[] = {
        {0x07, 7, 0, false, false}, {0x1E, 14, 1, true, false}, {0x8C, 12, 0, true, true}, {0xF0, 0, 7, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::foreground(c.attribute), c.foreground) << int{c.attribute};
        EXPECT_EQ(console::background(c.attribute), c.background) << int{c.attribute};
        EXPECT_EQ(console::isBright(c.attribute), c.bright) << int{c.attribute};
        EXPECT_EQ(console::blinks(c.attribute), c.blink) << int{c.attribute};
        EXPECT_EQ(console::composeAttribute(c.foreground, c.background, c.blink), c.attribute);
    }
}

// Black, blue, green, cyan, red, magenta, yellow, white: in ANSI's order
// black, red, green, yellow, blue, magenta, cyan, white.
TEST(Attributes, TheColourOrderSwapsRedAndBlue) {
    // Bits 0 and 2 trade places: 3 (011) becomes 6 (110) and 5 stays. Doing it twice restores the
    // number.
    const int ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int pc = 0; pc < 8; ++pc) {
        EXPECT_EQ(console::swapColourOrder(pc), ansi[pc]) << pc;
        EXPECT_EQ(console::swapColourOrder(ansi[pc]), pc) << pc;
    }
}

// Characters 0x00, space and 0xFF count as blank, whatever their foreground or blink. Any other
// character counts as showing, even black on black.
TEST(Attributes, ABlankShowsItsBackgroundAndNothingElse) {
    struct Case {
        console::ScreenCell cell;
        bool shows;
    } cases[] = {
        {{' ', 0x07}, false}, {{0x00, 0x0F}, false}, {{0xFF, 0x08}, false}, {{' ', 0x87}, false},
        {{' ', 0x10}, true},  {{0x00, 0x70}, true},  {{'x', 0x00}, true},   {{0xDB, 0x80}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(console::showsSomething(c.cell), c.shows)
            << int{c.cell.character} << " in " << int{c.cell.attribute};
}

// The number is (row - 1) * 80 + column - 1. Positions off the screen are not clamped and can come
// out negative, so check the range before using it as an index.
TEST(Attributes, CellsAreNumberedRowByRowFromZero) {
    struct Case {
        std::int16_t row, column;
        int cell;
    } cases[] = {{1, 1, 0}, {1, 80, 79}, {2, 1, 80}, {25, 80, 1999}, {0, 1, -80}, {1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(console::cellIndex(c.row, c.column), c.cell) << c.row << "," << c.column;
}

}  // namespace
}  // namespace console_test
