#pragma once
// A small terminal of our own for the tests: it applies the sequences the
// back end sends to an 80 x 25 grid, so a test can compare every cell with
// what the console holds. Anything it does not know is noted as unknown.
#include <string>
#include <string_view>
#include <vector>

#include "windows/console/linux/terminal_facts.h"
#include "windows/console/screen_cell.h"

namespace emulator {

struct Cell {
    std::string glyph = " ";
    bool lineDrawing = false;  // drawn from the DEC graphics set
    console::Attribute shown = 0x07;  // the attribute as the SGR state gives it
};

struct Terminal {
    explicit Terminal(const backend::TerminalFacts& facts);

    void feed(std::string_view bytes);
    const Cell& at(int cellRow, int cellColumn) const {
        return cells[static_cast<std::size_t>((cellRow - 1) * 80 + cellColumn - 1)];
    }

    backend::TerminalFacts facts;
    std::vector<Cell> cells;
    int row = 1;
    int column = 1;
    bool cursorVisible = true;
    std::vector<std::string> unknown;  // sequences not understood

  private:
    void control(char c);
    void escape(std::string_view sequence);
    void csi(std::string_view parameters, char final);
    void sgr(const std::vector<int>& values);
    void print(std::string_view glyph);
    console::Attribute currentShown() const;

    std::string pending;  // an escape sequence or UTF-8 character begun
    int foreground = 7;   // terminal colour order, 8-15 bright
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool g0Graphics = false;
    bool g1Graphics = false;
    bool shiftedOut = false;
};

// The attribute reduced to what a terminal with these facts can show.
console::Attribute visible(console::Attribute attribute, const backend::TerminalFacts& facts);

}  // namespace emulator
