/*
 * Checks the life of the window stack: what start-up sizes, what a reset clears and which calls
 * are refused. SetUp leaves every test in a world not yet started, so a capacity is stored before
 * start(), and a test of an unstarted stack leaves start() out. A refusal is either a thrown
 * console::Failure or a silent return; the silent ones are checked by comparing the screen before
 * and after.
 */
#include "tests/windows/window_test.h"
#include "windows/console/failure.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"

namespace window_test {
namespace {

using testing_support::textAt;
using windows::windowStack;

TEST_F(WindowTest, StartUpEmptiesAStackOfFiveAndDetectsTheScreen) {
    start();
    EXPECT_EQ(windowStack().openCount, 0);
    EXPECT_EQ(windowStack().maxWindows, 5);
    // One more than the capacity, because the first window opened uses slots[1].
    EXPECT_EQ(windowStack().slots.size(), 6u);
    EXPECT_EQ(windowStack().lastTitles.size(), 13u);
    EXPECT_EQ(console::videoSettings().videoSegment, 0xB800);
}

TEST_F(WindowTest, CapacityStoredBeforeStartUpIsAtLeastFive) {
    struct Case {
        std::int16_t stored;
        std::int16_t capacity;
    } cases[] = {{0, 5}, {3, 5}, {-4, 5}, {5, 5}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        // The reset zeroes the capacity and start-up fixes it, so the value must be stored between
        // the two.
        freshWorld();
        windows::setMaxWindows(c.stored);
        start();
        EXPECT_EQ(windowStack().maxWindows, c.capacity);
        EXPECT_EQ(windowStack().slots.size(), static_cast<std::size_t>(c.capacity) + 1);
    }
}

TEST_F(WindowTest, OneResetPutsTheStackAndTheConsoleBelowItBackAsBeforeStartUp) {
    windows::setMaxWindows(8);
    start(1);
    // In order: top row, left column, height, width, text colours, frame style, shadow style,
    // beep, frame colours.
    windows::WindowArguments window{3, 10, 5, 40, 7, 0, 2, 0, 0, -1, -1};
    windows::openWindow(window);
    console::locate(12, 30);
    console::setColour(14, 1);
    console::printText("left over");
    windows::resetAll();
    EXPECT_FALSE(windowStack().initialised);
    EXPECT_EQ(windowStack().openCount, 0);
    EXPECT_EQ(windowStack().maxWindows, 0);
    EXPECT_EQ(windowStack().errorChecks, 0);
    EXPECT_EQ(console::videoSettings().videoSegment, 0);
    EXPECT_EQ(console::textScreen().row, 1);
    EXPECT_EQ(console::textScreen().column, 1);
    EXPECT_EQ(console::textScreen().currentAttribute, 7);
    // The window's top edge, columns 10 to 49, must be blank again.
    EXPECT_EQ(textAt(3, 10, 49), repeated(40, ' '));
    EXPECT_EQ(textAt(12, 30, 38), repeated(9, ' '));
}

TEST_F(WindowTest, CapacityIsFixedOnceStarted) {
    start();
    windows::setMaxWindows(9);
    EXPECT_EQ(windowStack().maxWindows, 5);
}

TEST_F(WindowTest, SecondStartUpIsAFailure) {
    start();
    try {
        windows::initWindows();
        FAIL() << "a second start-up was accepted";
    } catch (const console::Failure& failure) {
        EXPECT_EQ(failure.number, console::errorNumber::duplicateDefinition);
    }
}

TEST_F(WindowTest, OperationBeforeStartUpIsAFailureNotACrash) {
    windows::setErrorChecks(1);
    EXPECT_THROW(windows::closeWindow(), console::Failure);
    windows::WindowArguments window{3, 10, 5, 40, 7, 0, 2, 0, 0, -1, -1};
    EXPECT_THROW(windows::openWindow(window), console::Failure);
}

TEST_F(WindowTest, SixthWindowIsRefusedQuietlyButSetsTheLastColours) {
    start();
    for (int i = 0; i < 5; ++i) {
        // These colours differ from the sixth window's, so the last colours checked below can come
        // only from the refused call.
        windows::WindowArguments window{static_cast<std::int16_t>(1 + i), 1, 3, 10, 7, 0, 1, 0, 0, 2, 3};
        windows::openWindow(window);
    }
    // Painted after the five are open, so that even one cell drawn by the sixth would show.
    paintScreen();
    const auto before = screenNow();
    windows::WindowArguments sixth{10, 10, 5, 20, 12, 4, 2, 0, 0, 9, 1};
    windows::openWindow(sixth);
    EXPECT_EQ(screenNow(), before);
    EXPECT_EQ(windowStack().openCount, 5);
    EXPECT_EQ(windowStack().lastFrameFg, 9);
    EXPECT_EQ(windowStack().lastFrameBg, 1);
    EXPECT_EQ(windowStack().lastTextFg, 12);
    EXPECT_EQ(windowStack().lastTextBg, 4);
    EXPECT_TRUE(fake::tones().empty());
}

TEST_F(WindowTest, NothingHappensWithNoWindowOpenAndChecksOff) {
    start();
    // Erasing a title normally stores what it drew, so this text would be replaced if the call got
    // that far.
    windowStack().lastTitles[2] = " kept ";
    paintScreen();
    const auto before = screenNow();
    windows::closeWindow();
    windows::printInWindow(1, "text");
    windows::setWindowTitle(2, "", -1, -1);
    EXPECT_EQ(screenNow(), before);
    EXPECT_EQ(windowStack().openCount, 0);
    EXPECT_EQ(windowStack().lastTitles[2], " kept ");
}

}  // namespace
}  // namespace window_test
