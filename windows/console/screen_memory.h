#pragma once
// Direct cell runs between the screen and byte strings: the only way the
// window module reads or writes the screen. Neither moves the cursor.
#include <cstdint>
#include <string>

namespace console {

struct VideoSettings {
    std::uint16_t videoSegment;
    bool retraceWait;
};

// Finds where the text memory lies; on this platform always colour, no waits.
void detectVideo(std::uint16_t& videoSegment, bool& retraceWait);
const VideoSettings& videoSettings();
void resetScreenMemory();

// Cell cell + i becomes (chars[offset + i], attributes[offset + i]).
// Cells outside the screen are left alone.
void putCells(const std::string& chars, const std::string& attributes, int stringOffset, int count, int cell);
// chars[offset + i] and attributes[offset + i] take cell cell + i.
// A cell outside the screen reads as a blank on black.
void getCells(std::string& chars, std::string& attributes, int stringOffset, int count, int cell);

void saveRegion(int topRow, int leftColumn, int height, int width, std::string& savedChars,
                std::string& savedAttributes);
void restoreRegion(int topRow, int leftColumn, int height, int width, const std::string& savedChars,
                   const std::string& savedAttributes);

}  // namespace console
