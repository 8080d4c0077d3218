#pragma once
// The code page 437 glyphs in UTF-8: every byte of a cell is a picture, so
// no byte reaches the terminal as a control code.
#include <cstdint>
#include <string_view>

namespace backend {

std::string_view glyph(std::uint8_t character);

}  // namespace backend
