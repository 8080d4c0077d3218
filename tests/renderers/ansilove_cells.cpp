#include "tests/renderers/ansilove_cells.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "windows/console/attributes.h"
#include "tests/linux/png_pixels.h"
#include "tests/support/temp_dir.h"
#include "windows/console/platform.h"

namespace testing_support {
namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int columns = 80;
constexpr int glyphsARow = 32;
constexpr int firstGlyphRow = 2;  // under the row of colours

// A cell's pixels, a bit a pixel, set where it shows the colour asked for.
using Mask = std::array<std::uint8_t, cellHeight>;

// The PNG's colour type, from its header; 2 is RGB, 3 palette colours.
constexpr std::size_t colourTypeAt = 25;
constexpr char rgbColour = 2;

// The pixels libansilove renders, or none for a picture in 24-bit colour.
std::optional<PngPixels> rendered(const std::string& picturePath) {
    const TempDir directory;
    const std::string png = directory.file("picture.png");
    const std::string reason = platform::renderPng(picturePath, png);
    if (!reason.empty()) throw std::runtime_error("libansilove: " + reason);
    const std::string bytes = readFile(png);
    if (bytes.size() > colourTypeAt && bytes[colourTypeAt] == rgbColour) return std::nullopt;
    PngPixels image = decodePng(bytes);
    if (image.width != columns * cellWidth || image.height % cellHeight != 0)
        throw std::runtime_error("libansilove drew a picture of another size than 80 cells of 8 x 16");
    return image;
}

std::uint32_t pixel(const PngPixels& image, int row, int column, int x, int y) {
    const auto at = static_cast<std::size_t>((row * cellHeight + y) * image.width + column * cellWidth + x);
    return image.rgb[at];
}

Mask maskOf(const PngPixels& image, int row, int column, std::uint32_t colour) {
    Mask mask{};
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            if (pixel(image, row, column, x, y) == colour) mask[static_cast<std::size_t>(y)] |= std::uint8_t(0x80 >> x);
    return mask;
}

Mask inverted(Mask mask) {
    for (std::uint8_t& line : mask) line = static_cast<std::uint8_t>(~line);
    return mask;
}

// A byte libansilove acts on instead of drawing; 1Ah would end the picture.
bool isLibraryControl(int byte) { return byte == '\r' || byte == '\n' || byte == '\t' || byte == 0x1a || byte == 0x1b; }

std::string position(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// ESC [ m for the colour in PC order as a foreground, by bright and the ANSI number.
std::string foregroundSgr(int colour) {
    return std::string("\x1b[0;") + (colour & 8 ? "1;" : "") + std::to_string(30 + console::swapColourOrder(colour & 7)) + "m";
}

// The colours in PC order, each drawn as a full block in row 1; then every
// byte, bright white on black, 32 to a row.
std::string calibrationPicture() {
    std::string bytes;
    for (int colour = 0; colour < 16; ++colour) bytes += position(1, colour + 1) + foregroundSgr(colour) + "\xDB";
    bytes += foregroundSgr(15);
    for (int byte = 0; byte < 256; ++byte) {
        if (isLibraryControl(byte)) continue;
        bytes += position(firstGlyphRow + byte / glyphsARow, 1 + byte % glyphsARow) + static_cast<char>(byte);
    }
    return bytes;
}

struct Font {
    std::array<std::uint32_t, 16> palette{};
    std::vector<GlyphLook> looks = std::vector<GlyphLook>(256);
    std::map<Mask, int> glyphOf;  // the first byte that draws the mask
};

const Font& font() {
    static const Font calibrated = [] {
        Font f;
        const TempDir directory;
        const std::optional<PngPixels> drawn = rendered(directory.write("calibration.ans", calibrationPicture()));
        if (!drawn) throw std::runtime_error("libansilove drew the calibration picture in 24-bit colour");
        const PngPixels& image = *drawn;
        for (int colour = 0; colour < 16; ++colour) f.palette[static_cast<std::size_t>(colour)] = pixel(image, 0, colour, 0, 0);
        std::array<std::optional<Mask>, 256> masks;
        for (int byte = 0; byte < 256; ++byte) {
            if (isLibraryControl(byte)) continue;
            const Mask mask = maskOf(image, firstGlyphRow - 1 + byte / glyphsARow, byte % glyphsARow, f.palette[15]);
            masks[static_cast<std::size_t>(byte)] = mask;
            f.glyphOf.emplace(mask, byte);
        }
        for (int byte = 0; byte < 256; ++byte) {
            const auto& mask = masks[static_cast<std::size_t>(byte)];
            if (!mask) continue;
            GlyphLook& look = f.looks[static_cast<std::size_t>(byte)];
            look.same = f.glyphOf.at(*mask);
            const auto inverse = f.glyphOf.find(inverted(*mask));
            if (inverse != f.glyphOf.end()) look.inverse = inverse->second;
            look.empty = *mask == Mask{};
            look.full = *mask == inverted(Mask{});
        }
        return f;
    }();
    return calibrated;
}

// The cell from its pixels: one colour is an empty cell; two are a glyph
// in one of them on the other, read whichever way the font has the glyph.
ShownCell readCell(const Font& f, const PngPixels& image, int row, int column) {
    std::vector<int> colours;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const std::uint32_t rgb = pixel(image, row, column, x, y);
            int index = 0;
            while (index < 16 && f.palette[static_cast<std::size_t>(index)] != rgb) ++index;
            if (index == 16) return {' ', 0, 0, false};
            if (std::find(colours.begin(), colours.end(), index) == colours.end()) colours.push_back(index);
        }
    if (colours.size() == 1) return {' ', colours[0], colours[0], true};
    if (colours.size() > 2) return {' ', 0, 0, false};
    for (int k = 0; k < 2; ++k) {
        const int foreground = colours[static_cast<std::size_t>(k)];
        const auto glyph = f.glyphOf.find(maskOf(image, row, column, f.palette[static_cast<std::size_t>(foreground)]));
        if (glyph != f.glyphOf.end())
            return {static_cast<std::uint8_t>(glyph->second), foreground, colours[static_cast<std::size_t>(1 - k)], true};
    }
    return {' ', 0, 0, false};
}

}  // namespace

const std::vector<GlyphLook>& glyphLooks() { return font().looks; }

ShownPicture showInAnsilove(const std::string& picturePath) {
    const Font& f = font();
    const std::optional<PngPixels> drawn = rendered(picturePath);
    ShownPicture picture;
    if (!drawn) {
        picture.trueColour = true;
        return picture;
    }
    const PngPixels& image = *drawn;
    picture.rows = image.height / cellHeight;
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < columns; ++column) picture.cells.push_back(readCell(f, image, row, column));
    return picture;
}

}  // namespace testing_support
