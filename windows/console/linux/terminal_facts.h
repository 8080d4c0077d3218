#pragma once
// What the terminal and the locale can show, read once at the start of a run
// from the terminal database and the locale; the presenter, the plain-text
// writer and the picture writer all encode through these facts.
#include <array>
#include <string>

namespace backend {

// How many colours the terminal shows: none, 8 (bright foregrounds as bold),
// 16 (SGR 90-97), or the exact palette in 24 bits.
enum class ColourDepth { none, eight, sixteen, trueColour };

struct TerminalFacts {
    ColourDepth colours = ColourDepth::sixteen;
    bool blink = true;
    // The terminal shows blink (SGR 5) as the bright form of the background
    // instead: rxvt and rxvt-unicode, whose TERM begins with "rxvt".
    bool blinkAsBrightBackground = false;
    // Empty when the terminal cannot hide its cursor.
    std::string hideCursor;
    std::string showCursor;
    // The cursor moves beyond CUP, CR and BS that the terminal takes.
    bool columnAbsolute = true;  // CHA
    bool rowAbsolute = true;     // VPA
    bool relativeMoves = true;   // CUF, CUB, CUU, CUD with a count
    // Output processing turns a line feed into CR LF.
    bool lineFeedReturns = false;
    // Line drawing: sent once to make the set available, then to switch in and
    // out; enterLineDrawing is empty when the terminal has none.
    std::string enableLineDrawing;
    std::string enterLineDrawing;
    std::string exitLineDrawing;
    // For each DEC graphic character the byte that shows it in the line-drawing
    // set; 0 where the terminal lacks it.
    std::array<char, 128> lineDrawing{};
    // The terminal answers a cursor position request.
    bool cursorReport = true;
    // The terminal scrolls a region of rows only (DECSTBM).
    bool scrollRegion = true;
    // Setting the title (the status line): the text goes between these two;
    // empty when the terminal has none.
    std::string titleStart;
    std::string titleEnd;
    // The terminal draws a progress bar from OSC 9;4 (Windows Terminal, ConEmu).
    bool progressBar = false;
    // The locale's character set is UTF-8; otherwise codeset names it.
    bool utf8 = true;
    std::string codeset = "UTF-8";
};

// The ECMA-48 forms with DEC line drawing in a UTF-8 locale: what a terminal
// missing from the database gets.
TerminalFacts standardFacts();

// The facts of the terminal type (nullptr: TERM) from the database, falling
// back to the standard forms when it has no entry; the character set from
// the locale's LC_CTYPE settings in the environment.
TerminalFacts readTerminalFacts(const char* terminalType);

// The standard forms with the locale's character set: all that text for a
// file or pipe needs, read without the terminal database.
TerminalFacts readLocaleFacts();

// The facts of the run, read when it started.
const TerminalFacts& terminalFacts();
void setTerminalFacts(const TerminalFacts& facts);

}  // namespace backend
