// Fuzzes the window module with its checks off: sequences of open, pop-up,
// print, title and close with any 16-bit arguments, on a screen full of
// patterned cells.
//
// The input: a byte for the capacity asked for, four for the pattern, two
// for the cursor, then the operations, each a byte that picks it followed by
// its arguments. A number is one byte below C0h for a value near the screen
// (-4 to 85), or a byte from C0h on and two more for any 16-bit value. A text
// is a length byte and that many bytes.
//
// After every operation the stack holds exactly the windows opened and not
// yet closed, within its capacity, and the cursor and colour are untouched.
// An operation that finds no free slot or no open window draws nothing; a
// close restores every cell of the screen when nothing was drawn since the
// window opened. AddressSanitizer watches every cell run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fake_platform/fake_platform.h"
#include "tests/fuzz/require.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace {

using fuzzing::require;

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

bool exhausted(const Bytes& in) { return in.at >= in.size; }

std::uint8_t takeByte(Bytes& in) { return exhausted(in) ? 0 : in.data[in.at++]; }

std::int16_t takeNumber(Bytes& in) {
    const std::uint8_t first = takeByte(in);
    if (first < 0xC0) return static_cast<std::int16_t>(first % 90 - 4);
    const std::uint8_t high = takeByte(in);
    return static_cast<std::int16_t>(high << 8 | takeByte(in));
}

std::string takeText(Bytes& in) {
    std::string text;
    for (std::uint8_t length = takeByte(in); length > 0 && !exhausted(in); --length)
        text.push_back(static_cast<char>(takeByte(in)));
    return text;
}

windows::WindowArguments takeWindow(Bytes& in) {
    windows::WindowArguments window{};
    for (std::int16_t* field : {&window.topRow, &window.leftColumn, &window.height, &window.width, &window.textFg,
                                &window.textBg, &window.frameStyle, &window.shadowStyle, &window.beepFlag,
                                &window.frameFg, &window.frameBg})
        *field = takeNumber(in);
    return window;
}

using Screen = std::vector<console::ScreenCell>;

Screen screen() {
    const console::ScreenCell* cells = console::screenCells();
    return Screen(cells, cells + console::screenCellCount);
}

// Every cell differs from its neighbours, so a cell put back in the wrong
// place shows.
void fillScreen(std::uint32_t seed) {
    console::ScreenCell* cells = console::screenCells();
    for (int i = 0; i < console::screenCellCount; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        cells[i] = {static_cast<std::uint8_t>(seed), static_cast<console::Attribute>(seed >> 8)};
    }
}

struct Cursor {
    int row;
    int column;
    console::Attribute attribute;
    bool scrollPending;
    bool operator==(const Cursor&) const = default;
};

Cursor cursor() {
    const console::TextScreen& text = console::textScreen();
    return {text.row, text.column, text.currentAttribute, text.scrollPending};
}

struct OpenedWindow {
    Screen before;
    bool untouched;  // nothing drawn since it opened
};

void start(Bytes& in) {
    fake::reset();
    windows::resetAll();
    windows::setErrorChecks(0);
    windows::setMaxWindows(static_cast<std::int16_t>(takeByte(in) % 12));
    windows::initWindows();
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = seed << 8 | takeByte(in);
    fillScreen(seed | 1);  // never 0, where the pattern would stay 0
    const int row = takeByte(in) % console::screenRows + 1;
    console::locate(row, takeByte(in) % console::screenColumns + 1);
}

void openOne(Bytes& in, bool popUp, std::vector<OpenedWindow>& opened) {
    windows::WindowArguments window = takeWindow(in);
    const Screen before = screen();
    if (popUp)
        windows::popUpWindow(window);
    else
        windows::openWindow(window);
    if (static_cast<std::size_t>(windows::windowStack().openCount) == opened.size() + 1)
        opened.push_back({before, true});
    else
        require(screen() == before, "a window that found no free slot drew");
}

// Text and titles may fall anywhere, even outside the windows.
void drawInto(Bytes& in, bool title, std::vector<OpenedWindow>& opened) {
    const Screen before = screen();
    const std::int16_t place = takeNumber(in);
    const std::string text = takeText(in);
    if (title) {
        const std::int16_t fg = takeNumber(in);
        windows::setWindowTitle(place, text, fg, takeNumber(in));
    } else {
        windows::printInWindow(place, text);
    }
    if (opened.empty()) require(screen() == before, "text drawn with no window open");
    for (OpenedWindow& window : opened) window.untouched = false;
}

void closeOne(std::vector<OpenedWindow>& opened) {
    const Screen before = screen();
    windows::closeWindow();
    if (opened.empty()) {
        require(screen() == before, "a close with no window open drew");
        return;
    }
    if (opened.back().untouched) require(screen() == opened.back().before, "a close that left cells changed");
    opened.pop_back();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    start(in);
    const Cursor startCursor = cursor();
    std::vector<OpenedWindow> opened;
    while (!exhausted(in)) {
        switch (takeByte(in) % 5) {
            case 0: openOne(in, false, opened); break;
            case 1: openOne(in, true, opened); break;
            case 2: drawInto(in, false, opened); break;
            case 3: drawInto(in, true, opened); break;
            default: closeOne(opened); break;
        }
        const windows::WindowStack& stack = windows::windowStack();
        require(stack.openCount >= 0 && stack.openCount <= stack.maxWindows, "openCount outside 0 to maxWindows");
        require(static_cast<std::size_t>(stack.openCount) == opened.size(), "openCount is not the windows left open");
        require(cursor() == startCursor, "a window operation moved the cursor or changed the colour");
    }
    return 0;
}
