#pragma once
// The test side of the fake back end: virtual time, recorded waits and tones,
// keys supplied by the test, and what the console asked to show, each also
// in its place on one timeline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "windows/console/platform.h"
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

// What the user saw: the cells and cursor of one present (or of finish).
struct Screen {
    std::vector<console::ScreenCell> cells;
    int row;
    int column;
};

// One thing the program asked of the back end, in the order asked. The index
// points into the list of its kind: screens(), waits(), tones(), keysTaken().
struct Event {
    enum class Kind { present, finish, wait, tone, key };
    Kind kind;
    std::size_t index;
    std::int64_t atUnit;  // the virtual time it was asked at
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
// The line noted for standard error on a fatal signal; empty when none.
const std::string& lastWords();
// Every temporary file noted, in order.
const std::vector<std::string>& notedTemporaryFiles();

void pushKey(std::string key);
void noteBreak();
int keysWaiting();
// The keys the program took, in order.
const std::vector<std::string>& keysTaken();

void setStartCursor(int row, int column);
// The last start asked where the terminal's cursor stands.
bool cursorWanted();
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
    platform::PngRedraw redraw;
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
// The errno writePicture answers from now on, as a full device would give;
// 0 at first.
void setPictureWriteError(int error);
// What outputIsTerminal answers; false at first.
void setOutputIsTerminal(bool terminal);
// Each showProgress call, in order.
struct ProgressRecord {
    int done;
    int total;
    std::int64_t secondsLeft;
    bool operator==(const ProgressRecord&) const = default;
};
const std::vector<ProgressRecord>& progress();
// What showsProgress answers; true at first.
void setShowsProgress(bool shows);
// --- the timeline ---------------------------------------------------------------

// On after reset. A test that limits the process's memory turns it off, so
// that the record takes none of what the program is given; the waits, the
// tones and the last screen are still kept.
void keepTimeline(bool kept);
const std::vector<Event>& timeline();
// Every present and the finish, in order.
const std::vector<Screen>& screens();
// Where wait k (0-based) stands in the timeline.
std::size_t waitEvent(std::size_t k);
// What the user sees while wait k runs: the last screen presented before it.
const Screen& screenDuringWait(std::size_t k);
// The virtual time at which wait k begins.
std::int64_t waitStartUnit(std::size_t k);
// The events after wait k-1 and before wait k; k = waits().size() gives those
// after the last wait.
std::vector<Event> eventsBeforeWait(std::size_t k);
std::vector<ToneRecord> tonesBeforeWait(std::size_t k);
std::vector<const Screen*> screensBeforeWait(std::size_t k);

}  // namespace fake
