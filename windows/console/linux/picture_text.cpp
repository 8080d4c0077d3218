// A picture of any number of rows written out as lines of text: the viewer's
// output, encoded as the presenter encodes the screen.
#include <unistd.h>

#include <string>

#include "windows/console/linux/frame.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/plain_text.h"
#include "windows/console/linux/sgr.h"
#include "windows/console/linux/terminal_facts.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

constexpr char coloursReset[] = "\x1b[0m";

// A cell that shows nothing at the end of a line: a blank on black, steady.
bool showsNothing(console::ScreenCell cell) {
    const bool blank = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
    return blank && (cell.attribute & 0xF0) == 0;
}

// One row in colour: each line starts from a reset, so a line cut out of the
// output still shows its own colours.
void appendColourRow(std::string& out, const console::ScreenCell* row, const Encoding& encoding) {
    int length = console::screenColumns;
    while (length > 0 && showsNothing(row[length - 1])) --length;
    bool known = false;
    console::Attribute attribute = 0;
    CharacterSet set = CharacterSet::normal;
    for (int column = 0; column < length; ++column) {
        appendAttributeChange(out, known, attribute, row[column].attribute, encoding.facts);
        known = true;
        attribute = row[column].attribute;
        appendGlyph(out, set, encoding.glyphs[row[column].character], encoding);
    }
    if (set == CharacterSet::lineDrawing) out += encoding.facts.exitLineDrawing;
    if (known) out += coloursReset;
    out.push_back('\n');
}

}  // namespace
}  // namespace backend

namespace platform {

void writePicture(const console::ScreenCell* cells, int rows, bool colour) {
    // Read here, as the picture may be written without a run having started.
    backend::TerminalFacts facts = backend::readTerminalFacts(nullptr);
    const bool terminal = outputIsTerminal();
    // Only a terminal switches sets; a file or pipe gets look-alikes instead.
    if (!terminal) facts.enterLineDrawing.clear();
    const backend::Encoding encoding = backend::makeEncoding(facts);
    std::string out;
    if (colour && encoding.lineDrawingUsed) out += facts.enableLineDrawing;
    const backend::GlyphTable text = backend::buildGlyphTable(facts, backend::GlyphTarget::text);
    for (int row = 0; row < rows; ++row) {
        const console::ScreenCell* first = cells + row * console::screenColumns;
        if (colour)
            backend::appendColourRow(out, first, encoding);
        else
            backend::appendPlainRow(out, first, text);
    }
    backend::writeOut(out);
}

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
