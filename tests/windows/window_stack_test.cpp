#include "tests/windows/window_test.h"
#include "windows/console/failure.h"

namespace window_test {
namespace {

using windows::windowStack;

TEST_F(WindowTest, StartUpEmptiesAStackOfFiveAndDetectsTheScreen) {
    start();
    EXPECT_EQ(windowStack().openCount, 0);
    EXPECT_EQ(windowStack().maxWindows, 5);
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
        windows::resetWindows();
        windows::setMaxWindows(c.stored);
        start();
        EXPECT_EQ(windowStack().maxWindows, c.capacity) << "stored " << c.stored;
        EXPECT_EQ(windowStack().slots.size(), static_cast<std::size_t>(c.capacity) + 1) << "stored " << c.stored;
    }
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
        windows::WindowArguments window{static_cast<std::int16_t>(1 + i), 1, 3, 10, 7, 0, 1, 0, 0, 2, 3};
        windows::openWindow(window);
    }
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
