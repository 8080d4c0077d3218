#pragma once
// A fresh console and fake back end for each console test and each case.
#include <gtest/gtest.h>

#include "tests/fake_platform/fake_platform.h"
#include "windows/console/console_reset.h"
#include "windows/console/text_screen.h"

namespace console_test {

// A world of its own for a test or one case of a table: the fake back end
// and the console as they were before start-up.
inline void freshWorld() {
    fake::reset();
    console::resetAll();
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { freshWorld(); }
};

}  // namespace console_test
