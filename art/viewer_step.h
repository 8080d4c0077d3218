#pragma once
// The viewer model one byte at a time, for the code in art/ that follows two
// streams side by side: each byte changes the viewer's state and says what it
// does to the grid, without touching one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/convention.h"
#include "art/grid.h"
#include "art/ground_step.h"
#include "art/line_end.h"
#include "art/viewer_state.h"

namespace art {

// A pen that draws in attribute, not reversed.
Pen penFor(console::Attribute attribute);

// Parameter i of the sequence being read, or fallback when it is missing or 0.
int parameter(const Viewer& viewer, int i, int fallback);
Effect feed(Viewer& viewer, std::uint8_t byte);
// The same, for loops that take bytes one at a time: most come in ground,
// and that step is taken inline.
inline Effect step(Viewer& viewer, std::uint8_t byte) {
    if (viewer.parse == Parse::ground && !viewer.ended) return ground::groundByte(viewer, byte);
    return feed(viewer, byte);
}
// Whether the byte draws its glyph in every convention, wherever the cursor
// is: all but the controls the model acts on.
constexpr bool plainGlyph(std::uint8_t byte) {
    using namespace ground;
    constexpr std::uint32_t controls = 1U << bel | 1U << bs | 1U << tab | 1U << lf | 1U << cr | 1U << ctrlZ | 1U << esc;
    return byte > esc || (controls >> byte & 1U) == 0;
}
// How many of bytes, from the first, the viewer draws as glyphs one after
// the other on its row, the same in every convention: it stands in ground
// with no wrap to come, and the run stops short of column 80. Feeding them
// one at a time would put each in the next column in the pen's colours, as
// takeRun does at once.
std::size_t glyphsBeforeColumn80(const Viewer& viewer, std::string_view bytes);
inline std::size_t plainRun(const Viewer& viewer, std::string_view bytes) {
    // Told at once where there is no room: a glyph in the last column.
    const Cursor& at = viewer.cursor;
    if (viewer.ended || viewer.parse != Parse::ground || at.wrapPending || at.column >= columns) return 0;
    // And a glyph between two controls, as before an LF.
    const auto glyph = [bytes](std::size_t k) { return plainGlyph(static_cast<std::uint8_t>(bytes[k])); };
    if (bytes.size() < 2 || !glyph(1)) return !bytes.empty() && glyph(0) ? 1 : 0;
    return glyphsBeforeColumn80(viewer, bytes);
}
// Whether the byte is a glyph in ground wherever the cursor stands: every
// byte past ESC is, so a run is told at a glance.
constexpr bool alwaysGlyph(std::uint8_t byte) { return byte > 0x1B; }
inline void takeRun(Viewer& viewer, std::size_t count) { viewer.cursor.column += static_cast<int>(count); }
// Whether the byte is an LF the viewer takes in ground: one that moves it.
constexpr bool lineFeedInGround(const Viewer& viewer, std::uint8_t byte) {
    return byte == '\n' && viewer.parse == Parse::ground && !viewer.ended;
}
// What the bytes do to the viewer, with no grid to draw on: runs at once.
// lineFeed(row) hears of each LF taken in ground, with the row it leaves.
template <typename LineFeedSeen>
void takeBytes(Viewer& viewer, std::string_view bytes, LineFeedSeen&& lineFeed) {
    while (!bytes.empty() && !viewer.ended) {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        if (viewer.parse != Parse::ground) {
            feed(viewer, byte);
            bytes.remove_prefix(1);
            continue;
        }
        // Most bytes come in ground: that step is taken inline, without
        // working out what it draws.
        if (alwaysGlyph(byte)) {
            if (const std::size_t run = plainRun(viewer, bytes); run > 0) {
                takeRun(viewer, run);
                bytes.remove_prefix(run);
                continue;
            }
        } else if (byte == ground::lf) {
            lineFeed(viewer.cursor.row);
        }
        ground::groundByte(viewer, byte);
        bytes.remove_prefix(1);
    }
}
inline void takeBytes(Viewer& viewer, std::string_view bytes) {
    takeBytes(viewer, bytes, [](int) {});
}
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
