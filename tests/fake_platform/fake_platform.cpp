// A back end without a terminal, clock or speaker: every wait advances a
// virtual clock at once and is recorded, so a whole run takes no real time.
// Each request also goes on one timeline, so a test can tell what the user
// saw during a wait and which tones were queued before it.
#include "tests/fake_platform/fake_platform.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "windows/console/failure.h"
#include "windows/console/platform.h"

namespace fake {
namespace {

// Held in one object so that a single assignment clears it all. The times now and toneQueueWait
// count units of a tick, while waits holds tick changes as asked for.
struct State {
    std::int64_t now = 0;
    std::vector<Event> timeline;
    std::vector<std::int64_t> waits;
    std::int64_t toneQueueWait = 0;
    std::vector<ToneRecord> tones;
    std::deque<std::string> keys;
    std::vector<std::string> keysTaken;
    bool breakNoted = false;
    platform::CursorPosition startCursor{1, 1};
    bool cursorWanted = false;
    int startFailure = 0;
    int month = 1;
    double seconds = 0;
    std::string streamed;
    int clears = 0;
    int presents = 0;
    int finishes = 0;
    std::vector<PngRender> pngRenders;
    std::string pngResult;
    std::vector<PictureRecord> pictures;
    std::vector<ProgressRecord> progress;
    bool showsProgress = true;
    int pictureWriteError = 0;
    bool outputIsTerminal = false;
    std::string temporaryFile;
    std::vector<std::string> notedTemporaryFiles;
    std::string lastWords;
    std::vector<Screen> screens;  // the last one only, without the timeline
    bool timelineKept = true;
};

State state;

// A tone stays in the queue until it has finished sounding.
bool stillQueued(const ToneRecord& t) { return t.startUnit + t.units > state.now; }

int tonesInQueue() { return static_cast<int>(std::count_if(state.tones.begin(), state.tones.end(), stillQueued)); }

// A tone starts no earlier than the end of the one before it, so the last in the list also ends
// last.
std::int64_t lastToneEnd() {
    return state.tones.empty() ? 0 : state.tones.back().startUnit + state.tones.back().units;
}

// Call it before adding to the list of that kind and before moving the clock: the index passed is
// the list's present size, where the new entry will stand, and the event takes the time as it is
// now.
void note(Event::Kind kind, std::size_t index) {
    if (state.timelineKept) state.timeline.push_back({kind, index, state.now});
}

// With the timeline off, the first call still adds a screen if there is none, and each later one
// overwrites the last.
void record(Event::Kind kind, const console::ScreenCell* cells, int row, int column) {
    note(kind, state.screens.size());
    if (!state.timelineKept && !state.screens.empty()) {
        // Into the cells already held: no allocation.
        Screen& last = state.screens.back();
        last.cells.assign(cells, cells + console::screenCellCount);
        last.row = row;
        last.column = column;
        return;
    }
    state.screens.push_back({std::vector<console::ScreenCell>(cells, cells + console::screenCellCount), row, column});
}

const Screen& lastScreen() {
    static const Screen none{std::vector<console::ScreenCell>(), 0, 0};
    return state.screens.empty() ? none : state.screens.back();
}

}  // namespace

void reset() { state = State{}; }
void keepTimeline(bool kept) { state.timelineKept = kept; }
std::int64_t now() { return state.now; }
const std::vector<std::int64_t>& waits() { return state.waits; }
std::int64_t toneQueueWaitUnits() { return state.toneQueueWait; }
const std::vector<ToneRecord>& tones() { return state.tones; }
const std::string& temporaryFile() { return state.temporaryFile; }
const std::string& lastWords() { return state.lastWords; }
const std::vector<std::string>& notedTemporaryFiles() { return state.notedTemporaryFiles; }
void pushKey(std::string key) { state.keys.push_back(std::move(key)); }
void noteBreak() { state.breakNoted = true; }
int keysWaiting() { return static_cast<int>(state.keys.size()); }
void setStartCursor(int row, int column) { state.startCursor = {row, column}; }
bool cursorWanted() { return state.cursorWanted; }
void failStart(int number) { state.startFailure = number; }
void setClock(int month, double secondsSinceMidnight) {
    state.month = month;
    state.seconds = secondsSinceMidnight;
}
const std::string& streamed() { return state.streamed; }
int clearCount() { return state.clears; }
int presentCount() { return state.presents; }
const std::vector<console::ScreenCell>& presentedCells() { return lastScreen().cells; }
int presentedRow() { return lastScreen().row; }
int presentedColumn() { return lastScreen().column; }
int finishCount() { return state.finishes; }
const std::vector<PngRender>& pngRenders() { return state.pngRenders; }
void setPngResult(std::string reason) { state.pngResult = std::move(reason); }
const std::vector<PictureRecord>& pictures() { return state.pictures; }
const std::vector<ProgressRecord>& progress() { return state.progress; }
void setPictureWriteError(int error) { state.pictureWriteError = error; }
void setOutputIsTerminal(bool terminal) { state.outputIsTerminal = terminal; }
void setShowsProgress(bool shows) { state.showsProgress = shows; }
const std::vector<std::string>& keysTaken() { return state.keysTaken; }

const std::vector<Event>& timeline() { return state.timeline; }
const std::vector<Screen>& screens() { return state.screens; }

// Searches the timeline alone, so with it off from the start this throws for every k, even though
// waits() has its entries.
std::size_t waitEvent(std::size_t k) {
    for (std::size_t i = 0; i < state.timeline.size(); ++i)
        if (state.timeline[i].kind == Event::Kind::wait && state.timeline[i].index == k) return i;
    throw std::out_of_range("the program made no wait " + std::to_string(k));
}

const Screen& screenDuringWait(std::size_t k) {
    // Starts at the event just before the wait and goes back to event 0. A finish is passed over;
    // only a present counts here.
    for (std::size_t i = waitEvent(k); i-- > 0;)
        if (state.timeline[i].kind == Event::Kind::present) return state.screens[state.timeline[i].index];
    throw std::out_of_range("nothing was presented before wait " + std::to_string(k));
}

std::int64_t waitStartUnit(std::size_t k) { return state.timeline[waitEvent(k)].atUnit; }

std::vector<Event> eventsBeforeWait(std::size_t k) {
    // For the events present, tone, wait 0, present, wait 1, finish: k = 1 takes positions 3 up to
    // 4, the second present; k = 2, the number of waits, takes 5 up to 6, the finish. A larger k
    // throws from waitEvent.
    const std::size_t from = k == 0 ? 0 : waitEvent(k - 1) + 1;
    const std::size_t to = k == state.waits.size() ? state.timeline.size() : waitEvent(k);
    return std::vector<Event>(state.timeline.begin() + static_cast<std::ptrdiff_t>(from),
                              state.timeline.begin() + static_cast<std::ptrdiff_t>(to));
}

std::vector<ToneRecord> tonesBeforeWait(std::size_t k) {
    std::vector<ToneRecord> tones;
    for (const Event& e : eventsBeforeWait(k))
        if (e.kind == Event::Kind::tone) tones.push_back(state.tones[e.index]);
    return tones;
}

std::vector<const Screen*> screensBeforeWait(std::size_t k) {
    // The pointers reach into the shared list. A later present or finish may move its elements and
    // reset drops them, so collect them once the run is over.
    std::vector<const Screen*> shown;
    for (const Event& e : eventsBeforeWait(k))
        if (e.kind == Event::Kind::present) shown.push_back(&state.screens[e.index]);
    return shown;
}

}  // namespace fake

namespace platform {

using fake::state;

CursorPosition start(CursorNeed need) {
    // The exchange clears the number before the throw, so one request fails one start and the next
    // goes through.
    if (state.startFailure != 0) throw console::Failure{std::exchange(state.startFailure, 0)};
    state.cursorWanted = need == CursorNeed::wanted;
    return state.cursorWanted ? state.startCursor : CursorPosition{1, 1};
}
void streamText(std::string_view bytes) { state.streamed.append(bytes); }
void streamLineEnd() { state.streamed.push_back('\n'); }
void screenCleared(console::Attribute) { ++state.clears; }

void present(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    ++state.presents;
    fake::record(fake::Event::Kind::present, cells, cursorRow, cursorColumn);
}

void finish(const console::ScreenCell* cells, int cursorRow, int cursorColumn) {
    ++state.finishes;
    fake::record(fake::Event::Kind::finish, cells, cursorRow, cursorColumn);
}

int writePicture(const console::ScreenCell* cells, int rows, bool colour) {
    // Reads rows * screenColumns cells, so the caller's buffer must hold at least that many. The
    // picture is recorded even when an error is returned.
    state.pictures.push_back({{cells, cells + rows * console::screenColumns}, colour});
    return state.pictureWriteError;
}

bool outputIsTerminal() { return state.outputIsTerminal; }

std::int64_t tickCount() { return state.now / fake::unitsPerTick; }

// Counts tick boundaries, not whole ticks: at 2.5 ticks a wait of 1 ends at tick 3, after half a
// tick. The event is noted first, so its time is when the wait begins.
void waitTicks(std::int64_t changes) {
    fake::note(fake::Event::Kind::wait, state.waits.size());
    state.waits.push_back(changes);
    // The n-th tick change after now falls on a tick boundary.
    state.now = (state.now / fake::unitsPerTick + changes) * fake::unitsPerTick;
}

int currentMonth() { return state.month; }
// The time set by setClock stands for virtual time 0, not for the moment of that call. The cast
// comes before the divisions, so fractions of a tick are kept.
double secondsSinceMidnight() { return state.seconds + static_cast<double>(state.now) / fake::unitsPerTick / console::tick::perSecond; }

bool toneQueueFull() { return fake::tonesInQueue() >= toneQueueCapacity; }

void queueTone(int frequency, std::int64_t units) {
    // Tones end in list order, so the first one found is the next to finish. Moving the clock to
    // its exact end takes it out of the count, as stillQueued wants an end later than now. With a
    // tone from 0 to 10 and the clock at 4, the queue wait grows by 6 and the clock stands at 10.
    while (toneQueueFull()) {
        // Wait until the oldest unfinished tone has sounded.
        const auto first = std::find_if(state.tones.begin(), state.tones.end(), fake::stillQueued);
        const std::int64_t end = first->startUnit + first->units;
        state.toneQueueWait += end - state.now;
        state.now = end;
    }
    // Noted once a place is free, so the event's time is when the tone was accepted, not when it
    // sounds. Accepted at 10 behind a tone that ends at 25, it starts at 25; with nothing left to
    // sound, it starts at 10.
    fake::note(fake::Event::Kind::tone, state.tones.size());
    state.tones.push_back({frequency, units, std::max(state.now, fake::lastToneEnd())});
}

// Time passed here is not added to the queue wait and leaves no event.
void drainTones() { state.now = std::max(state.now, fake::lastToneEnd()); }

bool keyWaiting() { return !state.keys.empty(); }

std::string takeKey() {
    // Without a key, nothing goes on the timeline or into keysTaken.
    if (state.keys.empty()) return "";
    std::string key = std::move(state.keys.front());
    state.keys.pop_front();
    fake::note(fake::Event::Kind::key, state.keysTaken.size());
    state.keysTaken.push_back(key);
    return key;
}

void waitForKey() {
    // Waiting could never end, since keys come only from pushKey; the throw stops the run at once
    // instead.
    if (state.keys.empty()) throw std::logic_error("the program waits for a key that the test never gives");
}

void clearKeys() { state.keys.clear(); }

// Reading the note clears it, so one break is acted on once.
bool takeBreak() { return std::exchange(state.breakNoted, false); }

void endRunIfInterrupted() {
    if (takeBreak()) {
        // Keys pushed before the break go as well, so a later run does not read them.
        clearKeys();
        throw console::RunEnd{130};
    }
}

std::string renderPng(const std::string& picturePath, const std::string& pngPath, PngRedraw redraw) {
    state.pngRenders.push_back({picturePath, pngPath, redraw});
    return state.pngResult;
}
void noteTemporaryFile(const char* path) {
    // Two records of the path: forgetTemporaryFile clears this one, while the list keeps its
    // entry, so a test can still see which files were noted after they are forgotten.
    state.temporaryFile = path;
    state.notedTemporaryFiles.emplace_back(path);
}
void forgetTemporaryFile() { state.temporaryFile.clear(); }
void noteLastWords(const char* line) { state.lastWords = line; }
void forgetLastWords() { state.lastWords.clear(); }

// The fake's interruptions are Ctrl+Break notes, which end a run by its
// status alone; the real death by a signal is the back end's.
void dieOfEndingSignal() {}

void showProgress(int done, int total, std::int64_t secondsLeft) {
    state.progress.push_back({done, total, secondsLeft});
}
bool showsProgress() { return state.showsProgress; }

}  // namespace platform
