#pragma once
// A fresh console, window stack and fake back end on a cleared screen, as a
// run has them once it starts its work.
#include "tests/fake_platform/fake_platform.h"
#include "windows/console/text_screen.h"
#include "windows/windows.h"

namespace bench {

inline void startWindows() {
    windows::resetAll();
    windows::initWindows();
    fake::reset();
    // After the clear every window operation reaches the presenter, as in a run.
    console::clearScreen();
}

}  // namespace bench
