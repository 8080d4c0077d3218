/*
 * Checks how a screen of character cells becomes plain UTF-8 text. Each case lists a few rows,
 * which are laid over a screen of blanks on black, converted through the text glyph table and
 * compared with the exact string expected.
 */
#include "windows/console/linux/plain_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using console::ScreenCell;

// The text holds code page 437 bytes, one a cell from column 1. The default attribute has a blue
// background, on which even trailing blanks show.
struct Line {
    int row;
    std::string text;
    console::Attribute attribute = 0x1E;
};

std::string screenText(const std::vector<Line>& lines) {
    ScreenCell cells[console::screenCellCount];
    std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x07});
    for (const Line& line : lines)
        for (std::size_t i = 0; i < line.text.size(); ++i)
            cells[console::cellOffset(line.row, 1) + static_cast<long>(i)] = {
                static_cast<std::uint8_t>(line.text[i]), line.attribute};
    return backend::plainScreenText(cells, backend::buildGlyphTable(backend::standardFacts(), backend::GlyphTarget::text));
}

TEST(PlainText, RowsUpToTheLastThatShowsWithoutTheBlanksOnBlackThatEndThem) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string expected;
    };
    const std::string full(80, 'w');
    // The background is bits 4 to 6 of the attribute: 0x0E and 0x8F both give 0, black, as bit 7
    // only blinks, while 0x1E gives 1, blue. Texts with a NUL state their length so that it is
    // kept.
    const Case cases[] = {
        {"a blank screen is nothing", {}, ""},
        {"one row", {{1, "AB"}}, "AB\n"},
        {"blank rows above are kept", {{3, "X"}}, "\n\nX\n"},
        {"rows between are empty lines", {{1, "a"}, {4, "b"}}, "a\n\n\nb\n"},
        {"trailing space, NUL and FFh on black go", {{1, std::string("A \0\xFF ", 5), 0x0E}}, "A\n"},
        {"and so do blinking ones", {{1, std::string("A \0\xFF ", 5), 0x8F}}, "A\n"},
        {"a blank on a background shows", {{1, std::string("A \0\xFF ", 5), 0x1E}}, "A  \u00A0 \n"},
        {"a row of only NUL on black is blank", {{2, std::string(80, '\0'), 0x07}}, ""},
        {"a row of blanks on blue is a row", {{2, "  ", 0x10}}, "\n  \n"},
        {"inner blanks stay, NUL as a space", {{1, std::string("A\0 \xFF" "B", 5)}}, "A  \u00A0B\n"},
        {"glyphs in UTF-8", {{1, "\xC9\xCD\xBB\x01"}}, "╔═╗☺\n"},
        {"a full row, the last row", {{25, full}}, std::string(24, '\n') + full + "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(screenText(c.lines), c.expected) << c.name;
}

}  // namespace
