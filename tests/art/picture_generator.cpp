#include "tests/art/picture_generator.h"

#include <algorithm>

namespace testing_support {
namespace {

// splitmix64: small, and the same everywhere, unlike the standard
// distributions.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

const std::string esc = "\x1b[";

std::string colour(Random& r) {
    switch (r.below(6)) {
        case 0: return esc + "0m";
        case 1: return esc + std::to_string(30 + r.below(8)) + "m";
        case 2: return esc + std::to_string(40 + r.below(8)) + "m";
        case 3: return esc + "1;" + std::to_string(30 + r.below(8)) + ";" + std::to_string(40 + r.below(8)) + "m";
        case 4: return esc + (r.chance(50) ? "5m" : "7m");
        default: return esc + "m";
    }
}

// A glyph, now and then a control byte that the viewer draws.
char glyph(Random& r) {
    if (r.chance(3)) return static_cast<char>(r.chance(50) ? 0x01 : 0x7f);
    if (r.chance(20)) return static_cast<char>(0xb0 + r.below(4));  // shades and blocks
    return static_cast<char>(' ' + r.below(95));
}

std::string cursorMove(Random& r) {
    switch (r.below(10)) {
        case 0: return esc + std::to_string(1 + r.below(79)) + "C";
        case 1: return esc + std::to_string(1 + r.below(79)) + "D";
        case 2: return esc + "A";
        case 3: return esc + std::to_string(1 + r.below(3)) + "B";
        case 4: return esc + std::to_string(1 + r.below(20)) + ";" + std::to_string(1 + r.below(80)) + "H";
        case 5: return esc + "s";
        case 6: return esc + "u";
        case 7: return esc + "K";
        case 8: return "\t";
        default: return "\b";
    }
}

// A row up to width columns, drawn with glyphs, colours and right moves.
std::string row(Random& r, int width, int colourChance = 15) {
    std::string bytes;
    int column = 0;
    while (column < width) {
        if (r.chance(colourChance)) bytes += colour(r);
        if (r.chance(10)) {
            const int run = std::min(width - column, 1 + r.below(20));
            bytes += esc + std::to_string(run) + "C";
            column += run;
            continue;
        }
        bytes += glyph(r);
        ++column;
    }
    return bytes;
}

std::string lineEnd(Random& r) {
    switch (r.below(20)) {
        case 0: return "\n";
        case 1: return "\r\r\n";
        case 2: return "\r\n\n";
        case 3: return "\r\n\n\n";
        case 4: return "\r";
        case 5: return "\n\r";
        default: return "\r\n";
    }
}

}  // namespace

std::string generatePicture(std::uint64_t seed) {
    Random r{seed};
    std::string picture;
    if (r.chance(20)) picture += esc + "2J";
    const int rows = 1 + r.below(12);
    for (int k = 0; k < rows; ++k) {
        if (r.chance(20)) picture += cursorMove(r);
        const int kind = r.below(10);
        if (kind < 3) picture += row(r, 80);
        else if (kind == 3) picture += row(r, 80) + cursorMove(r);  // a move after the full row, in the same line
        else if (kind == 5) picture += row(r, 40 + r.below(41), 90);  // colours on every cell: past 255 bytes
        else if (kind == 4) picture += esc + std::to_string(1 + r.below(3)) + "B" + row(r, r.below(81));
        else picture += row(r, r.below(81));
        if (r.chance(3)) picture += esc + "3";  // a sequence the line end breaks off
        if (k + 1 < rows || r.chance(50)) picture += lineEnd(r);
    }
    if (r.chance(20)) {
        // A record after the end of the picture, which holds line ends too.
        picture += '\x1a';
        picture += "SAUCE00 record\r\n" + row(r, 40) + "\r\n";
    }
    return picture;
}

}  // namespace testing_support
