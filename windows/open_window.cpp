#include <string>

#include "windows/console/attributes.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"
#include "windows/console/tones_keys.h"
#include "windows/frame_sets.h"
#include "windows/window_area.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {
namespace {

constexpr char shadowAttribute = 0x08;  // dark grey on black
constexpr char interiorCharacter = static_cast<char>(0xFF);

bool shadowOnLeft(int shadowStyle) { return shadowStyle >= 1 && shadowStyle <= 9 && shadowStyle % 2 == 1; }
bool shadowOnRight(int shadowStyle) { return shadowStyle >= 2 && shadowStyle <= 10 && shadowStyle % 2 == 0; }
bool seeThrough(int shadowStyle) { return shadowStyle == 3 || shadowStyle == 4; }

// The first failing check, in this order, ends the run in the error box.
void checkArguments(const WindowArguments& window) {
    const int left = window.leftColumn;
    const int top = window.topRow;
    const int pastRight = left + window.width;
    const int pastBottom = top + window.height;
    const struct {
        bool fails;
        const char* message;
        std::int16_t code;
    } checks[] = {
        {left < 0, "Starting Column must be => 0", 1},
        {(left == 0 || left == 1) && shadowOnLeft(window.shadowStyle), "Starting column must be > 1", 2},
        {left > 78, "Starting Column must be < 79", 9},
        {pastRight > 81, "Start Column + Width must be <= 80", 3},
        {pastRight == 81 && shadowOnRight(window.shadowStyle), "Start Column + Width must be < 80", 4},
        {top < 0, "Start Row must be => 0", 5},
        {top > 25, "Start Row must be <= 25", 6},
        {pastBottom == 26 && window.shadowStyle != 0, "Ending row must be < 25", 8},
        {pastBottom > 26, "Ending row must be <= 26", 7},
    };
    for (const auto& check : checks)
        if (check.fails) showErrorBox(check.message, check.code);
}

// Column i of a row of width cells: the first, the fill or the last. A row of
// one cell is its last cell alone, so nothing lands beside the window.
char edged(char first, char fill, char last, int i, int width) {
    if (i == width - 1) return last;
    return i == 0 ? first : fill;
}

// The shadow is the window's rectangle one row down and one column aside;
// the window drawn over it leaves the column beside it and the row below.
void drawShadow(const WindowRecord& window) {
    const int style = window.shadowStyle;
    if (style < 1 || style > 10) return;
    const int column = shadowOnLeft(style) ? window.leftColumn - 1 : window.leftColumn + 1;
    // By style pair; see-through shadows keep the characters that are there.
    constexpr char fills[] = {0x20, 0, static_cast<char>(0xB0), static_cast<char>(0xB1), static_cast<char>(0xB2)};
    const std::vector<console::VisibleRun> runs =
        console::visibleRuns(window.topRow + 1, column, window.height, window.width);
    std::string chars(console::cellCount(runs), fills[(style - 1) / 2]);
    std::string attributes(chars.size(), ' ');
    // The covered area was saved a moment ago, so the screen still shows what
    // it holds under each shadow cell.
    if (seeThrough(style)) console::getRuns(runs, chars, attributes);
    attributes.assign(chars.size(), shadowAttribute);
    console::putRuns(runs, chars, attributes);
}

// One row of a window: its left edge, the cells between and its right edge,
// each a character and an attribute (the edges share one).
struct RowLook {
    char left;
    char fill;
    char right;
    char edgeAttribute;
    char fillAttribute;
};

// Rows 0 and height - 1 are the frame's lines, and a row of one is its
// bottom line; the rows between are its sides around the interior.
RowLook rowLook(const WindowRecord& window, int row) {
    const FrameSet set = frameSet(window.frameStyle);
    const bool across = fullWidthLines(window.frameStyle);
    const auto frame = static_cast<char>(window.frameAttribute);
    const auto text = static_cast<char>(window.textAttribute);
    const auto vertical = static_cast<char>(set.vertical);
    const auto horizontal = static_cast<char>(set.horizontal);
    const bool bottom = row == window.height - 1;
    if (row != 0 && !bottom) return {vertical, interiorCharacter, vertical, across ? text : frame, text};
    const char line = window.frameStyle == 13 ? text : frame;
    if (across) return {horizontal, horizontal, horizontal, line, line};
    if (bottom) return {static_cast<char>(set.bottomLeft), horizontal, static_cast<char>(set.bottomRight), line, line};
    return {static_cast<char>(set.topLeft), horizontal, static_cast<char>(set.topRight), line, line};
}

void drawFrame(const WindowRecord& window) {
    const std::vector<console::VisibleRun> runs =
        console::visibleRuns(window.topRow, window.leftColumn, window.height, window.width);
    std::string chars(console::cellCount(runs), ' ');
    std::string attributes(chars.size(), ' ');
    std::size_t at = 0;
    for (const console::VisibleRun& run : runs) {
        const RowLook look = rowLook(window, run.row);
        for (int i = run.column; i < run.column + run.count; ++i, ++at) {
            chars[at] = edged(look.left, look.fill, look.right, i, window.width);
            attributes[at] = edged(look.edgeAttribute, look.fillAttribute, look.edgeAttribute, i, window.width);
        }
    }
    console::putRuns(runs, chars, attributes);
}

}  // namespace

void openWindow(WindowArguments& window) {
    WindowStack& stack = startedStack();
    if (stack.errorChecks != 0) checkArguments(window);
    if (window.frameFg == -1) window.frameFg = window.textFg;
    if (window.frameBg == -1) window.frameBg = window.textBg;
    // Titles default to these colours, set even by a window refused below.
    stack.lastFrameFg = window.frameFg;
    stack.lastFrameBg = window.frameBg;
    stack.lastTextFg = window.textFg;
    stack.lastTextBg = window.textBg;
    if (stack.openCount >= stack.maxWindows) {
        stack.openCount = stack.maxWindows;
        if (stack.errorChecks != 0) showErrorBox("Too Many Windows Open", 11);
        return;
    }
    ++stack.openCount;
    WindowRecord& record = topWindow(stack);
    record.topRow = window.topRow;
    record.leftColumn = window.leftColumn;
    record.height = windowSpan(window.height);
    record.width = windowSpan(window.width);
    record.frameStyle = window.frameStyle;
    record.shadowStyle = window.shadowStyle;
    record.beepFlag = window.beepFlag;
    record.frameAttribute = console::makeAttribute(window.frameFg, window.frameBg);
    record.textAttribute = console::makeAttribute(window.textFg, window.textBg);
    const Area covered = coveredArea(record);
    console::saveRegion(covered.topRow, covered.leftColumn, covered.height, covered.width, record.savedChars,
                record.savedAttributes);
    // These styles draw their frame in the colours given, yet hand the text
    // colours back as the frame colours of the window.
    if (window.frameStyle == 0 || window.frameStyle == 13) {
        window.frameFg = window.textFg;
        window.frameBg = window.textBg;
    }
    drawShadow(record);
    drawFrame(record);
    console::present();
    if (record.beepFlag != 0) console::beep();
}

}  // namespace windows
