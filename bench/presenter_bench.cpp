// One send of the Linux presenter's encoder: from what the terminal shows
// and the console's cells to the bytes that bring the terminal up to date.
// The encoder is pure, so it runs here without a terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/fresh_screen.h"
#include "tests/fake_platform/fake_platform.h"
#include "windows/console/linux/frame.h"
#include "windows/console/screen_cell.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"
#include "windows/windows.h"

namespace {

using console::ScreenCell;
using Screen = std::vector<ScreenCell>;

constexpr backend::TerminalSize fullSize{console::screenRows, console::screenColumns};
// Rows and columns count from one, as locate takes them; an index into the cells has to subtract
// one from each.
constexpr int countRow = 7;
constexpr int countColumn = 20;

// The screen a standard run ends with: two counts and the credits window.
Screen creditsScreen(int linesInput) {
    // Drawing goes through the one shared console, so each call starts it afresh and hands back
    // its own copy of the cells. With linesInput at 1 only the first count is drawn, which gives
    // the picture before a count update; above 1 the second count and the window are added.
    bench::startWindows();
    console::setColour(14);
    console::locate(countRow, countColumn);
    console::printText("LINES INPUT:     " + std::to_string(linesInput));
    if (linesInput > 1) {
        console::locate(8, countColumn);
        console::printText("LINES OUTPUT:    1");
        console::newLine();
        windows::WindowArguments window{10, 1, 7, 30, 11, 1, 2, 0, 1, 25, 1};
        windows::popUpWindow(window);
        std::int16_t line = 1;
        for (const char* text : {"KORVANTI (Ver 1.0)", "ANSI file splicer", "One line, no pauses",
                                 "Made by the KORVANTI team", "for Linux, 2026"})
            windows::printInWindow(line++, text);
        console::locate(17, 1);
    }
    // The cells are copied before the windows are reset, and the copy stays as it is when a later
    // call draws on the console again.
    const ScreenCell* cells = console::screenCells();
    Screen screen(cells, cells + console::screenCellCount);
    windows::resetWindows();
    return screen;
}

// A busy picture: all 256 glyphs over and over, a new colour every 8 cells.
Screen artScreen() {
    Screen screen(console::screenCellCount);
    // The step of 37 is odd, so the colours repeat only after 256 groups, or 2,048 cells. Cells 0
    // to 7 get colour 0, cells 8 to 15 get 37, and cells 56 to 63 get 259 % 256 = 3.
    for (int i = 0; i < console::screenCellCount; ++i)
        screen[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 256),
                                               static_cast<console::Attribute>((i / 8 * 37) % 256)};
    return screen;
}

// The standard terminal in a UTF-8 locale, in 16 colours or in 24 bits.
const backend::Encoding& encodingIn(backend::ColourDepth colours) {
    // Both encodings are built on the first call and kept, so later calls in the timed loop pay
    // only for the choice between them.
    static const backend::Encoding sixteen = backend::makeEncoding(backend::standardFacts());
    static const backend::Encoding trueColour = [] {
        backend::TerminalFacts facts = backend::standardFacts();
        facts.colours = backend::ColourDepth::trueColour;
        return backend::makeEncoding(facts);
    }();
    return colours == backend::ColourDepth::trueColour ? trueColour : sixteen;
}

// Forgets what the terminal shows, then lets the encoder clear it. Only the updated view matters
// here; the bytes are dropped.
backend::TerminalView clearedView() {
    backend::TerminalView view{};
    backend::forgetView(view);
    std::string out;
    backend::encodeClear(out, view, 7, encodingIn(backend::ColourDepth::sixteen));
    benchmark::DoNotOptimize(out.data());
    return view;
}

// The cursor after each send stands where the count ends, as during the read phase.
constexpr int cursorRow = countRow;
// The label is 17 characters long, so a one-digit count stands in column 20 + 17 = 37 and the
// cursor after it in column 38, which is countColumn + 18.
constexpr int cursorColumn = countColumn + 18;

// The view comes from a real send of the screen rather than being filled in by hand, so it holds
// just what the encoder leaves behind after that picture.
backend::TerminalView viewShowing(const Screen& screen, backend::ColourDepth colours) {
    backend::TerminalView view = clearedView();
    std::string out;
    backend::encodeFrame(out, view, screen.data(), cursorRow, cursorColumn, fullSize, encodingIn(colours));
    benchmark::DoNotOptimize(out.data());
    return view;
}

// What the terminal is taken to show before each timed send: nothing known, a cleared screen, the
// very screen being sent, or the one with the earlier count.
enum class From { unknown, cleared, same, countBefore };

// Prepares the starting view outside the timed loop, then encodes the same screen from it in each
// pass. The before screen is read only for countBefore, and must not be null then.
void send(benchmark::State& state, const Screen& screen, From from, const Screen* before,
          backend::ColourDepth colours) {
    backend::TerminalView start{};
    if (from == From::unknown) backend::forgetView(start);
    if (from == From::cleared) start = clearedView();
    if (from == From::same) start = viewShowing(screen, colours);
    if (from == From::countBefore) start = viewShowing(*before, colours);
    std::size_t bytes = 0;
    std::string out;
    // Clearing a string keeps its capacity, so output within this reserve never makes a pass pay
    // for growing the buffer.
    out.reserve(64 * 1024);
    for (auto _ : state) {
        // The encoder updates the view it is given, so each pass needs a new copy; otherwise the
        // second pass would start from a terminal that already shows the screen. The copy is part
        // of the measured time.
        backend::TerminalView view = start;
        out.clear();
        backend::encodeFrame(out, view, screen.data(), cursorRow, cursorColumn, fullSize, encodingIn(colours));
        // Each pass starts from the same view and screen, so the size of the last one stands for
        // them all.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes_per_send"] = static_cast<double>(bytes);
}

void BM_PresentFullScreen_redraw_credits(benchmark::State& state) {
    // The library may call this function several times while it settles the number of iterations;
    // the static screen is drawn only once.
    static const Screen screen = creditsScreen(2);
    send(state, screen, From::unknown, nullptr, backend::ColourDepth::sixteen);
}
void BM_PresentFullScreen_redraw_art(benchmark::State& state) {
    static const Screen screen = artScreen();
    send(state, screen, From::unknown, nullptr, backend::ColourDepth::sixteen);
}
void BM_PresentFullScreen_redraw_art_trueColour(benchmark::State& state) {
    static const Screen screen = artScreen();
    send(state, screen, From::unknown, nullptr, backend::ColourDepth::trueColour);
}
void BM_PresentFullScreen_afterClear_credits(benchmark::State& state) {
    static const Screen screen = creditsScreen(2);
    send(state, screen, From::cleared, nullptr, backend::ColourDepth::sixteen);
}
void BM_PresentFullScreen_afterClear_art(benchmark::State& state) {
    static const Screen screen = artScreen();
    send(state, screen, From::cleared, nullptr, backend::ColourDepth::sixteen);
}
// The starting view already has this picture and this cursor position, so the time is that of
// finding out that the cells have not changed.
void BM_PresentFullScreen_unchanged_art(benchmark::State& state) {
    static const Screen screen = artScreen();
    send(state, screen, From::same, nullptr, backend::ColourDepth::sixteen);
}
void BM_PresentCountUpdate(benchmark::State& state) {
    static const Screen before = creditsScreen(1);
    // Copied from the earlier screen and changed in one cell, so the two differ in nothing but the
    // count's digit.
    static Screen after = [] {
        Screen s = before;
        // Six whole rows come before row 7, and column 37 has index 36 within its row, which is
        // countColumn + 16. The '1' there becomes a '2'.
        s[static_cast<std::size_t>((countRow - 1) * console::screenColumns + countColumn + 16)].character = '2';
        return s;
    }();
    send(state, after, From::countBefore, &before, backend::ColourDepth::sixteen);
}

BENCHMARK(BM_PresentFullScreen_redraw_credits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullScreen_redraw_art)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullScreen_redraw_art_trueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullScreen_afterClear_credits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullScreen_afterClear_art)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullScreen_unchanged_art)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentCountUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
