#pragma once
// The character sets of window frames, in code page 437.
#include <cstdint>

namespace windows {

struct FrameSet {
    std::uint8_t topLeft;
    std::uint8_t topRight;
    std::uint8_t bottomRight;
    std::uint8_t bottomLeft;
    std::uint8_t vertical;
    std::uint8_t horizontal;
};

// Styles 0 to 13; any other style is a set of character 0.
FrameSet frameSet(int frameStyle);

// Styles 11 to 13 run their top and bottom lines across the corners and draw
// their sides in the text colours.
bool fullWidthLines(int frameStyle);

}  // namespace windows
