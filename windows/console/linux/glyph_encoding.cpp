#include "windows/console/linux/glyph_encoding.h"

#include <iconv.h>

#include <algorithm>

#include "windows/console/linux/cp437.h"

namespace backend {
namespace {

// The DEC graphic character that draws each glyph, 0 for none. Double lines
// and all three shades have no picture of their own there and share one.
constexpr std::array<char, 256> decGraphicFor() {
    std::array<char, 256> graphic{};
    const struct {
        const char* glyphs;
        char graphic;
    } groups[] = {
        {"\xB3\xBA", 'x'},         {"\xC4\xCD", 'q'},         {"\xDA\xC9\xD5\xD6", 'l'}, {"\xBF\xBB\xB8\xB7", 'k'},
        {"\xC0\xC8\xD4\xD3", 'm'}, {"\xD9\xBC\xBE\xBD", 'j'}, {"\xC3\xCC\xC6\xC7", 't'}, {"\xB4\xB9\xB5\xB6", 'u'},
        {"\xC1\xCA\xCF\xD0", 'v'}, {"\xC2\xCB\xD1\xD2", 'w'}, {"\xC5\xCE\xD7\xD8", 'n'}, {"\xB0\xB1\xB2", 'a'},
        {"\xDB", '0'},             {"\xF8", 'f'},             {"\xF1", 'g'},             {"\xF3", 'y'},
        {"\xF2", 'z'},             {"\xE3", '{'},             {"\x9C", '}'},             {"\xF9\xFA\x07", '~'},
        {"\x04", '`'},             {"\x18", '-'},             {"\x19", '.'},             {"\x1A", '+'},
        {"\x1B", ','},
    };
    for (const auto& group : groups)
        for (const char* g = group.glyphs; *g; ++g) graphic[static_cast<std::uint8_t>(*g)] = group.graphic;
    return graphic;
}

constexpr std::array<char, 256> decGraphic = decGraphicFor();

// The ASCII character that looks most like each glyph, where the locale has
// no character for it; "?" where nothing does.
constexpr std::string_view lookAlike =
    " oo*****#o#??dd*"  "><|!PS_|^v><L-^v"  " !\"#$%&'()*+,-./" "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"  "PQRSTUVWXYZ[\\]^_" "`abcdefghijklmno" "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"  "EaAooouuyOUcLYPf"  "aiounNao?--?\?!<>" ":##|++++++|+++++"
    "++++-++++++++=++"  "+++++++++++#####"  "aBGpSsutOOOd8oen"  "=+><()/~o..vn2# ";
static_assert(lookAlike.size() == 256);

// A byte that a terminal acts on instead of showing: C0, DEL and C1.
bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0); }

EncodedGlyph encoded(std::string_view bytes, bool lineDrawing) {
    EncodedGlyph glyph{};
    glyph.length = static_cast<std::uint8_t>(bytes.size());
    bytes.copy(glyph.bytes.data(), bytes.size());
    glyph.lineDrawing = lineDrawing;
    return glyph;
}

// The one code point of a UTF-8 glyph.
char32_t codePoint(std::string_view utf8) {
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 1) return lead;
    char32_t point = lead & (0x3F >> (utf8.size() - 1));
    for (std::size_t i = 1; i < utf8.size(); ++i) point = point << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return point;
}

// ASCII and Latin-1, the C locale's set and the one most others build on,
// are the first code points themselves: no converter is loaded for them.
// 0 for a character set that is neither.
char32_t builtInLimit(const std::string& codeset) {
    if (codeset == "ANSI_X3.4-1968") return 0x80;
    if (codeset == "ISO-8859-1") return 0x100;
    return 0;
}

bool convertBuiltIn(char32_t limit, std::string_view utf8, EncodedGlyph& result) {
    const char32_t point = codePoint(utf8);
    if (point >= limit || isControl(static_cast<unsigned char>(point))) return false;
    const char byte = static_cast<char>(point);
    result = encoded({&byte, 1}, false);
    return true;
}

// The glyph in the locale's character set, when it has it exactly.
bool convert(iconv_t converter, std::string_view utf8, EncodedGlyph& result) {
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in[8] = {};
    utf8.copy(in, sizeof in);
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = utf8.size();
    std::size_t outLeft = sizeof out;
    if (::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) return false;
    const auto length = static_cast<std::size_t>(outPointer - out);
    if (length == 0 || length > result.bytes.size()) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (isControl(static_cast<unsigned char>(out[i]))) return false;
    result = encoded({out, length}, false);
    return true;
}

}  // namespace

GlyphTable buildGlyphTable(const TerminalFacts& facts, GlyphTarget target) {
    GlyphTable table{};
    if (facts.utf8) {
        for (std::size_t c = 0; c < table.size(); ++c) table[c] = encoded(glyph(static_cast<std::uint8_t>(c)), false);
        return table;
    }
    const bool lineDrawing = target == GlyphTarget::terminal && !facts.enterLineDrawing.empty();
    const char32_t builtIn = builtInLimit(facts.codeset);
    const iconv_t converter =
        builtIn != 0 ? reinterpret_cast<iconv_t>(-1) : ::iconv_open(facts.codeset.c_str(), "UTF-8");
    for (std::size_t c = 0; c < table.size(); ++c) {
        const char graphic = decGraphic[c];
        const char shown = graphic ? facts.lineDrawing[static_cast<std::size_t>(graphic)] : 0;
        const std::string_view utf8 = glyph(static_cast<std::uint8_t>(c));
        // The locale's own character first: the set is switched only for what it lacks.
        if (builtIn != 0 ? convertBuiltIn(builtIn, utf8, table[c]) : convert(converter, utf8, table[c])) continue;
        if (lineDrawing && shown && !isControl(static_cast<unsigned char>(shown)))
            table[c] = encoded({&shown, 1}, true);
        else
            table[c] = encoded(lookAlike.substr(c, 1), false);
    }
    if (converter != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter);
    return table;
}

void appendText(std::string& out, const GlyphTable& table, std::string_view characters) {
    for (const char c : characters) out.append(table[static_cast<std::uint8_t>(c)].text());
}

bool allPrintableAscii(std::string_view characters) {
    return std::all_of(characters.begin(), characters.end(),
                       [](char c) { return isPrintableAscii(static_cast<std::uint8_t>(c)); });
}

}  // namespace backend
