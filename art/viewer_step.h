#pragma once
// The viewer model one byte at a time, for the code in art/ that follows two
// streams side by side: each byte changes the viewer's state and says what it
// does to the grid, without touching one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/convention.h"
#include "art/grid.h"
#include "art/line_end.h"
#include "windows/console/attributes.h"

namespace art {

// The SGR state; colours in PC order (bit 0 blue, bit 1 green, bit 2 red).
struct Pen {
    int foreground = 7;
    int background = 0;
    bool bright = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Cursor {
    int row = 1;
    int column = 1;
    bool wrapPending = false;
    bool operator==(const Cursor&) const = default;
};

enum class Parse : std::uint8_t { ground, escape, sequence };

inline constexpr int parameterLimit = 32;

struct Viewer {
    Convention convention = Convention::asDrawn;
    Cursor cursor;
    int savedRow = 1;
    int savedColumn = 1;
    Pen pen;
    // What a terminal's ESC[s keeps besides the position (xterm, tmux).
    Pen savedPen;
    bool savedWrap = false;
    Parse parse = Parse::ground;
    // The sequence being read; cleared once it ends, so that two viewers in
    // the same state compare equal.
    std::array<int, parameterLimit> parameters{};
    int parameterCount = 0;
    bool skipped = false;  // intermediates or private parameters: not one of ours
    bool ended = false;    // a 1Ah was met
    bool operator==(const Viewer&) const = default;
};

// What one byte does to the grid. A save changes none, but carries the
// position so that two streams that save different places differ.
struct Effect {
    enum class Kind : std::uint8_t { none, put, erase, clear, save };
    Kind kind = Kind::none;
    int row = 0;
    int column = 0;         // put: the cell; erase: the first cell, up to 80
    console::ScreenCell cell{};
    bool operator==(const Effect&) const = default;
};

console::Attribute attributeOf(const Pen& pen);
// A pen that draws in attribute, not reversed.
Pen penFor(console::Attribute attribute);

// Parameter i of the sequence being read, or fallback when it is missing or 0.
int parameter(const Viewer& viewer, int i, int fallback);
Effect feed(Viewer& viewer, std::uint8_t byte);
// How many of bytes, from the first, the viewer draws as glyphs one after
// the other on its row, the same in every convention: it stands in ground
// with no wrap to come, and the run stops short of column 80. Feeding them
// one at a time would put each in the next column in the pen's colours, as
// takeRun does at once.
std::size_t plainRun(const Viewer& viewer, std::string_view bytes);
// Whether the byte is a glyph in ground wherever the cursor stands: every
// byte past ESC is, so a run is told at a glance.
constexpr bool alwaysGlyph(std::uint8_t byte) { return byte > 0x1B; }
void takeRun(Viewer& viewer, std::size_t count);
// What the bytes do to the viewer, with no grid to draw on: runs at once.
void takeBytes(Viewer& viewer, std::string_view bytes);
// Takes such a run and draws it on the grid.
void drawRun(Grid& grid, Viewer& viewer, std::string_view run);
// Whether the byte does the same, to the grid and to the state, under
// convention other as under the model's rules, for a viewer in the state of
// model. False wherever the two part or might.
bool takenAlike(const Viewer& model, Convention other, std::uint8_t byte);
// Whether the byte is taken alike under every convention, at a glance: the
// ESC that starts a sequence, its '[' and the bytes before its final one,
// which draw nothing anywhere, and a final that no convention takes
// otherwise: a colour with parameters, a move up, down or to a place. (The
// rest is for takenAlike to tell.)
constexpr bool alikeEverywhere(const Viewer& model, std::uint8_t byte) {
    switch (model.parse) {
        case Parse::ground: return byte == 0x1B;
        case Parse::escape: return byte == '[';
        case Parse::sequence:
            if (byte >= 0x20 && byte <= 0x3F) return true;
            if (byte == 'm') return model.parameterCount > 0;
            return byte == 'A' || byte == 'B' || byte == 'H' || byte == 'f';
    }
    return false;
}
// Whether the convention takes every byte in ground as the model does,
// wherever the cursor stands: xterm parts from it only inside sequences.
constexpr bool alikeInGround(Convention other) { return other == Convention::asDrawn || other == Convention::xterm; }
// The same state, whatever the conventions.
bool sameState(const Viewer& a, const Viewer& b);
// Back to ground, as a byte that cannot belong to the sequence does.
void endSequence(Viewer& viewer);
// A line end, fed as its CR and LFs are.
void feedLineEnd(Viewer& viewer, const LineEnd& end);
// Whether a line end of a CR and LFs leaves a viewer of any convention in
// the state of model where it leaves the model: from ground, every
// convention ends on the first column of the row below (libansilove, which
// keeps its column at a CR, goes to the first at the LF).
constexpr bool lineEndAlikeEverywhere(const Viewer& model, const LineEnd& end) {
    return end.carriageReturn && end.lineFeeds > 0 && model.parse == Parse::ground;
}
// What the LFs of a line end after its first do: they only go down, the same
// in every convention.
void takeFurtherLineFeeds(Viewer& viewer, const LineEnd& end);
void apply(Grid& grid, const Effect& effect);

// Follows bytes only as far as telling where a sequence ends that may take
// the cursor up or clear the picture under some convention (A, H, f, u, J);
// nothing else does either. A control byte inside a sequence is taken as a
// terminal takes it, and a sequence broken off as ended: a rise may be told
// where no viewer sees one, but never missed.
struct RiseScan {
    Parse parse = Parse::ground;
};
// Whether such a sequence ends in bytes.
bool endsRisingSequence(RiseScan& scan, std::string_view bytes);

}  // namespace art
