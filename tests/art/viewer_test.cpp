/*
 * Feeds short byte strings with ANSI escape sequences to art::draw and compares the grid that
 * comes back with expected rows and cells. Tables of Case go through check, which first compares
 * the whole picture as trimmed text and then single cells with their attributes. Trimming hides
 * blanks at the ends, so an erased or coloured blank there has to be tested by a cell entry. The
 * tests of reads outside the grid, of the row limit and of displaySame look at the grids directly.
 * Every input is drawn on a grid of its own, so the order of the cases does not matter.
 */
#include "art/viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string esc = "\x1b[";
// A negative n would turn into a huge length in the cast and make the constructor throw.
std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }
// Zero or a negative n gives an empty string. With "1;" and 31 it leaves 31 values before whatever
// is appended, so the next one is the 32nd.
std::string times(const std::string& text, int n) {
    std::string repeated;
    for (int k = 0; k < n; ++k) repeated += text;
    return repeated;
}

// Each row as its characters, blanks at the end of a row and blank rows at
// the bottom trimmed, so that a fixture shows only what was drawn.
std::vector<std::string> rowsText(const art::Grid& grid) {
    std::vector<std::string> rows;
    for (int row = 1; row <= grid.rows(); ++row) {
        std::string text;
        for (int column = 1; column <= art::columns; ++column) {
            text += static_cast<char>(grid.at(row, column).character);
        }
        // In a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the row
        // becomes an empty string. A NUL is not a space and is kept.
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

struct CellCheck {
    int row;
    int column;
    char character;
    console::Attribute attribute;
};

// The rows must match the whole trimmed picture, while cells lists only the positions whose
// attribute or blank matters and may be empty.
struct Case {
    std::string rule;
    std::string input;
    std::vector<std::string> rows;
    std::vector<CellCheck> cells;
};

void check(const Case& c) {
    SCOPED_TRACE(c.rule);
    const art::Grid grid = art::draw(c.input);
    EXPECT_EQ(rowsText(grid), c.rows);
    for (const CellCheck& cell : c.cells) {
        SCOPED_TRACE("row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
        // A plain char may be signed, so without the cast a byte above 7Fh would compare as a
        // negative number.
        EXPECT_EQ(grid.at(cell.row, cell.column).character, static_cast<std::uint8_t>(cell.character));
        EXPECT_EQ(grid.at(cell.row, cell.column).attribute, cell.attribute);
    }
}

TEST(Viewer, DrawsBytesAndWrapsAtColumn80) {
    // A byte in column 80 leaves the cursor there, and only the next glyph carries out the wrap.
    // In the case of TAB at column 80, 75C leads to column 76, TAB stops at 80, X is drawn there,
    // the second TAB cancels the wrap and Y overwrites X. The 1Ah literal is split in two because
    // a hex escape takes in every hex digit after it, and C and D are hex digits.
    const Case cases[] = {
        {"blank cells and the start attribute", "AB", {"AB"},
         {{1, 1, 'A', 0x07}, {1, 3, ' ', 0x07}, {9, 80, ' ', 0x07}}},
        {"a byte in column 80 leaves the wrap pending", xs(80), {xs(80)}, {{1, 80, 'x', 0x07}, {2, 1, ' ', 0x07}}},
        {"the next byte goes to the next row", xs(80) + "Y", {xs(80), "Y"}, {}},
        {"80 columns then CR LF move down once", xs(80) + "\r\nY", {xs(80), "Y"}, {}},
        {"79 columns then CR LF move down once", xs(79) + "\r\nY", {xs(79), "Y"}, {}},
        {"CR goes to column 1", "ABC\rX", {"XBC"}, {}},
        {"LF goes down in the same column", "AB\nC", {"AB", "  C"}, {}},
        {"CR cancels the wrap", xs(80) + "\rY", {std::string("Y").append(xs(79))}, {}},
        {"LF cancels the wrap", xs(80) + "\nY", {xs(80), std::string(79, ' ') + "Y"}, {}},
        {"a cursor move cancels the wrap", xs(80) + esc + "CY", {xs(79) + "Y"}, {}},
        {"1Ah ends the picture", "AB\x1a" "CD\r\nEF", {"AB"}, {}},
        {"TAB goes to the next stop", "A\tB\tC", {"A       B       C"}, {}},
        {"TAB stops at column 80", esc + "75C\tX\tY", {std::string(79, ' ') + "Y"}, {}},
        {"TAB cancels the wrap", xs(80) + "\tY", {xs(79) + "Y"}, {}},
        {"BS goes one column left", "AB\bX", {"AX"}, {}},
        {"BS stops at column 1", "\b\bX", {"X"}, {}},
        {"BEL changes nothing", "A\aB", {"AB"}, {}},
        {"other control bytes are glyphs", std::string("\x01\0\x7f", 3), {std::string("\x01\0\x7f", 3)},
         {{1, 2, '\0', 0x07}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Viewer, ReadsBlankOutsideTheGrid) {
    // 160 bytes fill two rows exactly; the wrap still pending at the end must not add a third.
    const art::Grid grid = art::draw(std::string(160, 'x'));
    EXPECT_EQ(grid.rows(), 2);
    // One position beyond each edge, and one with both numbers negative.
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {1, 81}, {3, 1}, {-1, -1}}) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(grid.at(row, column), art::blankCell);
    }
    EXPECT_EQ(grid.at(2, 80).character, 'x');
}

TEST(Viewer, KeepsTheRowsWithinTheLimit) {
    // The row is cut to the limit while column 3 is kept. Moving down from there stays in the row,
    // so Y lands beside X, and the line feed before Z neither adds a row nor scrolls X and Y away.
    const art::Grid grid = art::draw(esc + "99999;3HX" + esc + "BY\r\nZ");
    EXPECT_EQ(grid.rows(), art::rowLimit);
    EXPECT_EQ(grid.at(art::rowLimit, 3).character, 'X');
    EXPECT_EQ(grid.at(art::rowLimit, 4).character, 'Y');
    EXPECT_EQ(grid.at(art::rowLimit, 1).character, 'Z');
}

TEST(Viewer, SetsTheColoursInPcOrder) {
    // The low three bits are the foreground, bit 3 is bright, the next three bits are the
    // background and bit 7 is blink: 41 alone gives 4 * 16 + 7 = 0x47. Reversing swaps the colours
    // of 0x24 to 0x42, and 27 brings 0x24 back. In the last case the 32nd value is 3, which is
    // unknown, and the 1 after it is dropped; joined together they would read 31 and turn A red.
    const Case cases[] = {
        {"30-37: ANSI red is PC 4", esc + "31mA", {"A"}, {{1, 1, 'A', 0x04}}},
        {"ANSI blue is PC 1, bright is bit 3", esc + "1;34mA", {"A"}, {{1, 1, 'A', 0x09}}},
        {"ANSI yellow is PC 6, cyan PC 3", esc + "33mA" + esc + "36mB", {"AB"}, {{1, 1, 'A', 0x06}, {1, 2, 'B', 0x03}}},
        {"40-47 the background", esc + "41mA" + esc + "44mB", {"AB"}, {{1, 1, 'A', 0x47}, {1, 2, 'B', 0x17}}},
        {"22 normal foreground", esc + "1;32mA" + esc + "22mB", {"AB"}, {{1, 1, 'A', 0x0A}, {1, 2, 'B', 0x02}}},
        {"5 blink, 25 none", esc + "5mA" + esc + "25mB", {"AB"}, {{1, 1, 'A', 0x87}, {1, 2, 'B', 0x07}}},
        {"0 resets", esc + "1;5;31;44m" + esc + "0mA", {"A"}, {{1, 1, 'A', 0x07}}},
        {"no parameter resets", esc + "1;31;44m" + esc + "mA", {"A"}, {{1, 1, 'A', 0x07}}},
        {"39 and 49 the defaults", esc + "32;45m" + esc + "39mA" + esc + "32;49mB", {"AB"},
         {{1, 1, 'A', 0x57}, {1, 2, 'B', 0x02}}},
        {"7 reverses, 27 not", esc + "31;42;7mA" + esc + "27mB", {"AB"}, {{1, 1, 'A', 0x42}, {1, 2, 'B', 0x24}}},
        {"unknown values change nothing", esc + "31;99;4mA", {"A"}, {{1, 1, 'A', 0x04}}},
        {"values past the 32nd are ignored", esc + times("1;", 40) + "31mA", {"A"}, {{1, 1, 'A', 0x0F}}},
        {"the 32nd value counts", esc + times("1;", 31) + "31mA", {"A"}, {{1, 1, 'A', 0x0C}}},
        {"a 33rd value does not run into the 32nd", esc + times("0;", 31) + "3;1mA", {"A"}, {{1, 1, 'A', 0x07}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Viewer, MovesTheCursorBySequences) {
    // Drawing moves the cursor too, which the expected columns include. After ABC it is in column
    // 4: 9D stops at column 1, X moves it to 2, and 0D goes back one, so Y replaces X. In the K
    // case 3D leads from column 6 to 3, and the erased cells take 0x17 from there to column 80,
    // but not in row 2.
    const Case cases[] = {
        {"A goes up", esc + "3;1HA" + esc + "2AB", {" B", "", "A"}, {}},
        {"A stops at row 1", esc + "5AX", {"X"}, {}},
        {"B goes down, 1 by default", "A" + esc + "BB" + esc + "2BC", {"A", " B", "", "  C"}, {}},
        {"C goes right", esc + "5CX", {"     X"}, {}},
        {"C stops at column 80", esc + "100CX", {std::string(79, ' ') + "X"}, {}},
        {"D goes left", "ABC" + esc + "2DX", {"AXC"}, {}},
        {"D stops at column 1, 0 counts as 1", "ABC" + esc + "9DX" + esc + "0DY", {"YBC"}, {}},
        {"H goes to row;column", esc + "2;5HX", {"", "    X"}, {}},
        {"H by default home", "ABC" + esc + "HX", {"XBC"}, {}},
        {"H with a row only", esc + "3HX", {"", "", "X"}, {}},
        {"f is H", esc + "2;3fX", {"", "  X"}, {}},
        {"H keeps the column within 80", esc + "1;99HX", {std::string(79, ' ') + "X"}, {}},
        {"s and u", "AB" + esc + "s" + esc + "3;1HC" + esc + "uD", {"ABD", "", "C"}, {}},
        {"u by default home", "AB" + esc + "uX", {"XB"}, {}},
        {"2J clears and homes", "AB\r\nCD" + esc + "2JX", {"X"}, {}},
        {"K erases to column 80 in the current attribute", "ABCDE" + esc + "3D" + esc + "44m" + esc + "K",
         {"AB"}, {{1, 2, 'B', 0x07}, {1, 3, ' ', 0x17}, {1, 80, ' ', 0x17}, {2, 1, ' ', 0x07}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Viewer, SkipsOtherSequencesWhole) {
    // A private marker or an intermediate byte takes the effect even from a known final byte: "5
    // C" moves nothing. A control byte inside a sequence ends it and is then handled as usual, so
    // its digits are never drawn.
    const Case cases[] = {
        {"a private sequence", "A" + esc + "?25lB", {"AB"}, {}},
        {"a sequence with an intermediate byte", "A" + esc + "1 qB", {"AB"}, {}},
        {"a move with an intermediate byte", "A" + esc + "5 CB", {"AB"}, {}},
        {"an unknown final byte", "A" + esc + "6nB", {"AB"}, {}},
        {"J and K with other parameters", "ABC" + esc + "1K" + esc + "J" + esc + "1JD", {"ABCD"}, {}},
        {"a private m changes no colour", "A" + esc + ">4mB", {"AB"}, {{1, 2, 'B', 0x07}}},
        {"an ESC not followed by [ is dropped", "A\x1bXB", {"AXB"}, {}},
        {"a sequence broken off by CR: the CR acts", "ABC" + esc + "3\rX", {"XBC"}, {}},
        {"a sequence broken off by a glyph: the glyph is drawn", "A" + esc + "3\x01", {"A\x01"}, {}},
        {"an ESC breaks off a sequence and starts one", "A" + esc + "3" + esc + "31mB", {"AB"}, {{1, 2, 'B', 0x04}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(Viewer, DisplaysTheSameCellByCell) {
    struct Pair {
        std::string a;
        std::string b;
        bool same;
    };
    // Rows that were never drawn count as default blanks, so pictures of different height can be
    // the same. A blank in another colour still makes a difference.
    const Pair pairs[] = {
        {"AB", "AB", true},
        {"AB", "AB\r\n\r\n", true},
        {"AB", "AB" + esc + "5B" + esc + "0m ", true},  // a blank drawn below is still blank
        {"AB", "AC", false},
        {"AB", esc + "31mAB", false},
        {"AB", "AB" + esc + "44m ", false},  // blank character, other colour
        {"AB\r\nC", "AB", false},
        {"", "", true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.a + " | " + p.b);
        EXPECT_EQ(art::displaySame(art::draw(p.a), art::draw(p.b)), p.same);
        // The same pair the other way round, since the taller grid may be on either side.
        EXPECT_EQ(art::displaySame(art::draw(p.b), art::draw(p.a)), p.same);
    }
}

}  // namespace
