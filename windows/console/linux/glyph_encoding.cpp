#include "windows/console/linux/glyph_encoding.h"

#include <iconv.h>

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
    const iconv_t converter = ::iconv_open(facts.codeset.c_str(), "UTF-8");
    for (std::size_t c = 0; c < table.size(); ++c) {
        const char graphic = decGraphic[c];
        const char shown = graphic ? facts.lineDrawing[static_cast<std::size_t>(graphic)] : 0;
        // The locale's own character first: the set is switched only for what it lacks.
        if (convert(converter, glyph(static_cast<std::uint8_t>(c)), table[c])) continue;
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

}  // namespace backend
