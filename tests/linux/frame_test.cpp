#include "windows/console/linux/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#define CSI "\x1b["
#define HIDE CSI "?25l"
#define SHOW CSI "?25h"
#define GREY_ON_BLACK CSI "0;37;40m"

namespace {

using backend::ColourMode;
using backend::TerminalSize;
using console::ScreenCell;

constexpr TerminalSize fullSize{25, 80};
constexpr console::Attribute grey = 0x07;
constexpr console::Attribute yellow = 0x0E;

// The terminal just cleared in grey on black, and console cells to match.
struct FrameTest : ::testing::Test {
    backend::TerminalView view{};
    ScreenCell cells[console::screenCellCount];
    std::string cleared;

    void SetUp() override {
        cleared = backend::encodeClear(view, grey, ColourMode::basic);
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', grey});
    }

    void put(int row, int column, std::string_view text, console::Attribute attribute) {
        for (const char c : text)
            cells[(row - 1) * console::screenColumns + column++ - 1] = {static_cast<std::uint8_t>(c), attribute};
    }

    std::string frame(int row, int column, TerminalSize size = fullSize, ColourMode mode = ColourMode::basic) {
        return backend::encodeFrame(view, cells, row, column, size, mode);
    }
};

TEST_F(FrameTest, ClearSetsTheColourBeforeErasing) { EXPECT_EQ(cleared, GREY_ON_BLACK CSI "H" CSI "2J"); }

TEST_F(FrameTest, ClearInAnotherColourChangesOnlyWhatDiffers) {
    EXPECT_EQ(backend::encodeClear(view, 0x17, ColourMode::basic), CSI "44m" CSI "H" CSI "2J");
    std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x17});
    EXPECT_EQ(frame(1, 1), "") << "the view holds the blanks of the new colour";
}

TEST_F(FrameTest, FirstFrameAfterClearSendsOnlyTheText) {
    put(7, 20, "LINES", yellow);
    EXPECT_EQ(frame(7, 25), HIDE CSI "7;20H" CSI "93mLINES" SHOW);
}

TEST_F(FrameTest, NothingChangedSendsNothing) {
    put(3, 3, "abc", grey);
    frame(3, 6);
    EXPECT_EQ(frame(3, 6), "");
}

TEST_F(FrameTest, OnlyTheCursorMoved) {
    EXPECT_EQ(frame(5, 6), CSI "5;6H");
    EXPECT_EQ(frame(5, 9), CSI "9G");
}

TEST_F(FrameTest, ASingleChangedCell) {
    put(7, 20, "LINES", yellow);
    frame(7, 25);
    put(7, 22, "X", yellow);
    EXPECT_EQ(frame(7, 25), HIDE CSI "22G" "X" CSI "25G" SHOW);
}

TEST_F(FrameTest, MovesOnlyBetweenRunsColumnOnlyWithinARow) {
    put(3, 5, "ab", grey);
    put(3, 10, "cd", grey);
    put(4, 1, "e", grey);
    EXPECT_EQ(frame(4, 2), HIDE CSI "3;5Hab" CSI "10Gcd" CSI "4;1He" SHOW);
}

// The clear left the cursor at home, so the first run needs no move.
TEST_F(FrameTest, ColoursChangeOnlyWhereNeeded) {
    put(1, 1, "a", yellow);
    put(1, 2, "b", yellow | 0x80);
    put(1, 3, "c", yellow);
    put(1, 4, "d", 0x1E);
    EXPECT_EQ(frame(1, 5), HIDE CSI "93ma" CSI "5mb" CSI "25mc" CSI "44md" SHOW);
}

TEST_F(FrameTest, GlyphsNotControlCodes) {
    put(2, 1, "\x1b\x0d\xc9", grey);
    EXPECT_EQ(frame(2, 4), HIDE CSI "2;1H" "←♪╔" SHOW);
}

TEST_F(FrameTest, TwentyFourBitColours) {
    put(1, 1, "a", 0x06);
    EXPECT_EQ(frame(1, 2, fullSize, ColourMode::trueColour), HIDE CSI "38;2;170;85;0ma" SHOW);
}

TEST_F(FrameTest, AfterTheRightMarginTheCursorIsUnknown) {
    put(2, 80, "z", grey);
    EXPECT_EQ(frame(2, 5), HIDE CSI "2;80Hz" CSI "2;5H" SHOW);
}

TEST_F(FrameTest, ASmallTerminalGetsOnlyTheCellsThatFit) {
    put(5, 39, "abc", grey);  // column 41 lies beyond the terminal
    put(11, 1, "d", grey);    // so does row 11
    EXPECT_EQ(frame(20, 70, {10, 40}), HIDE CSI "5;39Hab" CSI "10;40H" SHOW);
}

TEST_F(FrameTest, AForgottenViewRedrawsEverythingThatFits) {
    put(2, 2, "x", yellow);
    backend::forgetView(view);
    EXPECT_EQ(frame(1, 1, {3, 4}),
              HIDE CSI "1;1H" GREY_ON_BLACK "    " CSI "2;1H" " " CSI "93mx" CSI "37m  " CSI "3;1H" "    " CSI
                   "1;1H" SHOW);
}

TEST_F(FrameTest, OnAWiderTerminalColumn80IsNoMargin) {
    put(2, 80, "z", grey);
    EXPECT_EQ(frame(2, 5, {30, 100}), HIDE CSI "2;80Hz" CSI "5G" SHOW);
}

}  // namespace
