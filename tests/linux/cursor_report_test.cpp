/*
 * Checks how the terminal's answer about its cursor is picked out of the input around it. Each
 * case gives the bytes read, the position expected and the bytes that must remain, since those are
 * keys somebody typed.
 */
#include "windows/console/linux/cursor_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CursorReport, TheAnswerIsTakenOutOfWhateverCameWithIt) {
    struct Case {
        std::string input;
        bool found;
        int row;
        int column;
        std::string left;
    };
    // An answer needs both numbers and the final R. Without them the input stays whole, so that
    // bytes arriving later can still complete it.
    const Case cases[] = {
        {"\x1b[25;1R", true, 25, 1, ""},
        {"ab\x1b[7;40Rc", true, 7, 40, "abc"},
        {"\x1b[A\x1b[3;2R", true, 3, 2, "\x1b[A"},  // an arrow key typed ahead stays
        {"\x1b[3;2", false, 0, 0, "\x1b[3;2"},       // not complete yet
        {"\x1b[;2R", false, 0, 0, "\x1b[;2R"},
        {"\x1b[1;5A", false, 0, 0, "\x1b[1;5A"},     // Ctrl+Up, not an answer
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        // The call removes the answer from the string it is given, hence the copy.
        std::string bytes = c.input;
        const auto at = backend::takeCursorReport(bytes);
        ASSERT_EQ(at.has_value(), c.found);
        if (at) {
            EXPECT_EQ(at->row, c.row);
            EXPECT_EQ(at->column, c.column);
        }
        EXPECT_EQ(bytes, c.left);
    }
}

}  // namespace
