#pragma once
// Runs of cells written straight into the screen at a row and column, and the
// parts of a window's rectangles that can show on the screen.
#include <string>
#include <vector>

#include "windows/console/screen_cell.h"

namespace windows {

void putRun(int row, int column, const std::string& chars, const std::string& attributes);
// The text in one colour.
void putText(int row, int column, const std::string& text, console::Attribute attribute);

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

// What a rectangle covers on the screen, into two strings of its visible
// cells, and back.
void saveCovered(int topRow, int leftColumn, int height, int width, std::string& chars, std::string& attributes);
void restoreCovered(int topRow, int leftColumn, int height, int width, const std::string& chars,
                    const std::string& attributes);

}  // namespace windows
