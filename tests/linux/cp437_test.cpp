/*
 * Checks the table that turns each code page 437 byte into UTF-8 text. A strict decoder turns
 * every glyph back into its code point, which is then held against general rules, a few named
 * characters and a reference table read from a fixture. The last test sends a string through the
 * glyph table built for output.
 */
#include "windows/console/linux/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "tests/linux/fixture_file.h"
#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/linux/terminal_facts.h"

namespace {

// Decodes one UTF-8 sequence that must fill the whole string; -1 if it is not one.
long decodeSingle(std::string_view text) {
    if (text.empty()) return -1;
    const auto lead = static_cast<std::uint8_t>(text[0]);
    // The leading bits of the first byte give the length; a continuation byte or an impossible
    // lead gives 0 and is refused.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || static_cast<int>(text.size()) != length) return -1;
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For E2 98 BA it leaves 2, and the loop makes that 0x98, then 0x263A.
    long point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        if ((next >> 6) != 0x2) return -1;
        point = (point << 6) | (next & 0x3F);
    }
    // A point that a shorter sequence could hold is refused, as C1 81 for 0x41, and so are the
    // surrogates.
    const long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return point < shortest[length] || (point >= 0xD800 && point <= 0xDFFF) ? -1 : point;
}

TEST(Cp437, EveryGlyphIsOnePrintableCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const long point = decodeSingle(backend::glyph(static_cast<std::uint8_t>(byte)));
        // A glyph that does not decode gives -1 and fails here too.
        EXPECT_GE(point, 0x20) << "byte " << byte;
        EXPECT_NE(point, 0x7F) << "byte " << byte;
        EXPECT_FALSE(point >= 0x80 && point <= 0x9F) << "byte " << byte;
    }
}

TEST(Cp437, NoTwoBytesShareAGlyphExceptTheBlankOfNul) {
    // The set keeps views, not copies, so the glyph texts must outlive the loop.
    std::set<std::string_view> seen;
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_TRUE(seen.insert(backend::glyph(static_cast<std::uint8_t>(byte))).second) << "byte " << byte;
}

TEST(Cp437, PrintableAsciiStandsForItself) {
    // 0x7F is left out because it shows as a house, not as itself.
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(backend::glyph(static_cast<std::uint8_t>(byte)), std::string(1, static_cast<char>(byte)));
}

TEST(Cp437, NamedGlyphs) {
    struct Case {
        std::uint8_t byte;
        std::string_view glyph;
    };
    const Case cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x07, "•"}, {0x0A, "◙"}, {0x1B, "←"}, {0x7F, "⌂"}, {0x80, "Ç"}, {0x9E, "₧"},
        {0xB0, "░"}, {0xB3, "│"}, {0xC9, "╔"}, {0xCD, "═"}, {0xDB, "█"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(backend::glyph(c.byte), c.glyph) << "byte " << int{c.byte};
}

// Every entry against the code page's published mapping, written down
// apart from the table under test.
TEST(Cp437, EveryByteShowsAsThePublishedMappingHasIt) {
    const auto entries = fixture_file::entries("cp437.txt");
    ASSERT_EQ(entries.size(), 256u);
    std::set<int> bytes;
    for (const auto& entry : entries) {
        ASSERT_GE(entry.size(), 2u);
        const int byte = std::stoi(entry[0], nullptr, 16);
        const long point = std::stol(entry[1], nullptr, 16);
        bytes.insert(byte);
        EXPECT_EQ(decodeSingle(backend::glyph(static_cast<std::uint8_t>(byte))), point)
            << "byte " << entry[0] << (entry.size() > 2 ? " " + entry[2] : "");
    }
    // With 256 entries, a repeated byte would leave the set smaller and another byte unchecked.
    EXPECT_EQ(bytes.size(), 256u) << "each byte once";
}

TEST(Cp437, AppendTranslatesEveryByte) {
    std::string out = "x";
    // The length is given because the NUL in the middle would otherwise end the string.
    backend::appendText(out, backend::buildGlyphTable(backend::standardFacts(), backend::GlyphTarget::text),
                        std::string("\x01\0\xC9", 3));
    EXPECT_EQ(out, "x☺ ╔");
}

}  // namespace
