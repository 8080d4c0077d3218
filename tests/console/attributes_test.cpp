#include "tests/console/console_test.h"
#include "windows/console/attributes.h"

namespace console_test {
namespace {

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
