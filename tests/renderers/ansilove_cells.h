#pragma once
// libansilove's picture read back as cells: the PNG it renders is cut into
// the 8 x 16 pixel cells of its font, and each cell is matched against the
// glyphs and colours libansilove itself drew in a calibration picture, so the
// reading holds for whatever font and palette the installed version has.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A cell as it shows: the glyph, and the foreground and background colours
// in PC order (0-15). An empty cell shows one colour, written as a space in
// that colour on that colour. known is false when no glyph of the font and
// no pair of the palette's colours draws the cell.
struct ShownCell {
    std::uint8_t glyph = ' ';
    int foreground = 7;
    int background = 0;
    bool known = true;
};

struct ShownPicture {
    int rows = 0;
    std::vector<ShownCell> cells;  // 80 a row
    // libansilove takes any ESC [ ... t for a 24-bit colour and then draws
    // the whole picture in 24-bit colour, in a PNG kind (filtered RGB rows)
    // that the decoder does not read: no cells then.
    bool trueColour = false;
};

// What the font draws for each byte, as libansilove rendered it: the first
// byte with the same pixels (every byte of a group of look-alikes reads back
// as it), and that of the inverse pixels, or -1. Bytes libansilove takes as
// controls (CR, LF, TAB, 1Ah, ESC) have no picture: -1 in both.
struct GlyphLook {
    int same = -1;
    int inverse = -1;
    bool empty = false;  // no pixel of the foreground
    bool full = false;   // no pixel of the background
};

// Renders a calibration picture through libansilove, once a process; throws
// std::runtime_error when the library cannot render.
const std::vector<GlyphLook>& glyphLooks();

// The picture libansilove renders for the file.
ShownPicture showInAnsilove(const std::string& picturePath);

}  // namespace testing_support
