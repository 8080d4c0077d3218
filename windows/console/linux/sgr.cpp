#include "windows/console/linux/sgr.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "windows/console/attributes.h"
#include "windows/console/linux/escape.h"

namespace backend {
namespace {

constexpr int foregroundBase = 30;
constexpr int brightForegroundBase = 90;
constexpr int backgroundBase = 40;
constexpr int brightBackgroundBase = 100;

// Renditions that an attribute bit turns on and off; bold stands for a
// bright foreground on a terminal of 8 colours or none.
struct Rendition {
    console::Attribute bit;
    int on;
    int off;
};
constexpr Rendition blinkRendition{console::blinkBit, 5, 25};
constexpr Rendition boldRendition{console::brightBit, 1, 22};

constexpr std::array<std::uint32_t, 16> cgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The background as the terminal shows it, 0 to 15. Where blink comes out as
// the bright background, that is what a blinking cell is given where the
// terminal has bright backgrounds, unless it is the cell's own foreground: a
// window's frame is drawn in the bright form of its fill's colour and would
// vanish, so there it keeps its own background.
int shownBackground(console::Attribute a, const TerminalFacts& facts) {
    const int own = console::background(a);
    const int bright = own | console::brightBit;
    const bool brightBackgrounds = facts.colours == ColourDepth::sixteen || facts.colours == ColourDepth::trueColour;
    if (facts.blinkAsBrightBackground && brightBackgrounds && console::blinks(a) && bright != console::foreground(a))
        return bright;
    return own;
}

// The parameters of one SGR, written in place.
struct Parameters {
    std::string& out;
    bool any = false;

    void add(int value) {
        out.append(any ? ";" : CSI);
        any = true;
        char digits[4];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
    void addRgb(int selector, int colour) {
        const std::uint32_t rgb = cgaPalette[static_cast<std::size_t>(colour)];
        for (const int value : {selector, 2, static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                static_cast<int>(rgb & 0xFF)})
            add(value);
    }
    void finish() {
        if (any) out.push_back('m');
    }
};

void addForeground(Parameters& p, int colour, ColourDepth depth) {
    const int ansi = console::swapColourOrder(console::baseColour(colour));
    switch (depth) {
        case ColourDepth::none: return;
        case ColourDepth::eight: return p.add(foregroundBase + ansi);
        case ColourDepth::sixteen: return p.add((colour < 8 ? foregroundBase : brightForegroundBase) + ansi);
        case ColourDepth::trueColour: return p.addRgb(38, colour);
    }
}

void addBackground(Parameters& p, int colour, ColourDepth depth) {
    if (depth == ColourDepth::none) return;
    if (depth == ColourDepth::trueColour) return p.addRgb(48, colour);
    const int base = colour < 8 ? backgroundBase : brightBackgroundBase;
    p.add(base + console::swapColourOrder(console::baseColour(colour)));
}

void addRendition(Parameters& p, const Rendition& r, bool reset, console::Attribute from, console::Attribute to) {
    if ((to & r.bit) && (reset || !(from & r.bit))) p.add(r.on);
    if (!reset && (from & r.bit) && !(to & r.bit)) p.add(r.off);
}

}  // namespace

void appendAttributeChange(std::string& out, bool fromKnown, console::Attribute from, console::Attribute to,
                           const TerminalFacts& facts) {
    if (fromKnown && from == to) return;
    const bool reset = !fromKnown;
    const ColourDepth depth = facts.colours;
    Parameters p{out};
    if (reset) p.add(0);
    const bool brightAsBold = depth == ColourDepth::eight || depth == ColourDepth::none;
    if (brightAsBold) addRendition(p, boldRendition, reset, from, to);
    // On 8 colours the foreground's brightness is the bold above.
    const int fromColour = brightAsBold ? console::baseColour(console::foreground(from)) : console::foreground(from);
    const int toColour = brightAsBold ? console::baseColour(console::foreground(to)) : console::foreground(to);
    if (reset || fromColour != toColour) addForeground(p, console::foreground(to), depth);
    if (reset || shownBackground(from, facts) != shownBackground(to, facts))
        addBackground(p, shownBackground(to, facts), depth);
    if (facts.blink && !facts.blinkAsBrightBackground) addRendition(p, blinkRendition, reset, from, to);
    p.finish();
}

}  // namespace backend
