#include "windows/console/screen_memory.h"

#include <algorithm>

#include "windows/console/text_screen.h"

namespace console {
namespace {

constexpr std::uint16_t colourSegment = 0xB800;
constexpr ScreenCell offScreenCell{' ', 0};

VideoSettings video;

bool onScreen(long cell) { return cell >= 0 && cell < screenCellCount; }

// Indices within both strings; anything else is skipped, never touched.
bool inStrings(const std::string& chars, const std::string& attributes, long index) {
    return index >= 0 && static_cast<unsigned long>(index) < chars.size() &&
           static_cast<unsigned long>(index) < attributes.size();
}

// Rounds towards minus infinity, for rows above the screen.
long floorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The row's cells from `length` on are under the next row.
void addRun(std::vector<VisibleRun>& runs, long firstCell, long row, long length) {
    const long start = firstCell + row * screenColumns;
    const long from = std::max(start, 0L);
    const long to = std::min(start + length, long{screenCellCount});
    if (from < to)
        runs.push_back(VisibleRun{static_cast<int>(row), static_cast<int>(from - start), static_cast<int>(to - from),
                                  static_cast<int>(from)});
}

}  // namespace

void resetScreenMemory() { video = VideoSettings{}; }

// The terminal behind the console is always a colour text screen that can be
// written at any moment, so there is nothing to wait for.
void detectVideo(std::uint16_t& videoSegment, bool& retraceWait) {
    videoSegment = colourSegment;
    retraceWait = false;
    video = VideoSettings{videoSegment, retraceWait};
}

const VideoSettings& videoSettings() { return video; }

void putCells(const std::string& chars, const std::string& attributes, int stringOffset, int count, int cell) {
    ScreenCell* cells = screenCells();
    for (long i = 0; i < count; ++i) {
        const long index = stringOffset + i;
        const long target = cell + i;
        if (!onScreen(target) || !inStrings(chars, attributes, index)) continue;
        const auto k = static_cast<std::size_t>(index);
        cells[target] = ScreenCell{static_cast<std::uint8_t>(chars[k]), static_cast<Attribute>(attributes[k])};
    }
}

void getCells(std::string& chars, std::string& attributes, int stringOffset, int count, int cell) {
    const ScreenCell* cells = screenCells();
    for (long i = 0; i < count; ++i) {
        const long index = stringOffset + i;
        const long source = cell + i;
        if (!inStrings(chars, attributes, index)) continue;
        const ScreenCell c = onScreen(source) ? cells[source] : offScreenCell;
        const auto k = static_cast<std::size_t>(index);
        chars[k] = static_cast<char>(c.character);
        attributes[k] = static_cast<char>(c.attribute);
    }
}

std::vector<VisibleRun> visibleRuns(int topRow, int leftColumn, int height, int width) {
    std::vector<VisibleRun> runs;
    if (height <= 0 || width <= 0) return runs;
    // Not the 16-bit cellIndex: far-off positions of an unchecked window stay
    // far off the screen (where nothing is drawn) instead of wrapping round
    // onto it.
    const long firstCell = cellOffset(topRow, leftColumn);
    // Every row but the last shows at most one screen row's width of its own;
    // only the rows whose cells fall between 0 and 1999 are looked at.
    const long shown = std::min<long>(width, screenColumns);
    const long firstRow = std::max(0L, floorDiv(-firstCell - shown, screenColumns) + 1);
    const long lastRow = std::min<long>(height - 2, floorDiv(screenCellCount - 1 - firstCell, screenColumns));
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
        getCells(chars, attributes, offset, run.count, run.cell);
        offset += run.count;
    }
}

void putRuns(const std::vector<VisibleRun>& runs, const std::string& chars, const std::string& attributes) {
    int offset = 0;
    for (const VisibleRun& run : runs) {
        putCells(chars, attributes, offset, run.count, run.cell);
        offset += run.count;
    }
}

void saveRegion(int topRow, int leftColumn, int height, int width, std::string& savedChars,
                std::string& savedAttributes) {
    const std::vector<VisibleRun> runs = visibleRuns(topRow, leftColumn, height, width);
    savedChars.assign(cellCount(runs), ' ');
    savedAttributes.assign(cellCount(runs), ' ');
    getRuns(runs, savedChars, savedAttributes);
}

void restoreRegion(int topRow, int leftColumn, int height, int width, const std::string& savedChars,
                   const std::string& savedAttributes) {
    putRuns(visibleRuns(topRow, leftColumn, height, width), savedChars, savedAttributes);
}

}  // namespace console
