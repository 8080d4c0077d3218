#pragma once
// The code page 437 glyphs in UTF-8: every byte of a cell is a picture, so
// no byte reaches the terminal as a control code.
#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

std::string_view glyph(std::uint8_t character);
void appendGlyphs(std::string& out, std::string_view characters);

}  // namespace backend
