/*
 * Plays the terminal's part for output bytes, keeping the screen they would leave as cells with PC
 * attributes. The feed method sorts the bytes into controls, escape sequences and glyphs, and
 * holds an unfinished sequence in pending, so it may be split between calls at any byte. Cursor,
 * colours and character sets are state that later glyphs are printed with. Sequences it has no
 * handling for are collected in unknown rather than dropped.
 */
#include "terminal_emulator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace emulator {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;
// Terminal colour order to PC order; the same table both ways.
constexpr std::array<int, 8> pcColour = {0, 4, 2, 6, 1, 5, 3, 7};
// Indexed by PC colour number, so a colour's place in the table is its attribute value.
constexpr std::array<std::uint32_t, 16> cgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Only an exact match counts; any other colour gives -1, which sgr notes as unknown.
int pcFromRgb(std::uint32_t rgb) {
    const auto found = std::find(cgaPalette.begin(), cgaPalette.end(), rgb);
    return found == cgaPalette.end() ? -1 : static_cast<int>(found - cgaPalette.begin());
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

// Reduces an attribute to what the terminal can show: bit 7 goes without blink, and without
// colours only blink and brightness stay. 0x9E becomes 0x1E without blink, and 0x08 with neither.
console::Attribute visible(console::Attribute attribute, const backend::TerminalFacts& facts) {
    if (!facts.blink) attribute &= 0x7F;
    if (facts.colours == backend::ColourDepth::none) attribute &= 0x88;
    return attribute;
}

Terminal::Terminal(const backend::TerminalFacts& terminalFacts)
    : facts(terminalFacts), cells(static_cast<std::size_t>(rows * columns)) {}

// Packs the current state into a PC attribute. With eight colours, SGR 1;31;44 holds foreground 1,
// bold and background 4; these turn into 12 and 1, so the result is 0x1C.
console::Attribute Terminal::currentShown() const {
    // In 24 bits the colours are held as PC numbers already.
    int fg = foreground;
    if (bold) fg |= 8;
    int pcForeground = (fg & 8) | pcColour[static_cast<std::size_t>(fg & 7)];
    int pcBackground = pcColour[static_cast<std::size_t>(background & 7)];
    // Brightness is already part of the number here, so bold is left out. The reset colours, 7 and
    // 0, are the same in both orders and need no conversion.
    if (facts.colours == backend::ColourDepth::trueColour) {
        pcForeground = foreground;
        pcBackground = background;
    }
    if (facts.colours == backend::ColourDepth::none) {
        pcForeground = fg & 8;
        pcBackground = 0;
    }
    return static_cast<console::Attribute>((blink ? 0x80 : 0) | (pcBackground << 4) | pcForeground);
}

void Terminal::feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!pending.empty()) {
            pending.push_back(c);
            if (pending[0] == '\x1b') {
                const bool csiOpen = pending.size() >= 2 && pending[1] == '[';
                // The size must be above 2 because the opening bracket itself, 0x5B, lies within
                // the range of final bytes.
                if (csiOpen && pending.size() > 2 && byte >= 0x40 && byte <= 0x7E) {
                    csi(std::string_view(pending).substr(2, pending.size() - 3), c);
                    pending.clear();
                } else if (!csiOpen && pending.size() == 2 && (c == '(' || c == ')')) {
                    // A character set choice has one more byte to come; the next pass hands both
                    // to escape.
                    continue;
                } else if (!csiOpen && pending.size() >= 2) {
                    escape(std::string_view(pending).substr(1));
                    pending.clear();
                }
            } else if (pending.size() == utf8Length(static_cast<unsigned char>(pending[0]))) {
                print(pending);
                pending.clear();
            }
            continue;
        }
        // Without UTF-8 a high byte is a whole glyph and goes straight to print.
        if (c == '\x1b' || (facts.utf8 && byte >= 0xC0)) {
            pending.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            control(c);
        } else {
            print(std::string_view(&c, 1));
        }
    }
}

void Terminal::control(char c) {
    switch (c) {
        case '\r': column = 1; break;
        case '\n':
            // The bottom row holds the cursor; the cells do not scroll.
            row = std::min(row + 1, rows);
            if (facts.lineFeedReturns) column = 1;
            break;
        case '\b': column = std::max(column - 1, 1); break;
        case '\x0e': shiftedOut = true; break;
        case '\x0f': shiftedOut = false; break;
        default: unknown.push_back(std::string(1, c));
    }
}

// ESC M on the top row would scroll a real terminal, so there it is noted as unknown instead.
void Terminal::escape(std::string_view sequence) {
    if (sequence == "(0") g0Graphics = true;
    else if (sequence == "(B") g0Graphics = false;
    else if (sequence == ")0") g1Graphics = true;
    else if (sequence == ")B") g1Graphics = false;
    else if (sequence == "M" && row > 1) --row;
    else unknown.push_back("ESC " + std::string(sequence));
}

void Terminal::csi(std::string_view parameters, char final) {
    const bool privateMode = !parameters.empty() && parameters[0] == '?';
    if (privateMode) parameters.remove_prefix(1);
    std::vector<int> values;
    std::vector<bool> given;
    std::size_t start = 0;
    // Runs at least once, so values[0] and given[0] exist even without parameters. The text "12;"
    // gives 12 and then a 0 marked as not given.
    while (start <= parameters.size()) {
        const std::size_t end = std::min(parameters.find(';', start), parameters.size());
        int value = 0;
        std::from_chars(parameters.data() + start, parameters.data() + end, value);
        values.push_back(value);
        given.push_back(end > start);
        start = end + 1;
    }
    // A missing or zero parameter counts as 1, so a bare H goes to the top left corner and ";5H"
    // to row 1, column 5.
    const auto count = [&](std::size_t i) { return i < values.size() && given[i] && values[i] > 0 ? values[i] : 1; };
    switch (final) {
        case 'H': row = std::min(count(0), rows), column = std::min(count(1), columns); return;
        case 'G': column = std::min(count(0), columns); return;
        case 'd': row = std::min(count(0), rows); return;
        case 'A': row = std::max(row - count(0), 1); return;
        case 'B': row = std::min(row + count(0), rows); return;
        case 'C': column = std::min(column + count(0), columns); return;
        case 'D': column = std::max(column - count(0), 1); return;
        case 'm': return sgr(given[0] || values.size() > 1 ? values : std::vector<int>{0});
        case 'J':
            if (values[0] == 2) {
                // Cleared cells take the colours in force now, and the cursor stays where it is.
                for (Cell& cell : cells) cell = Cell{" ", false, currentShown()};
                return;
            }
            break;
        case 'h':
        case 'l':
            if (privateMode && values[0] == 25) cursorVisible = final == 'h';
            // Apart from the cursor's visibility, these modes are accepted without changing any
            // state.
            if ((privateMode && (values[0] == 25 || values[0] == 7 || values[0] == 12)) || (!privateMode && values[0] == 34))
                return;
            break;
    }
    unknown.push_back("CSI " + std::string(privateMode ? "?" : "") + std::string(parameters) + final);
}

void Terminal::sgr(const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) foreground = 7, background = 0, bold = blink = false;
        else if (v == 1) bold = true;
        else if (v == 22) bold = false;
        else if (v == 5) blink = true;
        else if (v == 25) blink = false;
        else if (v >= 30 && v <= 37) foreground = v - 30;
        else if (v >= 90 && v <= 97) foreground = v - 90 + 8;
        else if (v >= 40 && v <= 47) background = v - 40;
        else if ((v == 38 || v == 48) && i + 4 < values.size() && values[i + 1] == 2) {
            // 38;2;170;85;0 makes 0xAA5500, which is PC colour 6.
            const auto rgb = static_cast<std::uint32_t>(values[i + 2] << 16 | values[i + 3] << 8 | values[i + 4]);
            const int pc = pcFromRgb(rgb);
            if (pc < 0) unknown.push_back("rgb off the palette");
            if (v == 38) foreground = pc;
            else background = pc;
            // Skips the colour's own parameters, which would otherwise be read as attributes: the
            // 5 in 38;2;r;g;5 as blink.
            i += 4;
        } else {
            unknown.push_back("SGR " + std::to_string(v));
        }
    }
}

void Terminal::print(std::string_view glyph) {
    const bool graphics = shiftedOut ? g1Graphics : g0Graphics;
    // Row and column count from 1, the cells from 0: row 25, column 80 is cell 1999, the last.
    Cell& cell = cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
    cell = Cell{std::string(glyph), graphics, currentShown()};
    // Autowrap is off: the last column keeps the cursor.
    if (column < columns) ++column;
}

}  // namespace emulator
