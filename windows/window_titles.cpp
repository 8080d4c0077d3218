#include <string>

#include "windows/console/attributes.h"
#include "windows/console/rounding.h"
#include "windows/console/text_screen.h"
#include "windows/frame_sets.h"
#include "windows/window_cells.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {
namespace {

constexpr unsigned char eraseMarker = 234;
constexpr int firstSidePosition = 7;
constexpr int lastPosition = 12;
constexpr int firstSideTitleless = 5;  // frame styles from here on have no side titles

// To the nearest integer, a half to the even neighbour.
int roundedHalf(int twice) { return static_cast<int>(console::roundHalfEven(twice / 2.0)); }

// An erase draws the frame's own line, except that the blank frame 255 of
// styles 0 and 13 is erased with the plain blank.
char lineCharacter(std::uint8_t frameCharacter) {
    return static_cast<char>(frameCharacter == 0xFF ? 0x20 : frameCharacter);
}

// Positions 1-6: along the top or bottom frame line.
void drawLineTitle(WindowStack& stack, int position, const std::string& title, bool erase,
                   console::Attribute attribute) {
    const WindowRecord& window = topWindow(stack);
    const int place = (position - 1) % 3;  // 0 left, 1 centre, 2 right
    std::string drawn;
    if (erase) {
        drawn.assign(title.size() + (place == 1 ? 2 : 1), lineCharacter(frameSet(window.frameStyle).horizontal));
    } else {
        drawn = (place == 0 ? "" : " ") + title + (place == 2 ? "" : " ");
    }
    const int length = static_cast<int>(drawn.size());
    const int row = position <= 3 ? window.topRow : window.topRow + window.height - 1;
    const int columns[] = {
        window.leftColumn + 1,
        roundedHalf(2 * (window.leftColumn + window.width / 2) - length),
        window.leftColumn + window.width - 1 - length,
    };
    putText(row, columns[place], drawn, attribute);
    stack.lastTitles[static_cast<std::size_t>(position)] = drawn;
}

// Positions 7-12: down a side line, one cell a row, between the corners.
// They are not remembered.
void drawSideTitle(const WindowRecord& window, int position, std::string title, bool erase,
                   console::Attribute attribute) {
    const int room = window.height - 4;
    if (window.frameStyle >= firstSideTitleless || room < 0) return;
    const char line = lineCharacter(frameSet(window.frameStyle).vertical);
    if (erase) title.assign(title.size(), line);
    if (static_cast<int>(title.size()) > room) title.resize(static_cast<std::size_t>(room));
    const int offset = roundedHalf(room - static_cast<int>(title.size()));
    const std::string pad(1, erase ? line : ' ');
    const std::string drawn = pad + title + pad;
    const int length = static_cast<int>(drawn.size());
    const bool leftSide = position == 7 || position == 9 || position == 10;
    const int column = leftSide ? window.leftColumn : window.leftColumn + window.width - 1;
    // The row before the first cell: centred, from the top, or to the bottom.
    const int before = position <= 8 ? window.topRow + offset
                       : position == 9 || position == 11 ? window.topRow
                                                         : window.topRow + window.height - 2 - length;
    for (int i = 1; i <= length; ++i)
        putText(before + i, column, std::string(1, drawn[static_cast<std::size_t>(i - 1)]), attribute);
}

}  // namespace

void setWindowTitle(std::int16_t position, std::string_view title, std::int16_t titleFg, std::int16_t titleBg) {
    WindowStack& stack = startedStack();
    const console::Attribute attribute = console::makeAttribute(titleFg == -1 ? stack.lastFrameFg : titleFg,
                                                                titleBg == -1 ? stack.lastFrameBg : titleBg);
    if (!windowOpen(stack)) return;
    if (position < 1 || position > lastPosition) return;
    const bool erase = title.empty() || static_cast<unsigned char>(title.front()) == eraseMarker;
    // An erase names the title after its marker, or else the one last drawn there.
    const std::string text = !erase              ? std::string(title)
                             : title.size() > 1 ? std::string(title.substr(1))
                                                : stack.lastTitles[static_cast<std::size_t>(position)];
    if (position < firstSidePosition) {
        drawLineTitle(stack, position, text, erase, attribute);
    } else {
        drawSideTitle(topWindow(stack), position, text, erase, attribute);
    }
    console::present();
}

}  // namespace windows
