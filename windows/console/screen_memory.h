#pragma once
// Direct cell runs between the screen and byte strings: the only way the
// window module reads or writes the screen. Neither moves the cursor.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Cells row..., columns column... of a rectangle (0 = its top row and left
// column), count of them, from screen cell `cell` on.
struct VisibleRun {
    int row;
    int column;
    int count;
    int cell;
};

// A rectangle's rows stand 80 cells apart and are not clipped: a row wider than
// the screen runs on into the rows below, and a later row is drawn over it. So
// what shows of the rectangle is, for each screen cell, the last row that
// covers it. These runs hold exactly those cells, each once, in drawing order:
// never more than the screen's 2,000, however large the rectangle.
std::vector<VisibleRun> visibleRuns(int topRow, int leftColumn, int height, int width);

// The runs' cells, one after another, from the screen into two strings
// (characters and attributes) of that many bytes, and back.
void getRuns(const std::vector<VisibleRun>& runs, std::string& chars, std::string& attributes);
void putRuns(const std::vector<VisibleRun>& runs, const std::string& chars, const std::string& attributes);
std::size_t cellCount(const std::vector<VisibleRun>& runs);

// What a rectangle shows on the screen, into two strings of its visible
// cells, and back: a rectangle within the screen row by row from the top,
// every cell of it.
void saveRegion(int topRow, int leftColumn, int height, int width, std::string& savedChars,
                std::string& savedAttributes);
void restoreRegion(int topRow, int leftColumn, int height, int width, const std::string& savedChars,
                   const std::string& savedAttributes);

}  // namespace console
