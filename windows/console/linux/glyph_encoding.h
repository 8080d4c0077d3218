#pragma once
// Each code page 437 glyph as the bytes that show it: UTF-8 under a UTF-8
// locale; otherwise the locale's own character where it has one, else the
// terminal's line-drawing set for frames and shades, else an ASCII look-alike
// or "?". No entry holds a byte the terminal would take as a control.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/console/linux/terminal_facts.h"

namespace backend {

struct EncodedGlyph {
    std::array<char, 4> bytes;
    std::uint8_t length;
    bool lineDrawing;  // shown from the line-drawing set, between its switches
    std::string_view text() const { return {bytes.data(), length}; }
};

using GlyphTable = std::array<EncodedGlyph, 256>;

// Where the glyphs go: a terminal that switches into its line-drawing set, or
// plain text, which has none.
enum class GlyphTarget { terminal, text };

GlyphTable buildGlyphTable(const TerminalFacts& facts, GlyphTarget target);

// Characters in a text without switching sets, for plain text and streams.
void appendText(std::string& out, const GlyphTable& table, std::string_view characters);

// Printable ASCII shows as itself in every character set the system has, so
// text made only of it needs no table, and no locale read.
constexpr bool isPrintableAscii(std::uint8_t character) { return character >= 0x20 && character < 0x7F; }
bool allPrintableAscii(std::string_view characters);

// A blank: the same in the normal and the line-drawing set, so it is sent in
// whichever is in force.
constexpr bool showsAsSpace(const EncodedGlyph& glyph) { return glyph.length == 1 && glyph.bytes[0] == ' '; }

}  // namespace backend
