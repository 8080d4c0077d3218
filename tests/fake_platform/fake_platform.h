#pragma once
// The test side of the fake back end: virtual time, recorded waits and tones,
// keys supplied by the test, and what the console asked to show.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/console/screen_cell.h"
#include "windows/console/tick.h"

namespace fake {

// Virtual time counts units of a tick (console::tick::unitsPerTick) from 0.
inline constexpr std::int64_t unitsPerTick = console::tick::unitsPerTick;

struct ToneRecord {
    int frequency;
    std::int64_t units;
    std::int64_t startUnit;  // when it begins to sound
    bool operator==(const ToneRecord&) const = default;
};

void reset();

std::int64_t now();
// The tick changes asked for by each waitTicks call, in order.
const std::vector<std::int64_t>& waits();
// Virtual time spent waiting for a free place in the tone queue.
std::int64_t toneQueueWaitUnits();
const std::vector<ToneRecord>& tones();

// The temporary file noted for removal on a fatal signal; empty when none.
const std::string& temporaryFile();
// Every temporary file noted, in order.
const std::vector<std::string>& notedTemporaryFiles();

void pushKey(std::string key);
void noteBreak();
int keysWaiting();

void setStartCursor(int row, int column);
// The next start raises a failure of this number, as a broken machine would.
void failStart(int number);
void setClock(int month, double secondsSinceMidnight);

// Everything streamed before the first clear; line ends as "\n".
const std::string& streamed();
int clearCount();
int presentCount();
// The cells and cursor of the last present (or of finish).
const std::vector<console::ScreenCell>& presentedCells();
int presentedRow();
int presentedColumn();
int finishCount();

// Each renderPng call, in order; none writes a file.
struct PngRender {
    std::string picturePath;
    std::string pngPath;
    bool operator==(const PngRender&) const = default;
};
const std::vector<PngRender>& pngRenders();
// What renderPng answers from now on: "" (a PNG made) until a test sets a
// reason, as a machine without libansilove would give.
void setPngResult(std::string reason);
// What writePicture was asked to write, call by call.
struct PictureRecord {
    std::vector<console::ScreenCell> cells;
    bool colour;
};
const std::vector<PictureRecord>& pictures();
// What outputIsTerminal answers; false at first.
void setOutputIsTerminal(bool terminal);

}  // namespace fake
