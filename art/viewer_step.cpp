#include "art/viewer_step.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "art/sequence_step.h"

namespace art {
using namespace ground;

namespace {

bool isTerminal(const Viewer& v) { return v.convention == Convention::xterm || v.convention == Convention::tmux; }

void selectGraphicRendition(Viewer& v) {
    const int count = std::max(1, std::min(v.parameterCount, parameterLimit));
    for (int i = 0; i < count; ++i) {
        const int value = i < v.parameterCount ? v.parameters[static_cast<std::size_t>(i)] : 0;
        Pen& pen = v.pen;
        if (value == 0) pen = Pen{};
        else if (value == 1) pen.bright = true;
        else if (value == 22) pen.bright = false;
        else if (value == 5) pen.blink = true;
        else if (value == 25) pen.blink = false;
        else if (value == 7) pen.reverse = true;
        else if (value == 27) pen.reverse = false;
        else if (value >= 30 && value <= 37) pen.foreground = console::swapColourOrder(value - 30);
        else if (value == 39) pen.foreground = Pen{}.foreground;
        else if (value >= 40 && value <= 47) pen.background = console::swapColourOrder(value - 40);
        else if (value == 49) pen.background = Pen{}.background;
    }
}

// libansilove takes a rendition with no parameter for no change.
void rendition(Viewer& v) {
    if (v.convention != Convention::immediateWrap || v.parameterCount > 0) selectGraphicRendition(v);
}

// libansilove runs on past column 80 to the next row.
void moveRight(Viewer& v, int n) {
    const Cursor& c = v.cursor;
    if (v.convention == Convention::immediateWrap && c.column + n > columns) moveToNextRow(v);
    else moveToColumn(v, c.column + n);
}

// tmux counts from the column past the last one while a wrap is pending.
void moveLeft(Viewer& v, int n) {
    const Cursor& c = v.cursor;
    moveToColumn(v, (v.convention == Convention::tmux && c.wrapPending ? columns + 1 : c.column) - n);
}

Effect saveCursor(Viewer& v) {
    const Cursor& c = v.cursor;
    v.savedRow = c.row;
    v.savedColumn = c.column;
    if (isTerminal(v)) {
        v.savedPen = v.pen;
        v.savedWrap = v.convention == Convention::xterm && c.wrapPending;
    }
    return {Effect::Kind::save, c.row, c.column, {}};
}

void restoreCursor(Viewer& v) {
    moveTo(v, v.savedRow, v.savedColumn);
    if (isTerminal(v)) {
        v.pen = v.savedPen;
        v.cursor.wrapPending = v.savedWrap;
    }
}

Effect eraseDisplay(Viewer& v) {
    if (parameter(v, 0, 0) != 2) return {};
    if (!isTerminal(v)) moveTo(v, 1, 1);
    return {Effect::Kind::clear, 0, 0, {}};
}

Effect eraseLine(Viewer& v) {
    Cursor& c = v.cursor;
    if (parameter(v, 0, 0) != 0) return {};
    if (v.convention == Convention::xterm) c.wrapPending = false;
    if (v.convention == Convention::immediateWrap) return {};  // libansilove skips the erase
    return {Effect::Kind::erase, c.row, c.column, {' ', attributeOf(v.pen)}};
}

Effect finishSequence(Viewer& v, std::uint8_t final) {
    if (v.skipped) return {};
    const Cursor& c = v.cursor;
    const int n = parameter(v, 0, 1);
    switch (final) {
        case 'm': rendition(v); return {};
        case 'A': moveTo(v, c.row - n, c.column); return {};
        case 'B': moveTo(v, c.row + n, c.column); return {};
        case 'C': moveRight(v, n); return {};
        case 'D': moveLeft(v, n); return {};
        case 'H':
        case 'f': moveTo(v, n, parameter(v, 1, 1)); return {};
        case 's': return saveCursor(v);
        case 'u': restoreCursor(v); return {};
        case 'J': return eraseDisplay(v);
        case 'K': return eraseLine(v);
        default: return {};
    }
}

// A terminal acts on a control byte that comes in the middle of a sequence
// and reads the sequence on; the BBS meaning, and libansilove, drop the
// sequence there instead. ESC and Ctrl-Z break off a sequence everywhere.
bool actsInsideSequence(Convention convention, std::uint8_t byte) {
    return byte < 0x20 && byte != esc && byte != ctrlZ &&
           (convention == Convention::xterm || convention == Convention::tmux);
}

}  // namespace

int parameter(const Viewer& v, int i, int fallback) {
    const int value = i < v.parameterCount ? v.parameters[static_cast<std::size_t>(i)] : 0;
    return value == 0 ? fallback : value;
}

void endSequence(Viewer& v) {
    v.parse = Parse::ground;
    // Only the parameters read were set.
    std::fill_n(v.parameters.begin(), std::min(v.parameterCount, parameterLimit), 0);
    v.parameterCount = 0;
    v.skipped = false;
}

Pen penFor(console::Attribute attribute) {
    return {console::baseColour(console::foreground(attribute)), console::background(attribute),
            console::isBright(attribute), console::blinks(attribute), false};
}

namespace {

// What a byte does that does more than go on reading a sequence
// (art/sequence_step.h, readsOn).
[[gnu::noinline]] Effect feedOther(Viewer& v, std::uint8_t byte) {
    if (v.parse == Parse::escape) {
        v.parse = Parse::ground;  // an ESC not followed by '[' is dropped
    } else if (v.parse == Parse::sequence) {
        if (byte >= 0x40 && byte <= 0x7E) {
            const Effect effect = finishSequence(v, byte);
            endSequence(v);
            return effect;
        }
        if (actsInsideSequence(v.convention, byte)) {
            // The moves happen; the other controls do nothing there.
            if (byte == cr || byte == lf || byte == tab || byte == bs) return groundByte(v, byte);
            return {};
        }
        endSequence(v);
    }
    return groundByte(v, byte);
}

}  // namespace

// Most bytes of a sequence only go on reading it: they are taken at the
// entry, before the rest of the step is set up.
Effect feed(Viewer& v, std::uint8_t byte) {
    if (v.ended || readsOn(v, byte)) return {};
    return feedOther(v, byte);
}

std::size_t glyphsBeforeColumn80(const Viewer& v, std::string_view bytes) {
    const std::size_t room = static_cast<std::size_t>(columns - v.cursor.column);
    const std::size_t limit = std::min(room, bytes.size());
    // A byte at a time first, since most runs that stop early are short.
    constexpr std::size_t wordSize = sizeof(std::uint64_t);
    std::size_t count = 0;
    while (count < std::min(limit, wordSize) && plainGlyph(static_cast<std::uint8_t>(bytes[count]))) ++count;
    if (count < wordSize) return count;
    // Then eight bytes at a time while none of them is below ESC + 1, where
    // the controls are (a word's bytes each less than n: Hacker's Delight, 6-1).
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (std::uint64_t word = 0; count + sizeof word <= limit; count += sizeof word) {
        std::memcpy(&word, bytes.data() + count, sizeof word);
        if (((word - ones * 0x1C) & ~word & highs) != 0) break;
    }
    while (count < limit && plainGlyph(static_cast<std::uint8_t>(bytes[count]))) ++count;
    return count;
}

void drawRun(Grid& grid, Viewer& v, std::string_view run) {
    const console::Attribute attribute = attributeOf(v.pen);
    console::ScreenCell* cells = grid.cells(v.cursor.row, v.cursor.column, static_cast<int>(run.size()));
    for (std::size_t k = 0; k < run.size(); ++k) cells[k] = {static_cast<std::uint8_t>(run[k]), attribute};
    takeRun(v, run.size());
}

namespace {

// The rules part only where the functions above ask for the convention.
bool groundTakenAlike(const Viewer& v, Convention other, std::uint8_t byte) {
    const Cursor& c = v.cursor;
    const bool wrapsAtOnce = other == Convention::immediateWrap;
    switch (byte) {
        case ctrlZ:
        case esc:
        case bel: return true;
        case cr: return !wrapsAtOnce || (c.column == 1 && !c.wrapPending);
        case lf:
            if (wrapsAtOnce) return c.column == 1 && !c.wrapPending;
            return other != Convention::tmux || !c.wrapPending;
        case tab:
        case bs: return !wrapsAtOnce;
        default: return !wrapsAtOnce || c.wrapPending || c.column < columns;
    }
}

bool finalTakenAlike(const Viewer& v, Convention other, std::uint8_t final) {
    const Cursor& c = v.cursor;
    const bool wrapsAtOnce = other == Convention::immediateWrap;
    if (v.skipped) return true;
    switch (final) {
        case 'm': return !wrapsAtOnce || v.parameterCount > 0;
        case 'C': return !wrapsAtOnce || c.column + parameter(v, 0, 1) <= columns;
        case 'D': return other != Convention::tmux || !c.wrapPending;
        case 's':
        case 'u':
        case 'J': return wrapsAtOnce;  // terminals keep the colours and leave the cursor
        case 'K':
            if (parameter(v, 0, 0) != 0) return true;
            return other == Convention::tmux || (other == Convention::xterm && !c.wrapPending);
        default: return true;
    }
}

}  // namespace

bool takenAlike(const Viewer& model, Convention other, std::uint8_t byte) {
    if (model.ended || other == model.convention) return true;
    if (model.parse == Parse::escape && byte == '[') return true;
    if (model.parse == Parse::sequence) {
        if (actsInsideSequence(other, byte)) return false;
        if (byte >= 0x20 && byte <= 0x3F) return true;
        if (byte >= 0x40 && byte <= 0x7E) return finalTakenAlike(model, other, byte);
    }
    return groundTakenAlike(model, other, byte);
}

bool sameState(const Viewer& a, const Viewer& b) {
    if (a.cursor != b.cursor) return false;
    Viewer asA = b;
    asA.convention = a.convention;
    return asA == a;
}

void feedLineEnd(Viewer& viewer, const LineEnd& end) {
    if (end.carriageReturn) step(viewer, cr);
    if (end.lineFeeds == 0 || viewer.ended) return;
    // One LF does all an LF does; the rest only go down.
    step(viewer, lf);
    takeFurtherLineFeeds(viewer, end);
}

void takeFurtherLineFeeds(Viewer& viewer, const LineEnd& end) {
    const std::size_t below = std::min<std::size_t>(end.lineFeeds - 1, rowLimit);
    viewer.cursor.row =
        static_cast<int>(std::min<std::size_t>(rowLimit, static_cast<std::size_t>(viewer.cursor.row) + below));
}

void apply(Grid& grid, const Effect& effect) {
    switch (effect.kind) {
        case Effect::Kind::put: grid.cell(effect.row, effect.column) = effect.cell; break;
        case Effect::Kind::erase:
            for (int column = effect.column; column <= columns; ++column) grid.cell(effect.row, column) = effect.cell;
            break;
        case Effect::Kind::clear: grid.clear(); break;
        case Effect::Kind::none:
        case Effect::Kind::save: break;
    }
}

namespace {

// The finals of the sequences that may take the cursor up or clear the
// picture under some convention.
constexpr bool risingFinal(std::uint8_t byte) {
    return byte == 'A' || byte == 'H' || byte == 'f' || byte == 'u' || byte == 'J';
}

// The bytes a sequence goes on through, as the scan takes them: its
// parameter and intermediate bytes, and the controls a terminal acts on
// inside it.
constexpr std::array<bool, 256> insideSequence = [] {
    std::array<bool, 256> inside{};
    for (int byte = 0; byte <= 0x3F; ++byte) inside[static_cast<std::size_t>(byte)] = byte != esc && byte != ctrlZ;
    return inside;
}();

}  // namespace

bool endsRisingSequence(RiseScan& scan, std::string_view bytes) {
    bool rises = false;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (scan.parse == Parse::ground) {
            k = bytes.find(static_cast<char>(esc), k);
            if (k == std::string_view::npos) break;
            scan.parse = Parse::escape;
            continue;
        }
        if (scan.parse == Parse::sequence)
            while (k < bytes.size() && insideSequence[static_cast<std::uint8_t>(bytes[k])]) ++k;
        if (k == bytes.size()) break;
        const auto byte = static_cast<std::uint8_t>(bytes[k]);
        if (byte == esc) {
            scan.parse = Parse::escape;
        } else if (scan.parse == Parse::escape) {
            scan.parse = byte == '[' ? Parse::sequence : Parse::ground;
        } else if (byte >= 0x40 && byte <= 0x7E) {
            rises = rises || risingFinal(byte);
            scan.parse = Parse::ground;
        } else if (byte > 0x7E || byte == ctrlZ) {
            scan.parse = Parse::ground;
        }
    }
    return rises;
}

}  // namespace art
