#include "windows/console/screen_memory.h"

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

void saveRegion(int topRow, int leftColumn, int height, int width, std::string& savedChars,
                std::string& savedAttributes) {
    savedChars.clear();
    savedAttributes.clear();
    if (height <= 0 || width <= 0) return;
    const auto size = static_cast<std::size_t>(height) * static_cast<std::size_t>(width);
    savedChars.assign(size, ' ');
    savedAttributes.assign(size, ' ');
    for (int r = 0; r < height; ++r)
        getCells(savedChars, savedAttributes, r * width, width, static_cast<int>(cellOffset(long{topRow} + r, leftColumn)));
}

void restoreRegion(int topRow, int leftColumn, int height, int width, const std::string& savedChars,
                   const std::string& savedAttributes) {
    if (height <= 0 || width <= 0) return;
    for (int r = 0; r < height; ++r)
        putCells(savedChars, savedAttributes, r * width, width, static_cast<int>(cellOffset(long{topRow} + r, leftColumn)));
}

}  // namespace console
