// The renderer tests' helper: the pictures they show, and what our viewer
// model and libansilove make of a file, as text the Python harness reads.
//   picture_tool pictures DIR FIRST COUNT   picture-SEED.ans for COUNT seeds from FIRST
//   picture_tool model FILE                 the viewer model's cells
//   picture_tool ansilove FILE              libansilove's PNG read back as cells
//   picture_tool terminal FILE              the bytes a BBS terminal program shows a UTF-8 terminal
//   picture_tool glyphs                     each byte's UTF-8 glyph and how libansilove's font draws it
// Cells are written a row a line, 80 to a row, each as five characters: the
// glyph (two hex digits), the foreground (0-f), the background (0-f) in PC
// colour order, and blink (0, 1, or - where the renderer does not show it);
// ????? is a cell that matches no glyph and colours. libansilove's picture
// in 24-bit colour is the one line "24-bit colour".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "art/viewer.h"
#include "tests/art/picture_generator.h"
#include "tests/renderers/ansilove_cells.h"
#include "windows/console/linux/cp437.h"

namespace {

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeCell(int glyph, int foreground, int background, char blink) {
    std::printf("%02x%x%x%c", glyph, foreground, background, blink);
}

int pictures(const std::string& directory, std::uint64_t first, std::uint64_t count) {
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const std::string name = directory + "/picture-" + std::to_string(seed) + ".ans";
        std::ofstream out(name, std::ios::binary);
        out << testing_support::generatePicture(seed);
        if (!out) throw std::runtime_error("cannot write " + name);
    }
    return 0;
}

int model(const std::string& file) {
    const art::Grid grid = art::draw(readFile(file));
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int column = 1; column <= art::columns; ++column) {
            const console::ScreenCell cell = grid.at(row, column);
            writeCell(cell.character, cell.attribute & 0x0f, cell.attribute >> 4 & 0x07, cell.attribute & 0x80 ? '1' : '0');
        }
        std::printf("\n");
    }
    return 0;
}

int ansilove(const std::string& file) {
    const testing_support::ShownPicture picture = testing_support::showInAnsilove(file);
    if (picture.trueColour) std::printf("24-bit colour\n");
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < art::columns; ++column) {
            const testing_support::ShownCell& cell = picture.cells[static_cast<std::size_t>(row * art::columns + column)];
            if (cell.known) writeCell(cell.glyph, cell.foreground, cell.background, '-');
            else std::printf("?????");
        }
        std::printf("\n");
    }
    return 0;
}

// A BBS terminal program shows every byte the viewer draws as its code page
// 437 glyph and stops at the 1Ah that ends the picture; the controls the
// viewer acts on, and the sequences, pass as they are.
bool drawnByTheViewer(unsigned char byte) {
    switch (byte) {
        case '\r': case '\n': case '\t': case '\b': case '\a': case 0x1b: return false;
        default: return byte < 0x20 || byte >= 0x7f;
    }
}

int terminal(const std::string& file) {
    std::string shown;
    for (const char c : readFile(file)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1a) break;
        if (drawnByTheViewer(byte)) shown += backend::glyph(byte);
        else shown += c;
    }
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return 0;
}

int glyphs() {
    const std::vector<testing_support::GlyphLook>& looks = testing_support::glyphLooks();
    for (int byte = 0; byte < 256; ++byte) {
        const testing_support::GlyphLook& look = looks[static_cast<std::size_t>(byte)];
        std::printf("%d %d %d %d %d ", byte, look.same, look.inverse, look.empty ? 1 : 0, look.full ? 1 : 0);
        for (const char c : backend::glyph(static_cast<std::uint8_t>(byte))) std::printf("%02x", static_cast<unsigned char>(c));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "pictures" && argc == 5) return pictures(argv[2], std::stoull(argv[3]), std::stoull(argv[4]));
        if (command == "model" && argc == 3) return model(argv[2]);
        if (command == "ansilove" && argc == 3) return ansilove(argv[2]);
        if (command == "terminal" && argc == 3) return terminal(argv[2]);
        if (command == "glyphs" && argc == 2) return glyphs();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "picture_tool: %s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr, "usage: picture_tool pictures DIR FIRST COUNT | model FILE | ansilove FILE | terminal FILE | glyphs\n");
    return 2;
}
