#include "windows/console/linux/sgr.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "windows/console/linux/escape.h"

namespace backend {
namespace {

constexpr console::Attribute blinkBit = 0x80;
constexpr int foregroundBase = 30;
constexpr int brightForegroundBase = 90;
constexpr int backgroundBase = 40;
constexpr int blinkRendition = 5;
constexpr int steadyRendition = 25;

// The PC counts blue as 1 and red as 4; the terminal the other way round.
constexpr std::array<int, 8> terminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<std::uint32_t, 16> cgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

int foreground(console::Attribute a) { return a & 0x0F; }
int background(console::Attribute a) { return (a >> 4) & 0x07; }

void appendParameter(std::string& out, std::string_view parameter) {
    if (!out.empty()) out.push_back(';');
    out.append(parameter);
}

void appendRgb(std::string& out, std::string_view selector, int colour) {
    const std::uint32_t rgb = cgaPalette[static_cast<std::size_t>(colour)];
    appendParameter(out, selector);
    out += ";2;" + std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
           std::to_string(rgb & 0xFF);
}

void appendForeground(std::string& out, int colour, ColourMode mode) {
    if (mode == ColourMode::trueColour) return appendRgb(out, "38", colour);
    const int base = colour < 8 ? foregroundBase : brightForegroundBase;
    appendParameter(out, std::to_string(base + terminalColour[static_cast<std::size_t>(colour & 7)]));
}

void appendBackground(std::string& out, int colour, ColourMode mode) {
    if (mode == ColourMode::trueColour) return appendRgb(out, "48", colour);
    appendParameter(out, std::to_string(backgroundBase + terminalColour[static_cast<std::size_t>(colour)]));
}

}  // namespace

ColourMode colourModeFromEnvironment() {
    const char* colourTerm = std::getenv("COLORTERM");
    const std::string_view value = colourTerm ? colourTerm : "";
    return value == "truecolor" || value == "24bit" ? ColourMode::trueColour : ColourMode::basic;
}

void appendAttributeChange(std::string& out, bool fromKnown, console::Attribute from, console::Attribute to,
                           ColourMode mode) {
    if (fromKnown && from == to) return;
    // From an unknown state everything is set anew; otherwise only what
    // changed, blink ending with its own "steady" rendition.
    const bool reset = !fromKnown;
    std::string parameters;
    if (reset) parameters = "0";
    if (reset || foreground(from) != foreground(to)) appendForeground(parameters, foreground(to), mode);
    if (reset || background(from) != background(to)) appendBackground(parameters, background(to), mode);
    if ((to & blinkBit) && (reset || !(from & blinkBit))) appendParameter(parameters, std::to_string(blinkRendition));
    if (!reset && (from & blinkBit) && !(to & blinkBit)) appendParameter(parameters, std::to_string(steadyRendition));
    out += CSI + parameters + 'm';
}

}  // namespace backend
