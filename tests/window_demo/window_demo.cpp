// The window module on a real terminal with its checks on: a screen of text,
// three windows with shadows and titles, then the misuse that the argument
// names, which ends the run in the module's error box with status 2.
// "scene" draws the text alone and ends the run with status 0.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "windows/console/failure.h"
#include "windows/console/text_screen.h"
#include "windows/windows.h"

namespace {

constexpr int usageStatus = 1;
constexpr int textRows = 22;
constexpr int textColumns = 79;

enum class Misuse { none, openBadColumn, closeNone, printNone, tooMany };

struct MisuseName {
    std::string_view name;
    Misuse misuse;
};

constexpr MisuseName misuseNames[] = {
    {"scene", Misuse::none},           {"open-bad-column", Misuse::openBadColumn},
    {"close-none", Misuse::closeNone}, {"print-none", Misuse::printNone},
    {"too-many", Misuse::tooMany},
};

std::optional<Misuse> misuseNamed(std::string_view name) {
    for (const MisuseName& entry : misuseNames)
        if (entry.name == name) return entry.misuse;
    return std::nullopt;
}

void printUsage() {
    std::string names;
    for (const MisuseName& entry : misuseNames) {
        if (!names.empty()) names += '|';
        names += entry.name;
    }
    std::fprintf(stderr, "usage: korvanti_window_demo %s\n", names.c_str());
}

// Rows of letters that differ from cell to cell, in three colour pairs, so a
// cell given back wrongly shows in the text or in its colours.
void drawText() {
    const int colours[][2] = {{7, 0}, {14, 1}, {0, 3}};
    for (int row = 1; row <= textRows; ++row) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d ", row);
        std::string line = number;
        while (static_cast<int>(line.size()) < textColumns)
            line.push_back(static_cast<char>('A' + (row + static_cast<int>(line.size())) % 26));
        console::setColour(colours[row % 3][0], colours[row % 3][1]);
        console::locate(row, 1);
        console::printText(line);
    }
    console::setColour(7, 0);
    // Where the shell's next line goes once the run is over.
    console::locate(textRows + 1, 1);
}

void open(windows::WindowArguments window, std::string_view text) {
    windows::openWindow(window);
    windows::printInWindow(2, text);
}

// Three windows with different frames, shadows and titles; the first two lie
// partly under the error box.
void openWindows() {
    open({2, 4, 8, 36, 15, 1, 1, 2, 0, 14, 1}, "first, shadow right");
    windows::setWindowTitle(2, "First", -1, -1);
    windows::setWindowTitle(5, "bottom", 10, 1);
    open({6, 30, 10, 40, 0, 7, 2, 1, 1, -1, -1}, "second, shadow left");
    windows::setWindowTitle(1, "Second", 4, 7);
    windows::setWindowTitle(7, "side", -1, -1);
    open({12, 12, 9, 30, 14, 4, 3, 4, 0, 15, 4}, "third, see-through");
    windows::setWindowTitle(3, "Third", -1, -1);
}

void closeAll(int count) {
    for (int i = 0; i < count; ++i) windows::closeWindow();
}

// What a run of a program on the module does, up to its misuse.
void run(Misuse what) {
    console::startConsole();
    windows::setErrorChecks(-1);
    windows::initWindows();
    console::clearScreen();
    drawText();
    switch (what) {
        case Misuse::none: return;
        case Misuse::openBadColumn:
            openWindows();
            open({4, -1, 5, 20, 7, 0, 1, 0, 0, -1, -1}, "never shown");
            return;
        case Misuse::closeNone:
            openWindows();
            closeAll(4);
            return;
        case Misuse::printNone:
            openWindows();
            closeAll(3);
            windows::printInWindow(1, "nowhere");
            return;
        case Misuse::tooMany:
            openWindows();
            open({17, 50, 5, 20, 11, 0, 4, 2, 0, -1, -1}, "fourth");
            open({19, 62, 4, 15, 10, 0, 1, 0, 0, -1, -1}, "fifth");
            open({1, 1, 3, 10, 7, 0, 1, 0, 0, -1, -1}, "sixth");
            return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Misuse> what = argc == 2 ? misuseNamed(argv[1]) : std::nullopt;
    if (!what) {
        printUsage();
        return usageStatus;
    }
    int status = 0;
    try {
        run(*what);
    } catch (const console::RunEnd& end) {
        status = end.status;
    }
    // The tones play out and the terminal comes back; an interruption meanwhile wins.
    try {
        console::endRun();
    } catch (const console::RunEnd& end) {
        status = end.status;
    }
    return status;
}
