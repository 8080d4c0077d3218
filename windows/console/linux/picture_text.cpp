// A picture of any number of rows written out as lines of text: the viewer's
// output, encoded as the presenter encodes the screen.
#include <unistd.h>

#include <string>

#include "windows/console/linux/escape.h"
#include "windows/console/linux/frame.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/plain_text.h"
#include "windows/console/linux/sgr.h"
#include "windows/console/linux/terminal_facts.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

// One row in colour: each line starts from a reset, so a line cut out of the
// output still shows its own colours.
void appendColourRow(std::string& out, const console::ScreenCell* row, const Encoding& encoding) {
    const int length = usedLength(row);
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

int writePicture(const console::ScreenCell* cells, int rows, bool colour) {
    // Read here, as the picture may be written without a run having started;
    // plain text needs only the locale.
    const bool terminal = outputIsTerminal();
    backend::TerminalFacts facts =
        colour || terminal ? backend::readTerminalFacts(nullptr) : backend::readLocaleFacts();
    // Only a terminal switches sets; a file or pipe gets look-alikes instead.
    if (!terminal) facts.enterLineDrawing.clear();
    std::string out;
    // Only the glyph table the output uses is built (each may ask iconv about
    // every glyph).
    if (colour) {
        const backend::Encoding encoding = backend::makeEncoding(facts);
        if (encoding.lineDrawingUsed) out += facts.enableLineDrawing;
        for (int row = 0; row < rows; ++row)
            backend::appendColourRow(out, cells + row * console::screenColumns, encoding);
    } else {
        const backend::GlyphTable text = backend::buildGlyphTable(facts, backend::GlyphTarget::text);
        for (int row = 0; row < rows; ++row) backend::appendPlainRow(out, cells + row * console::screenColumns, text);
    }
    return backend::writeOut(out);
}

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
