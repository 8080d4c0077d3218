#include "windows/console/linux/plain_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using console::ScreenCell;

struct Line {
    int row;
    std::string text;
};

std::string screenText(const std::vector<Line>& lines) {
    ScreenCell cells[console::screenCellCount];
    std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x07});
    for (const Line& line : lines)
        for (std::size_t i = 0; i < line.text.size(); ++i)
            cells[(line.row - 1) * console::screenColumns + static_cast<int>(i)] = {
                static_cast<std::uint8_t>(line.text[i]), 0x1E};
    return backend::plainScreenText(cells, backend::buildGlyphTable(backend::standardFacts(), backend::GlyphTarget::text));
}

TEST(PlainText, RowsUpToTheLastUsedWithoutTrailingBlanks) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string expected;
    };
    const std::string full(80, 'w');
    const Case cases[] = {
        {"a blank screen is nothing", {}, ""},
        {"one row", {{1, "AB"}}, "AB\n"},
        {"blank rows above are kept", {{3, "X"}}, "\n\nX\n"},
        {"rows between are empty lines", {{1, "a"}, {4, "b"}}, "a\n\n\nb\n"},
        {"trailing space, NUL and FFh go", {{1, std::string("A \0\xFF ", 5)}}, "A\n"},
        {"a row of only NUL is blank", {{2, std::string(80, '\0')}}, ""},
        {"inner blanks stay, NUL as a space", {{1, std::string("A\0 \xFF" "B", 5)}}, "A  \u00A0B\n"},
        {"glyphs in UTF-8", {{1, "\xC9\xCD\xBB\x01"}}, "╔═╗☺\n"},
        {"a full row, the last row", {{25, full}}, std::string(24, '\n') + full + "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(screenText(c.lines), c.expected) << c.name;
}

}  // namespace
