/*
 * Checks the text screen through its public calls: colours, cursor, line layout, scrolling, pauses
 * and the end of a run on Ctrl+Break. Results are read from the shared state behind textScreen(),
 * from the rows as text and from the waits recorded by the fake back end. The fixture resets all
 * of this before each test. Tests that loop over cases with cursor, scroll or wait effects call
 * freshWorld again, since a leftover scroll or wait would spoil the next case.
 */
#include "tests/console/console_test.h"
#include "tests/support/screen_text.h"
#include "windows/console/failure.h"

namespace console_test {
namespace {

using testing_support::rowText;
using testing_support::textAt;

// By reference, so each check sees the state as it is at that moment.
const console::TextScreen& screen() { return console::textScreen(); }

std::string repeated(int count, char character) { return std::string(static_cast<std::size_t>(count), character); }

// Marks rows 1-25 with their own letters so that a scroll shows.
void letterRows() {
    // Only 79 letters, because text that reaches column 80 moves the cursor on and, at the bottom,
    // owes a scroll. Row 1 gets a, row 23 w, row 24 x and row 25 y.
    for (int row = 1; row <= 25; ++row) {
        console::locate(row, 1);
        console::printText(repeated(79, static_cast<char>('a' + row - 1)));
    }
}

TEST_F(ConsoleTest, SetColourChangesForegroundAndBackgroundBits) {
    console::setColour(14);
    EXPECT_EQ(screen().currentAttribute, 14);
    // 30 is 14 + 16: the 16 becomes the blink bit, so the attribute is 14 + 128 = 142.
    console::setColour(30);
    EXPECT_EQ(screen().currentAttribute, 142);
    console::setColour(14, 15);
    EXPECT_EQ(screen().currentAttribute, 0x7E);
    console::setColour(3);
    EXPECT_EQ(screen().currentAttribute, 0x73) << "the background stays";
}

TEST_F(ConsoleTest, SetColourBlinksAbove15AndTakesTheBackgroundModulo8) {
    struct Case {
        int fg, bg;
        int attribute;
    } cases[] = {
        {0, 0, 0x00}, {15, 7, 0x7F}, {16, 0, 0x80}, {31, 15, 0xFF}, {14, 9, 0x1E}, {3, 8, 0x03}, {23, 12, 0xC7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fg << " on " << c.bg);
        console::setColour(c.fg, c.bg);
        EXPECT_EQ(screen().currentAttribute, c.attribute);
        // Flipping 16 keeps the number within 0 to 31, and leaving out the background keeps the
        // one just set.
        console::setColour(c.fg ^ 16);
        EXPECT_EQ(screen().currentAttribute, c.attribute ^ 0x80) << "only the blink bit changes";
    }
}

// The cases lie just outside the accepted ranges: foreground 0 to 31, background 0 to 15, rows 1
// to 25, columns 1 to 80 and pauses of 0 to 86400 seconds.
TEST_F(ConsoleTest, ArgumentsOutOfRangeAreFailureFiveAndChangeNothing) {
    struct Case {
        const char* call;
        void (*run)();
    } cases[] = {
        {"setColour(-1)", [] { console::setColour(-1); }},
        {"setColour(32)", [] { console::setColour(32); }},
        {"setColour(1, -1)", [] { console::setColour(1, -1); }},
        {"setColour(1, 16)", [] { console::setColour(1, 16); }},
        {"setColour(32, 1)", [] { console::setColour(32, 1); }},
        {"locate(0, 1)", [] { console::locate(0, 1); }},
        {"locate(26, 1)", [] { console::locate(26, 1); }},
        {"locate(1, 0)", [] { console::locate(1, 0); }},
        {"locate(1, 81)", [] { console::locate(1, 81); }},
        {"pause(-0.01)", [] { console::pause(-0.01); }},
        {"pause(86400.01)", [] { console::pause(86400.01); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        freshWorld();
        // Away from the start position, so that a cursor moved or reset by the failing call shows.
        console::locate(5, 7);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const console::Failure& failure) {
            EXPECT_EQ(failure.number, 5);
        }
        EXPECT_EQ(screen().currentAttribute, 7);
        EXPECT_EQ(screen().row, 5);
        EXPECT_EQ(screen().column, 7);
        EXPECT_TRUE(fake::waits().empty());
    }
}

TEST_F(ConsoleTest, TextThatFitsARowButNotTheRestOfThisOneStartsOnTheNext) {
    // From column 75 six columns are left: ten characters move to row 6, but a hundred fill those
    // six, then 80 in row 6 and 14 in row 7, which leaves the cursor in column 15. Empty text
    // moves nothing.
    struct Case {
        int row, column, length;
        int firstRow, firstColumn;  // where the text begins; it then runs on cell by cell
        int cursorRow, cursorColumn;
    } cases[] = {
        {5, 75, 10, 6, 1, 6, 11},
        {5, 75, 100, 5, 75, 7, 15},  // longer than a row: no move first
        {5, 71, 10, 5, 71, 6, 1},    // ends exactly in column 80
        {5, 1, 80, 5, 1, 6, 1},
        {5, 3, 0, 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.row << "," << c.column);
        freshWorld();
        console::locate(c.row, c.column);
        std::string text;
        // The pattern repeats every 43 characters, which does not divide 80, so rows that are
        // swapped or shifted do not match.
        for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('0' + i % 43));
        console::printText(text);
        std::string laidOut;
        // The rows are joined so that text running over several of them can be compared in one
        // piece.
        for (int row = c.firstRow; row <= 7; ++row) laidOut += rowText(row);
        EXPECT_EQ(laidOut.substr(static_cast<std::size_t>(c.firstColumn - 1), text.size()), text);
        EXPECT_EQ(screen().row, c.cursorRow);
        EXPECT_EQ(screen().column, c.cursorColumn);
        EXPECT_FALSE(screen().scrollPending);
    }
}

TEST_F(ConsoleTest, TheLastColumnOfTheBottomRowOwesAScroll) {
    struct Case {
        int row;
        bool locateBetween;
    } cases[] = {{24, false}, {24, true}, {25, false}};
    // Filling row 24 or 25 puts the cursor at row 24, column 1 and only notes the scroll; the next
    // text carries it out first. A locate in between cancels it, even to the place where the
    // cursor already is.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.locateBetween ? ", locate between" : ""));
        freshWorld();
        letterRows();
        console::locate(c.row, 1);
        console::printText(repeated(80, '#'));
        EXPECT_EQ(rowText(23), repeated(79, 'w') + " ") << "no scroll yet";
        EXPECT_TRUE(screen().scrollPending);
        EXPECT_EQ(screen().row, 24);
        EXPECT_EQ(screen().column, 1);
        if (c.locateBetween) console::locate(24, 1);
        console::printText("x");
        if (c.locateBetween) {
            // Without the scroll, x overwrites the first # and the top row stays.
            EXPECT_EQ(rowText(24), std::string("x").append(79, '#'));
            EXPECT_EQ(rowText(1), repeated(79, 'a') + " ");
            continue;
        }
        // Rows 1 to 24 have moved up by one, and x stands in a fresh row 24.
        EXPECT_EQ(rowText(1), repeated(79, 'b') + " ");
        EXPECT_EQ(rowText(24), std::string("x").append(79, ' '));
        EXPECT_EQ(rowText(25), c.row == 25 ? repeated(80, '#') : repeated(79, 'y') + " ") << "row 25 never scrolls";
        EXPECT_EQ(screen().column, 2);
    }
}

TEST_F(ConsoleTest, NewLineAtTheBottomScrollsAndRow25Stays) {
    // From either row only rows 1 to 24 scroll: the x row moves to 23, and the cursor ends in row
    // 24.
    for (const int row : {24, 25}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        freshWorld();
        letterRows();
        console::locate(row, 5);
        console::newLine();
        EXPECT_EQ(rowText(1), repeated(79, 'b') + " ");
        EXPECT_EQ(rowText(23), repeated(79, 'x') + " ");
        EXPECT_EQ(rowText(24), repeated(80, ' '));
        EXPECT_EQ(rowText(25), repeated(79, 'y') + " ");
        EXPECT_EQ(screen().row, 24);
        EXPECT_EQ(screen().column, 1);
    }
}

TEST_F(ConsoleTest, NewLineAfterTextEndingInColumn80GoesOneRowFurther) {
    console::locate(10, 71);
    // Ten characters from column 71 end in column 80, so the cursor is already in row 11 and
    // newLine goes on to 12.
    console::printText("0123456789");
    console::newLine();
    EXPECT_EQ(screen().row, 12);
    EXPECT_EQ(rowText(11), repeated(80, ' '));
    letterRows();
    console::locate(24, 1);
    console::printText(repeated(80, '#'));
    // The scroll still owed and the one of newLine both happen, which takes the # row from 24 to
    // 22.
    console::newLine();
    EXPECT_EQ(rowText(22), repeated(80, '#')) << "two scrolls at the bottom";
    EXPECT_EQ(screen().row, 24);
}

TEST_F(ConsoleTest, ControlCodesAreGlyphsAndClearUsesTheCurrentColour) {
    // The length is given because the last character is a NUL, at which a plain literal would end.
    console::printText(std::string("\a\n\r\x1b\0", 5));
    EXPECT_EQ(textAt(1, 1, 5), std::string("\a\n\r\x1b\0", 5));
    EXPECT_EQ(screen().column, 6);
    console::setColour(14);
    console::clearScreen();
    for (int i = 0; i < console::screenCellCount; ++i)
        ASSERT_EQ(screen().cells[i], (console::ScreenCell{' ', 14})) << i;
    EXPECT_EQ(screen().row, 1);
    EXPECT_EQ(screen().column, 1);
}

TEST_F(ConsoleTest, StartOnTheLastRowMakesRoomAtOnce) {
    // Has to come before startConsole, which takes its position from the terminal's cursor.
    fake::setStartCursor(25, 30);
    console::startConsole();
    EXPECT_EQ(screen().row, 24);
    EXPECT_EQ(screen().column, 1);
}

TEST_F(ConsoleTest, PauseWaitsForWholeTickChanges) {
    struct Case {
        double seconds;
        std::vector<std::int64_t> waits;
    };
    // The tick is 65536/1193180 s; a length of n and a half ticks goes to the even neighbour.
    constexpr double tick = 65536.0 / 1193180.0;
    // At about 18.2 ticks a second, 2 s is 36.4 ticks and waits 36, while 0.25 s is 4.55 and waits
    // 5. A length that rounds to 0, such as 0.02 s, records no wait at all.
    const Case cases[] = {
        {0.25, {5}},           {2, {36}},           {0, {}},
        {1, {18}},             {0.02, {}},          {86400, {1573040}},
        {0.5 * tick, {}},      {1.5 * tick, {2}},   {2.5 * tick, {2}},
        {3.5 * tick, {4}},     {0.51 * tick, {1}},  {2.49 * tick, {2}},
        {2.51 * tick, {3}},    {5, {91}},           {3, {55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        freshWorld();
        console::pause(c.seconds);
        EXPECT_EQ(fake::waits(), c.waits);
    }
}

// The run ends by an exception before anything is drawn, and the key that was waiting is
// discarded.
TEST_F(ConsoleTest, CtrlBreakEndsTheRunAtTheNextText) {
    fake::pushKey("a");
    fake::noteBreak();
    try {
        console::printText("never");
        FAIL() << "the run went on";
    } catch (const console::RunEnd& end) {
        EXPECT_EQ(end.status, 130);
    }
    EXPECT_EQ(fake::keysWaiting(), 0);
    EXPECT_EQ(textAt(1, 1, 5), "     ");
}

}  // namespace
}  // namespace console_test
