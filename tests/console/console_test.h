#pragma once
// A fresh console and fake back end for each console test.
#include <gtest/gtest.h>

#include "tests/fake_platform/fake_platform.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"

namespace console_test {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        console::resetConsole();
        console::resetScreenMemory();
    }
};

}  // namespace console_test
