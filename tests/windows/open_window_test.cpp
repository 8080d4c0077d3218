/*
 * Checks openWindow: the frame, shadow and colours it draws, the cells it saves, the position
 * checks and their error codes, and the restoring of the screen by closeWindow. Most tests paint
 * the screen, keep a copy, open a window and compare cells with values worked out from its
 * rectangle. Calling start(1) turns the position checks on, so a refused window ends in the error
 * box; plain start() leaves them off, so windows that reach past the screen can be opened. Rows
 * and columns count from 1, while copies of the screen are indexed from 0.
 */
#include <stdexcept>

#include "tests/windows/window_test.h"
#include "windows/console/attributes.h"

namespace window_test {
namespace {

using testing_support::attributeAt;
using testing_support::rowText;
using testing_support::textAt;
using windows::windowStack;

TEST_F(WindowTest, ErrorBoxSizedWindowHasItsDoubleFrameAndBeepsOnce) {
    start();
    paintScreen();
    const auto before = screenNow();
    // The beep flag -1 counts as set. Both frame colours are -1, which means that the frame takes
    // the text colours, 7 on 0.
    windows::WindowArguments window{3, 10, 5, 40, 7, 0, 2, 0, -1, -1, -1};
    windows::openWindow(window);
    EXPECT_EQ(textAt(3, 10, 49), "\xC9" + repeated(38, 0xCD) + "\xBB");
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(textAt(row, 10, 49), "\xBA" + repeated(38, 0xFF) + "\xBA") << row;
    EXPECT_EQ(textAt(7, 10, 49), "\xC8" + repeated(38, 0xCD) + "\xBC");
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const bool inside = row >= 3 && row <= 7 && column >= 10 && column <= 49;
            if (inside) {
                EXPECT_EQ(attributeAt(row, column), 7) << row << "," << column;
            } else {
                // Character and attribute are compared together, so a stray write outside the
                // rectangle shows even if it changes only the colour.
                EXPECT_EQ(cellAt(row, column), before[static_cast<std::size_t>(console::cellOffset(row, column))])
                    << row << "," << column;
            }
        }
    }
    // The colours that replaced -1 are written back into the caller's arguments, so using the same
    // arguments again passes 7 and 0.
    EXPECT_EQ(window.frameFg, 7);
    EXPECT_EQ(window.frameBg, 0);
    EXPECT_EQ(beepCount(fake::tones()), 1);
    const windows::WindowRecord& record = windowStack().slots[1];
    EXPECT_EQ(windowStack().openCount, 1);
    EXPECT_EQ(record.savedChars.size(), 200u);
    // The saved cells are those from before the drawing, row by row: index 0 is row 3, column 10,
    // and index 199 is row 7, column 49.
    EXPECT_EQ(record.savedChars[0], static_cast<char>(before[2 * 80 + 9].character));
    EXPECT_EQ(record.savedAttributes[199], static_cast<char>(before[6 * 80 + 48].attribute));
}

// Covers styles 0 to 13 and one value beyond each end; 14 and -1 draw character 0 in the frame
// colours. The frame and text colours differ, so a part drawn in the wrong one is noticed.
TEST_F(WindowTest, EachFrameStyleDrawsItsCharactersInItsColours) {
    // An attribute is background * 16 + foreground: 4 * 16 + 12 = 0x4C.
    constexpr int frame = 0x4C;  // 12 on 4
    constexpr int text = 0x1E;   // 14 on 1
    struct Case {
        std::int16_t style;
        int topLeft, topRight, bottomRight, bottomLeft, vertical, horizontal;
        bool across;  // lines over the corners, sides in the text colours
        int lineAttribute;
        // For styles 0 and 13 the caller's frame colours come back replaced by the text colours,
        // which affects a later call with the same arguments.
        bool givesTextColoursBack;
    } cases[] = {
        {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, false, frame, true},
        {1, 0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xC4, false, frame, false},
        {2, 0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xCD, false, frame, false},
        {3, 0xD6, 0xB7, 0xBD, 0xD3, 0xBA, 0xC4, false, frame, false},
        {4, 0xD5, 0xB8, 0xBE, 0xD4, 0xB3, 0xCD, false, frame, false},
        {5, 0x20, 0x20, 0x20, 0x20, 0x20, 0xC4, false, frame, false},
        {6, 0x20, 0x20, 0x20, 0x20, 0x20, 0xCD, false, frame, false},
        {7, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, false, frame, false},
        {8, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, false, frame, false},
        {9, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, false, frame, false},
        {10, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, false, frame, false},
        {11, 0xC4, 0xC4, 0xC4, 0xC4, 0x20, 0xC4, true, frame, false},
        {12, 0xCD, 0xCD, 0xCD, 0xCD, 0x20, 0xCD, true, frame, false},
        {13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, true, text, true},
        {14, 0, 0, 0, 0, 0, 0, false, frame, false},
        {-1, 0, 0, 0, 0, 0, 0, false, frame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        freshWorld();
        start();
        windows::WindowArguments window{2, 3, 4, 6, 14, 1, c.style, 0, 0, 12, 4};
        windows::openWindow(window);
        const char h = static_cast<char>(c.horizontal);
        EXPECT_EQ(textAt(2, 3, 8), static_cast<char>(c.topLeft) + std::string(4, h) + static_cast<char>(c.topRight));
        EXPECT_EQ(textAt(5, 3, 8),
                  static_cast<char>(c.bottomLeft) + std::string(4, h) + static_cast<char>(c.bottomRight));
        // For styles 11 to 13 the top and bottom lines run over the corners, and the side columns
        // of the rows between belong to the text area.
        const int side = c.across ? text : frame;
        for (int row = 3; row <= 4; ++row) {
            EXPECT_EQ(textAt(row, 3, 8), static_cast<char>(c.vertical) + repeated(4, 0xFF) + static_cast<char>(c.vertical));
            EXPECT_EQ(attributeAt(row, 3), side);
            EXPECT_EQ(attributeAt(row, 5), text);
            EXPECT_EQ(attributeAt(row, 8), side);
        }
        for (int column = 3; column <= 8; ++column) {
            EXPECT_EQ(attributeAt(2, column), c.lineAttribute);
            EXPECT_EQ(attributeAt(5, column), c.lineAttribute);
        }
        // The window keeps the frame colours it was drawn with either way.
        EXPECT_EQ(windowStack().slots[1].frameAttribute, frame);
        EXPECT_EQ(window.frameFg, c.givesTextColoursBack ? 14 : 12);
        EXPECT_EQ(window.frameBg, c.givesTextColoursBack ? 1 : 4);
        // The last frame foreground is the one passed in, 12, even for the styles that hand the
        // text colours back.
        EXPECT_EQ(windowStack().lastFrameFg, 12);
    }
}

// At width 2 the horizontal line has no characters between the corners, and at height 2 no rows
// lie between top and bottom. Neither may draw beyond the rectangle.
TEST_F(WindowTest, NarrowAndFlatWindowsHaveNoInsideRows) {
    struct Case {
        std::int16_t height;
        std::int16_t width;
        std::vector<std::string> rows;  // from row 2, column 3
    } cases[] = {
        {4, 2, {"\xDA\xBF", "\xB3\xB3", "\xB3\xB3", "\xC0\xD9"}},
        {2, 6, {"\xDA\xC4\xC4\xC4\xC4\xBF", "\xC0\xC4\xC4\xC4\xC4\xD9"}},
        {2, 2, {"\xDA\xBF", "\xC0\xD9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "x" << c.width);
        freshWorld();
        start();
        windows::WindowArguments window{2, 3, c.height, c.width, 7, 0, 1, 0, 0, -1, -1};
        windows::openWindow(window);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(textAt(2 + static_cast<int>(i), 3, 2 + c.width), c.rows[i]);
        // The row below and the columns to the right must stay blank. Width 6 ends at column 8,
        // which leaves 78 - 6 = 72 columns from column 9 on.
        EXPECT_EQ(rowText(2 + c.height), std::string(80, ' '));
        EXPECT_EQ(textAt(2, 3 + c.width, 80), std::string(static_cast<std::size_t>(78 - c.width), ' '));
    }
}

// A window at rows 5-9, columns 10-29 over a painted screen: the shadow is the
// window's rectangle one row down and one column aside.
TEST_F(WindowTest, ShadowsFillTheColumnBesideAndTheRowBelow) {
    // Both markers are negative so that they can't equal a fill character, which lies between 0
    // and 255.
    constexpr int seeThrough = -1;
    constexpr int notDrawn = -2;
    struct Case {
        std::int16_t shadowStyle;
        int side;  // -1 left, +1 right
        int fill;
    } cases[] = {
        {1, -1, 0x20}, {2, 1, 0x20},  {3, -1, seeThrough}, {4, 1, seeThrough}, {5, -1, 0xB0},
        {6, 1, 0xB0},  {7, -1, 0xB1}, {8, 1, 0xB1},        {9, -1, 0xB2},      {10, 1, 0xB2},
        {11, 1, notDrawn}, {-3, -1, notDrawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.shadowStyle);
        freshWorld();
        start();
        paintScreen();
        const auto before = screenNow();
        windows::WindowArguments window{5, 10, 5, 20, 15, 1, 1, c.shadowStyle, 0, -1, -1};
        windows::openWindow(window);
        for (int row = 5; row <= 10; ++row) {
            for (int column = 9; column <= 30; ++column) {
                if (row <= 9 && column >= 10 && column <= 29) continue;  // the window itself
                const console::ScreenCell old = before[static_cast<std::size_t>(console::cellOffset(row, column))];
                // The window covers most of its shadow. On the left (side -1) the shadow spans
                // columns 9 to 28 of rows 6 to 10, so what shows is column 9 on rows 6 to 9 and
                // columns 9 to 28 of row 10.
                const bool shadow = c.fill != notDrawn && row >= 6 && column >= 10 + c.side && column <= 29 + c.side;
                if (!shadow) {
                    EXPECT_EQ(cellAt(row, column), old) << "at " << row << "," << column;
                    continue;
                }
                // A see-through shadow keeps the old character and changes only the attribute to
                // 8.
                const int character = c.fill == seeThrough ? old.character : c.fill;
                EXPECT_EQ(cellAt(row, column), (console::ScreenCell{static_cast<std::uint8_t>(character), 8}))
                    << "at " << row << "," << column;
            }
        }
        const windows::WindowRecord& record = windowStack().slots[1];
        // A shadow style other than 0 saves one extra row below and one column on both sides, even
        // when no shadow is drawn: 5 by 20 becomes 6 by 22, from row 5, column 9 to row 10, column
        // 30.
        EXPECT_EQ(record.savedChars.size(), 6u * 22u);
        EXPECT_EQ(record.savedChars[0], static_cast<char>(before[4 * 80 + 8].character));
        EXPECT_EQ(record.savedAttributes.back(), static_cast<char>(before[9 * 80 + 29].attribute));
    }
}

// The order of the checks matters, since several conditions can fail at once. The first case
// breaks row and column limits together and must report code 1; column 79 with width 40 reports 9,
// not 3.
TEST_F(WindowTest, ChecksReportTheFirstFailingConditionInTheErrorBox) {
    struct Case {
        // Column plus width may reach 81, as 41 + 40 ends at column 80, but a shadow on the right
        // (even style) needs that column and gets code 4. A shadow on the left (odd style) needs a
        // start column above 1. Row plus height may reach 26 without a shadow and 25 with one.
        std::int16_t topRow, leftColumn, height, width, shadowStyle;
        int code;  // 0: accepted
        std::string message;
    } cases[] = {
        {-5, -1, 50, 200, 1, 1, "Starting Column must be => 0"},
        {3, 1, 5, 10, 1, 2, "Starting column must be > 1"},
        {3, 0, 5, 10, 9, 2, "Starting column must be > 1"},
        {3, 1, 5, 10, 2, 0, ""},
        {3, 79, 5, 1, 0, 9, "Starting Column must be < 79"},
        {3, 79, 5, 40, 0, 9, "Starting Column must be < 79"},
        {3, 41, 5, 41, 0, 3, "Start Column + Width must be <= 80"},
        {3, 41, 5, 40, 2, 4, "Start Column + Width must be < 80"},
        {3, 41, 5, 40, 10, 4, "Start Column + Width must be < 80"},
        {3, 41, 5, 40, 1, 0, ""},
        {3, 78, 5, 3, 0, 0, ""},
        {-1, 10, 5, 20, 0, 5, "Start Row must be => 0"},
        {26, 10, 0, 20, 0, 6, "Start Row must be <= 25"},
        {20, 10, 6, 20, 1, 8, "Ending row must be < 25"},
        {20, 10, 6, 20, 2, 8, "Ending row must be < 25"},
        {20, 10, 6, 20, 0, 0, ""},
        {20, 10, 7, 20, 0, 7, "Ending row must be <= 26"},
        {0, 0, 5, 20, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rectangleName(c.topRow, c.leftColumn, c.height, c.width) + " shadow " +
                     std::to_string(c.shadowStyle));
        freshWorld();
        start(1);
        windows::WindowArguments window{c.topRow, c.leftColumn, c.height, c.width, 7, 0, 1, c.shadowStyle, 0, -1, -1};
        if (c.code == 0) {
            EXPECT_NO_THROW(windows::openWindow(window));
            EXPECT_EQ(windowStack().openCount, 1);
            EXPECT_EQ(windowStack().slots[1].width, c.width);
            continue;
        }
        // The box waits for a key that never comes, so it stays up to be read.
        EXPECT_THROW(windows::openWindow(window), std::logic_error);
        const int start = 30 - static_cast<int>(c.message.size()) / 2;
        EXPECT_EQ(textAt(4, start, start + static_cast<int>(c.message.size()) - 1), c.message);
        // The filler after the number is part of the search, so code 1 can't match the start of a
        // longer number.
        EXPECT_NE(rowText(5).find("KTX Error code  " + std::to_string(c.code) + "\xFF"), std::string::npos);
        EXPECT_EQ(windowStack().openCount, 1);  // the box alone
        EXPECT_EQ(windowStack().slots[1].width, 40);
    }
}

// Without checks, positions may be negative and sizes negative or huge. Row 32767 plus height
// 32767 is 65534, which no longer fits in 16 bits, so the module's sums have to be made in a wider
// type.
TEST_F(WindowTest, AbsurdWindowsWithoutChecksAreDrawnOnlyWhereTheyCoverAndGiveItBack) {
    struct Case {
        std::int16_t topRow, leftColumn, height, width, shadowStyle;
    } cases[] = {
        {-32768, -32768, 32767, 32767, 3},
        {32767, 32767, 32767, 32767, 4},
        {-30, -100, 200, 300, 4},
        {1, 1, -5, -7, 2},
        {25, 79, 2, 5, 0},
        {0, 0, 30, 90, 1},
        {-2000, 10, 32767, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topRow << "," << c.leftColumn << " " << c.height << "x" << c.width
                                        << " shadow " << c.shadowStyle);
        freshWorld();
        start();
        paintScreen();
        const auto before = screenNow();
        windows::WindowArguments window{c.topRow, c.leftColumn, c.height, c.width, 7, 0, 2, c.shadowStyle, 0, -1, -1};
        windows::openWindow(window);
        // The second window goes over the first with the same arguments, so its saved cells hold
        // the first one's drawing; closing must undo the two in reverse order.
        windows::popUpWindow(window);
        EXPECT_EQ(windowStack().openCount, 2);
        // The saved area has to depend on what can show, not on the size asked for: 200 by 300
        // would be 60000 cells, against a limit of 10302.
        EXPECT_LE(windowStack().slots[2].savedChars.size(), 101u * 102u);
        windows::closeWindow();
        windows::closeWindow();
        EXPECT_EQ(screenNow(), before);
    }
}

TEST_F(WindowTest, EveryOperationThatDrawsIsShown) {
    start();
    console::clearScreen();
    paintScreen();
    windows::WindowArguments window{3, 10, 5, 40, 7, 0, 2, 0, 0, -1, -1};
    windows::openWindow(window);
    // The presented picture is compared after each call; an operation that changed the cells
    // without presenting them would leave the previous picture there.
    EXPECT_EQ(fake::presentedCells(), screenNow());
    windows::printInWindow(2, "shown");
    EXPECT_EQ(fake::presentedCells(), screenNow());
    windows::setWindowTitle(5, "title", -1, -1);
    EXPECT_EQ(fake::presentedCells(), screenNow());
    windows::closeWindow();
    EXPECT_EQ(fake::presentedCells(), screenNow());
}

}  // namespace
}  // namespace window_test
