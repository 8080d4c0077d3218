#pragma once
// What the window tests share: a fresh console, stack and fake back end for
// each test and each case, a screen full of distinct cells, and the reading
// of beeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_platform/fake_platform.h"
#include "tests/support/screen_text.h"
#include "windows/console/text_screen.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace window_test {

// A world of its own for a test or one case of a table: the fake back end,
// the console and the window stack as they were before start-up.
inline void freshWorld() {
    fake::reset();
    windows::resetAll();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { freshWorld(); }

    static void start(std::int16_t errorChecks = 0) {
        windows::setErrorChecks(errorChecks);
        windows::initWindows();
    }
};

inline std::vector<console::ScreenCell> screenNow() {
    const console::ScreenCell* cells = console::screenCells();
    return {cells, cells + console::screenCellCount};
}

// Every cell different from its neighbours, so a cell put back in the wrong
// place or not at all shows.
inline void paintScreen() {
    console::ScreenCell* cells = console::screenCells();
    for (int i = 0; i < console::screenCellCount; ++i)
        cells[i] = console::ScreenCell{static_cast<std::uint8_t>('!' + i % 90), static_cast<console::Attribute>(i % 251)};
}

inline console::ScreenCell cellAt(int row, int column) {
    return console::textScreen().cells[console::cellOffset(row, column)];
}

// A window's rectangle as a failing case names it: "top,left heightxwidth".
inline std::string rectangleName(int topRow, int leftColumn, int height, int width) {
    return std::to_string(topRow) + "," + std::to_string(leftColumn) + " " + std::to_string(height) + "x" +
           std::to_string(width);
}

inline std::string repeated(int count, int character) { return std::string(static_cast<std::size_t>(count), static_cast<char>(character)); }

// The beeps among the recorded tones: each a run of tones rising from 37 Hz
// by one step of 76 to 100 while at most 1037 Hz, each 3 units long. Returns
// -1 when the tones are not made of whole beeps.
inline int beepCount(const std::vector<fake::ToneRecord>& tones) {
    int beeps = 0;
    std::size_t i = 0;
    while (i < tones.size()) {
        if (tones[i].frequency != 37 || i + 1 >= tones.size()) return -1;
        const int step = tones[i + 1].frequency - 37;
        if (step < 76 || step > 100) return -1;
        for (int k = 0; k * step <= 1000; ++k, ++i)
            if (i >= tones.size() || tones[i].frequency != 37 + k * step || tones[i].units != 3) return -1;
        ++beeps;
    }
    return beeps;
}

}  // namespace window_test
