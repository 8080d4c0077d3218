/*
 * Checks popUpWindow, which draws a series of widening frames and then opens the real window
 * through the usual path. The tests cover the step sizes from growthSteps, the single stack entry
 * and beep that a pop-up leaves, and the restoring of the screen from before the first step. They
 * also cover how frame colours pass from step to step and what happens when the stack is full or
 * the final window is refused.
 */
#include <stdexcept>

#include "tests/windows/window_test.h"
#include "windows/console/attributes.h"
#include "windows/growth_steps.h"

namespace window_test {
namespace {

using testing_support::attributeAt;
using testing_support::textAt;
using windows::windowStack;

// The centre is leftColumn + width / 2, and the first step is 4 wide from two columns left of it.
// Column 1 with width 30 has centre 16, so the steps run from column 14, width 4, to column 1,
// width 30: 14 steps.
TEST_F(WindowTest, GrowthStepsWidenByTwoAroundTheCentreColumn) {
    struct Case {
        int leftColumn, width;
        std::size_t count;
        int firstColumn, lastColumn, lastWidth;
    } cases[] = {
        {1, 30, 14, 14, 1, 30},  // centre 16
        {1, 31, 14, 14, 1, 30},  // centre 16, the last step one short of the width
        {10, 5, 1, 10, 10, 4},
        {5, 4, 1, 5, 5, 4},
        {5, 3, 0, 0, 0, 0},  // narrower than its first step
        {5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.leftColumn << ", width " << c.width);
        const std::vector<windows::GrowthStep> steps = windows::growthSteps(c.leftColumn, c.width);
        ASSERT_EQ(steps.size(), c.count);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].width, 4 + 2 * static_cast<int>(i)) << "step " << i;
            EXPECT_EQ(steps[i].leftColumn, c.firstColumn - static_cast<int>(i)) << "step " << i;
        }
        // The back() calls below need at least one step.
        if (c.count == 0) continue;
        EXPECT_EQ(steps.back().leftColumn, c.lastColumn);
        EXPECT_EQ(steps.back().width, c.lastWidth);
    }
}

TEST_F(WindowTest, CreditsPopUpGrowsThenOpensOneWindowWithOneBeep) {
    for (const int openBefore : {0, 2}) {
        SCOPED_TRACE(testing::Message() << openBefore << " windows open before");
        freshWorld();
        start();
        console::clearScreen();
        for (int i = 0; i < openBefore; ++i) {
            // A different place from the pop-up, so the cells checked below belong to the pop-up
            // alone.
            windows::WindowArguments below{1, 40, 3, 10, 7, 0, 1, 0, 0, -1, -1};
            windows::openWindow(below);
        }
        const int presents = fake::presentCount();
        windows::WindowArguments window{10, 1, 7, 30, 11, 1, 2, 0, 1, 25, 1};
        windows::popUpWindow(window);
        EXPECT_EQ(windowStack().openCount, openBefore + 1);
        EXPECT_EQ(fake::presentCount() - presents, 14 + 1) << "one for each step and the window";
        // The flag is set, yet the 14 steps are silent; only the final opening beeps.
        EXPECT_EQ(beepCount(fake::tones()), 1);
        EXPECT_EQ(textAt(10, 1, 30), "\xC9" + repeated(28, 0xCD) + "\xBB");
        EXPECT_EQ(textAt(16, 1, 30), "\xC8" + repeated(28, 0xCD) + "\xBC");
        EXPECT_EQ(textAt(13, 1, 31), "\xBA" + repeated(28, 0xFF) + "\xBA ");
        // Foreground 25 is 16 + 9, and the 16 becomes the blink bit: 128 + 1 * 16 + 9 = 153. The
        // text, 11 on 1, gives 27.
        EXPECT_EQ(attributeAt(10, 1), 153);
        EXPECT_EQ(attributeAt(13, 2), 27);
        EXPECT_EQ(textAt(17, 1, 30), std::string(30, ' '));
        const windows::WindowRecord& record = windowStack().slots[static_cast<std::size_t>(openBefore + 1)];
        EXPECT_EQ(record.leftColumn, 1);
        EXPECT_EQ(record.width, 30);
        EXPECT_EQ(record.beepFlag, 1);
    }
}

TEST_F(WindowTest, PopUpWithAFullStackDoesNothing) {
    start();
    for (int i = 0; i < 5; ++i) {
        // The beep flag is 0 so that a tone found at the end could come only from the pop-up.
        windows::WindowArguments window{1, 1, 3, 10, 7, 0, 1, 0, 0, -1, -1};
        windows::openWindow(window);
    }
    paintScreen();
    const auto before = screenNow();
    windows::WindowArguments window{10, 1, 7, 30, 11, 1, 2, 0, 1, 25, 1};
    windows::popUpWindow(window);
    EXPECT_EQ(screenNow(), before);
    EXPECT_EQ(windowStack().openCount, 5);
    EXPECT_TRUE(fake::tones().empty());
}

// The steps overwrite the cells under the window, so its record must hold what was there before
// them. The odd width 31 leaves the last step one column short, and the see-through shadows 3 and
// 4 depend on the old characters.
TEST_F(WindowTest, ClosingAPopUpGivesBackTheScreenBeforeItsFirstStep) {
    const std::int16_t shadowStyles[] = {0, 2, 3, 4};
    for (const std::int16_t shadowStyle : shadowStyles) {
        SCOPED_TRACE(testing::Message() << "shadow " << shadowStyle);
        freshWorld();
        start();
        paintScreen();
        const auto before = screenNow();
        windows::WindowArguments window{5, 20, 7, 31, 11, 1, 2, shadowStyle, 0, 25, 1};
        windows::popUpWindow(window);
        EXPECT_EQ(windowStack().slots[1].savedChars.size(), shadowStyle == 0 ? 7u * 31u : 8u * 33u);
        windows::closeWindow();
        EXPECT_EQ(screenNow(), before);
    }
}

// The first step is drawn in 12 on 4 and hands back 14 on 1, so the later steps and the window
// itself use 14 on 1. A plain opening would record 12 on 4.
TEST_F(WindowTest, StyleZeroPopUpHandsTheTextColoursOnFromItsFirstStep) {
    start();
    windows::WindowArguments window{5, 20, 5, 20, 14, 1, 0, 0, 0, 12, 4};
    windows::popUpWindow(window);
    EXPECT_EQ(window.frameFg, 14);
    EXPECT_EQ(window.frameBg, 1);
    EXPECT_EQ(windowStack().slots[1].frameAttribute, console::makeAttribute(14, 1));
    EXPECT_EQ(attributeAt(5, 20), console::makeAttribute(14, 1));
    EXPECT_EQ(windowStack().lastFrameFg, 14);
}

// The steps skip the position check; it stops only the final window, whose left shadow has no room
// at column 1. The steps take no stack entry, so the one open window is the box.
TEST_F(WindowTest, PopUpWhoseShadowDoesNotFitGrowsThenStopsInTheBox) {
    start(1);
    windows::WindowArguments window{10, 1, 7, 30, 11, 1, 2, 1, 0, 25, 1};
    EXPECT_THROW(windows::popUpWindow(window), std::logic_error);
    EXPECT_NE(testing_support::rowText(4).find("Starting column must be > 1"), std::string::npos);
    EXPECT_EQ(textAt(10, 1, 30), "\xC9" + repeated(28, 0xCD) + "\xBB") << "the last step stays";
    EXPECT_EQ(windowStack().openCount, 1);
}

}  // namespace
}  // namespace window_test
