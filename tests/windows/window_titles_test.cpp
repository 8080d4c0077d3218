/*
 * Checks where window titles are drawn, what erasing one leaves and which colours are used.
 * Positions 1 to 3 are left, centre and right on the top frame row, 4 to 6 the same on the bottom
 * row; 7, 9 and 10 lie on the left frame column, 8, 11 and 12 on the right. A title on a row is
 * remembered in lastTitles, and a later empty title at that position takes its length from there.
 * That memory survives closing, so the table starts each case in a fresh world.
 */
#include "tests/windows/window_test.h"
#include "windows/console/attributes.h"

namespace window_test {
namespace {

using testing_support::attributeAt;
using testing_support::rowText;
using windows::windowStack;

// The 25 characters of a screen column, top to bottom.
std::string columnText(int column) {
    std::string text;
    // Row 1 lands at string position 0, as column 1 does in rowText, so placed() serves both
    // directions.
    for (int row = 1; row <= 25; ++row) text.push_back(static_cast<char>(cellAt(row, column).character));
    return text;
}

// Counts first from 1. With nothing drawn the line comes back unchanged, which is what the cases
// without a title expect.
std::string placed(std::string line, int first, const std::string& drawn) {
    return line.replace(static_cast<std::size_t>(first - 1), drawn.size(), drawn);
}

// A title that begins with this character is drawn as frame characters: one for each character
// after it, plus the spaces a title would get. By itself it acts like an empty title.
const std::string marker = "\xEA";

TEST_F(WindowTest, TitlesAreDrawnAndErasedAtTheirPositions) {
    struct Window {
        std::int16_t topRow, leftColumn, height, width, frameStyle;
    };
    constexpr Window box{3, 10, 5, 40, 2};
    constexpr Window low{2, 5, 5, 20, 1};
    // Spans rows 2 to 11, which leaves rows 3 to 10 between the corners for a side title.
    constexpr Window tall{2, 5, 10, 20, 1};
    struct Case {
        Window window;
        std::int16_t priorPosition;  // 0: no title drawn before
        std::string priorTitle;
        std::int16_t position;
        // An empty title covers the remembered text and its added spaces once more: " E R R O R "
        // is 11 cells, so 13 are drawn. At position 1, with one added space, "AB " gives 3 + 1 =
        // 4.
        std::string title;
        // Side titles are cut to fit between the corners: in height 10, six letters and two spaces
        // fill the 8 rows. Row titles are not cut, as the one of 30 letters shows.
        bool side;      // drawn down a frame column rather than along a row
        int line;       // the row, or for a side title the column
        // A left title starts one cell inside the corner and a right one ends one cell inside it.
        // A centred one starts at leftColumn + (width - cells) / 2, a half going to the even
        // column.
        int first;      // the first column, or row
        std::string drawn;
        // The drawn text with its spaces for a row. Side positions store nothing, so erasing one
        // covers just 0 + 2 cells.
        std::string stored;  // lastTitles[position] afterwards
    } cases[] = {
        {box, 0, "", 2, "E R R O R", false, 3, 24, " E R R O R ", " E R R O R "},
        {box, 2, "E R R O R", 2, "", false, 3, 24, repeated(13, 205), repeated(13, 205)},
        {box, 2, "E R R O R", 2, marker, false, 3, 24, repeated(13, 205), repeated(13, 205)},
        {box, 0, "", 2, marker + "E R R O R", false, 3, 24, repeated(11, 205), repeated(11, 205)},
        {low, 0, "", 1, "AB", false, 2, 6, "AB ", "AB "},
        {low, 0, "", 3, "AB", false, 2, 21, " AB", " AB"},
        {low, 0, "", 4, "AB", false, 6, 6, "AB ", "AB "},
        {low, 0, "", 5, "AB", false, 6, 13, " AB ", " AB "},
        {low, 0, "", 6, "AB", false, 6, 21, " AB", " AB"},
        {low, 0, "", 2, "ABC", false, 2, 12, " ABC ", " ABC "},  // 12.5 to the even 12
        {{2, 6, 5, 20, 1}, 0, "", 2, "ABC", false, 2, 14, " ABC ", " ABC "},  // 13.5 to 14
        {low, 1, "AB", 1, "", false, 2, 6, repeated(4, 196), repeated(4, 196)},
        {low, 3, "AB", 3, "", false, 2, 20, repeated(4, 196), repeated(4, 196)},
        {low, 0, "", 1, std::string(30, 'L'), false, 2, 6, std::string(30, 'L') + " ", std::string(30, 'L') + " "},
        {tall, 0, "", 9, "ABCDEFGHIJ", true, 5, 3, " ABCDEF ", ""},
        {tall, 0, "", 10, "ABCDEFGHIJ", true, 5, 3, " ABCDEF ", ""},
        {tall, 0, "", 7, "AB", true, 5, 5, " AB ", ""},
        {tall, 0, "", 11, "AB", true, 24, 3, " AB ", ""},
        {tall, 0, "", 12, "AB", true, 24, 7, " AB ", ""},
        {{2, 5, 9, 20, 1}, 0, "", 8, "AB", true, 24, 5, " AB ", ""},  // offset 1.5 to 2
        {tall, 9, "AB", 9, "", true, 5, 3, "\xB3\xB3", ""},
        {tall, 0, "", 9, marker + "AB", true, 5, 3, repeated(4, 179), ""},
        {{2, 5, 10, 20, 2}, 0, "", 7, "", true, 5, 6, "\xBA\xBA", ""},
        {{2, 5, 10, 20, 3}, 0, "", 8, marker + "A", true, 24, 6, repeated(3, 186), ""},
        {{2, 5, 10, 20, 4}, 0, "", 8, marker + "A", true, 24, 6, repeated(3, 179), ""},
        {{2, 5, 10, 20, -1}, 0, "", 8, marker + "A", true, 24, 6, repeated(3, 0), ""},
        {{2, 5, 10, 20, 0}, 0, "", 1, marker + "A", false, 2, 6, "  ", "  "},
        {{2, 5, 10, 20, 13}, 0, "", 2, marker + "AB", false, 2, 13, "    ", "    "},
        {{2, 5, 10, 20, 7}, 0, "", 4, marker + "AB", false, 11, 6, repeated(3, 219), repeated(3, 219)},
        {{2, 5, 10, 20, 11}, 0, "", 6, marker + "AB", false, 11, 21, repeated(3, 196), repeated(3, 196)},
        {{2, 5, 10, 20, 12}, 0, "", 3, marker + "AB", false, 2, 21, repeated(3, 205), repeated(3, 205)},
        {{2, 5, 10, 20, -1}, 0, "", 1, marker + "A", false, 2, 6, repeated(2, 0), repeated(2, 0)},
        {{2, 5, 10, 20, 5}, 0, "", 9, "AB", true, 5, 1, "", ""},
        {{2, 5, 10, 20, 13}, 0, "", 12, "AB", true, 24, 1, "", ""},
        {{2, 5, 10, 20, 14}, 0, "", 7, "AB", true, 5, 1, "", ""},
        {{2, 5, 3, 20, 1}, 0, "", 9, "AB", true, 5, 1, "", ""},  // no room between the corners
        {low, 0, "", 0, "AB", false, 2, 1, "", ""},
        {low, 0, "", 13, "AB", false, 2, 1, "", ""},
    };
    for (const Case& c : cases) {
        const Window& w = c.window;
        SCOPED_TRACE("position " + std::to_string(c.position) + " '" + c.title + "' style " +
                     std::to_string(w.frameStyle) + " after " + std::to_string(c.priorPosition));
        freshWorld();
        start();
        windows::WindowArguments window{w.topRow, w.leftColumn, w.height, w.width, 7, 0, w.frameStyle, 0, 0, -1, -1};
        windows::openWindow(window);
        if (c.priorPosition != 0) windows::setWindowTitle(c.priorPosition, c.priorTitle, 4, 2);
        // Read after the prior title is drawn, so that only the second call counts as a change.
        const std::string before = c.side ? columnText(c.line) : rowText(c.line);
        windows::setWindowTitle(c.position, c.title, 4, 2);
        const std::string after = c.side ? columnText(c.line) : rowText(c.line);
        EXPECT_EQ(after, placed(before, c.first, c.drawn));
        if (!c.drawn.empty()) {
            const int row = c.side ? c.first : c.line;
            const int column = c.side ? c.line : c.first;
            // Frame characters drawn over an intact frame leave the text as it was; there the
            // colour, 4 on 2, is the only sign of the drawing.
            EXPECT_EQ(attributeAt(row, column), 0x24);
        }
        // Positions 0 and 13 are in the table to show that they draw nothing; 13 would also index
        // past the end of lastTitles.
        if (c.position >= 1 && c.position <= 12) {
            EXPECT_EQ(windowStack().lastTitles[static_cast<std::size_t>(c.position)], c.stored);
        }
    }
}

TEST_F(WindowTest, TitleColourMinusOneIsTheFrameColourOfTheWindowOpenedLast) {
    start();
    windows::WindowArguments below{2, 5, 10, 40, 7, 0, 1, 0, 0, 12, 4};
    windows::WindowArguments above{5, 10, 4, 20, 7, 0, 1, 0, 0, 10, 2};
    windows::openWindow(below);
    windows::openWindow(above);
    windows::closeWindow();
    // The window still open has frame colours 12 on 4, but the closed one was opened last, so -1
    // gives its 10.
    windows::setWindowTitle(1, "T", -1, 6);
    EXPECT_EQ(attributeAt(2, 6), console::makeAttribute(10, 6));
    windows::setWindowTitle(3, "T", 9, -1);
    EXPECT_EQ(attributeAt(2, 42), console::makeAttribute(9, 2));
}

TEST_F(WindowTest, RememberedTitlesOutliveTheirWindow) {
    start();
    windows::WindowArguments first{2, 5, 5, 20, 7, 0, 1, 0, 0, -1, -1};
    windows::openWindow(first);
    windows::setWindowTitle(4, "OLD", -1, -1);
    windows::closeWindow();
    // With frame style 0 an erasure writes spaces while untouched cells hold 0xFF, so the erased
    // length can be counted.
    windows::WindowArguments second{10, 30, 5, 30, 7, 0, 0, 0, 0, -1, -1};
    windows::openWindow(second);
    windows::setWindowTitle(4, "", -1, -1);
    EXPECT_EQ(testing_support::textAt(14, 31, 36), "     \xFF") << "the 4 cells of \"OLD \" and one more";
}

}  // namespace
}  // namespace window_test
