#include "windows/window_cells.h"

#include <algorithm>

#include "windows/console/screen_memory.h"

namespace windows {
namespace {

constexpr long columns = console::screenColumns;
constexpr long screenCells = console::screenCellCount;

// Rounds towards minus infinity, for rows above the screen.
long floorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The row's cells from `length` on are under the next row.
void addRun(std::vector<VisibleRun>& runs, long firstCell, long row, long length) {
    const long start = firstCell + row * columns;
    const long from = std::max(start, 0L);
    const long to = std::min(start + length, screenCells);
    if (from < to)
        runs.push_back(VisibleRun{static_cast<int>(row), static_cast<int>(from - start), static_cast<int>(to - from),
                                  static_cast<int>(from)});
}

}  // namespace

void putRun(int row, int column, const std::string& chars, const std::string& attributes) {
    console::putCells(chars, attributes, 0, static_cast<int>(chars.size()), static_cast<int>(console::cellOffset(row, column)));
}

void putText(int row, int column, const std::string& text, console::Attribute attribute) {
    putRun(row, column, text, std::string(text.size(), static_cast<char>(attribute)));
}

std::vector<VisibleRun> visibleRuns(int topRow, int leftColumn, int height, int width) {
    std::vector<VisibleRun> runs;
    if (height <= 0 || width <= 0) return runs;
    // Not the console's 16-bit cellIndex: far-off positions of an unchecked
    // window stay far off the screen (where nothing is drawn) instead of
    // wrapping round onto it, and so agree with the rectangles saved and restored.
    const long firstCell = console::cellOffset(topRow, leftColumn);
    // Every row but the last shows at most one screen row's width of its own;
    // only the rows whose cells fall between 0 and 1999 are looked at.
    const long shown = std::min<long>(width, columns);
    const long firstRow = std::max(0L, floorDiv(-firstCell - shown, columns) + 1);
    const long lastRow = std::min<long>(height - 2, floorDiv(screenCells - 1 - firstCell, columns));
    for (long row = firstRow; row <= lastRow; ++row) addRun(runs, firstCell, row, shown);
    addRun(runs, firstCell, height - 1, width);
    return runs;
}

std::size_t cellCount(const std::vector<VisibleRun>& runs) {
    std::size_t count = 0;
    for (const VisibleRun& run : runs) count += static_cast<std::size_t>(run.count);
    return count;
}

void getRuns(const std::vector<VisibleRun>& runs, std::string& chars, std::string& attributes) {
    int offset = 0;
    for (const VisibleRun& run : runs) {
        console::getCells(chars, attributes, offset, run.count, run.cell);
        offset += run.count;
    }
}

void putRuns(const std::vector<VisibleRun>& runs, const std::string& chars, const std::string& attributes) {
    int offset = 0;
    for (const VisibleRun& run : runs) {
        console::putCells(chars, attributes, offset, run.count, run.cell);
        offset += run.count;
    }
}

void saveCovered(int topRow, int leftColumn, int height, int width, std::string& chars, std::string& attributes) {
    const std::vector<VisibleRun> runs = visibleRuns(topRow, leftColumn, height, width);
    chars.assign(cellCount(runs), ' ');
    attributes.assign(cellCount(runs), ' ');
    getRuns(runs, chars, attributes);
}

void restoreCovered(int topRow, int leftColumn, int height, int width, const std::string& chars,
                    const std::string& attributes) {
    putRuns(visibleRuns(topRow, leftColumn, height, width), chars, attributes);
}

}  // namespace windows
