// Where the run leaves the terminal's cursor: at the console cursor after a
// normal end, below the picture after an interruption.
#include "tests/console/console_test.h"

namespace console_test {
namespace {

TEST_F(ConsoleTest, AnInterruptedRunLeavesTheCursorBelowThePicture) {
    struct Case {
        const char* name;
        int lastRow;  // the lowest row written
        int status;
        int row;
        int column;
    };
    const Case cases[] = {
        {"normal end: at the console cursor", 7, 0, 7, 25},
        {"Ctrl+C: column 1 below the count", 7, 130, 8, 1},
        {"SIGTERM", 7, 143, 8, 1},
        {"picture down to row 25: below the screen", 25, 130, 26, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        console::startConsole();
        console::clearScreen();
        console::locate(3, 1);
        console::printText("top");
        console::locate(c.lastRow, 20);
        console::printText("LINES");
        console::locate(7, 25);
        console::endRun(c.status);
        EXPECT_EQ(fake::presentedRow(), c.row);
        EXPECT_EQ(fake::presentedColumn(), c.column);
    }
}

// A coloured blank shows; the shadow's dark grey on black does not, nor
// does a blinking blank.
TEST_F(ConsoleTest, ABlueBlankCountsAsPictureAShadowOrABlinkingBlankDoesNot) {
    console::startConsole();
    console::clearScreen();
    console::screenCells()[console::cellOffset(10, 1)] = {' ', 0x10};
    console::screenCells()[console::cellOffset(11, 1)] = {' ', 0x08};
    console::screenCells()[console::cellOffset(12, 5)] = {0xFF, 0x8F};
    console::endRun(130);
    EXPECT_EQ(fake::presentedRow(), 11);
}

// Before the first clear the text streams at the terminal's cursor: a line
// begun is ended, so the prompt starts on a line of its own.
TEST_F(ConsoleTest, AnInterruptedStreamEndsItsLine) {
    console::startConsole();
    console::printText("half a line");
    console::endRun(130);
    EXPECT_EQ(fake::streamed(), "half a line\n");
    console::resetConsole();
    fake::reset();
    console::startConsole();
    console::printText("a line");
    console::newLine();
    console::endRun(130);
    EXPECT_EQ(fake::streamed(), "a line\n") << "a line already ended gets no second end";
}

}  // namespace
}  // namespace console_test
