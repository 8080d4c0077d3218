/*
 * Turns screen cells into lines of text; usedLength decides both where a row is cut and which
 * bottom rows are dropped.
 */
#include "windows/console/linux/plain_text.h"

#include "windows/console/attributes.h"

namespace backend {

int usedLength(const console::ScreenCell* row) {
    // Scans from the right, so blanks between words stay.
    int length = console::screenColumns;
    while (length > 0 && !console::showsSomething(row[length - 1])) --length;
    return length;
}

void appendPlainRow(std::string& out, const console::ScreenCell* row, const GlyphTable& glyphs) {
    const int length = usedLength(row);
    for (int column = 0; column < length; ++column) out.append(glyphs[row[column].character].text());
    out.push_back('\n');
}

std::string plainScreenText(const console::ScreenCell* cells, const GlyphTable& glyphs) {
    // Counted from 1, so it is also the number of rows written below; a blank screen gives 0 and
    // empty text.
    int lastRow = console::screenRows;
    while (lastRow > 0 && usedLength(cells + console::cellOffset(lastRow, 1)) == 0) --lastRow;
    std::string text;
    for (int row = 0; row < lastRow; ++row) appendPlainRow(text, cells + row * console::screenColumns, glyphs);
    return text;
}

}  // namespace backend
