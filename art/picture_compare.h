#pragma once
// Whether two byte streams display the same picture (art/grid.h,
// displaySame), found without drawing either whole where it can be: a
// picture drawn downward, as nearly every one is, leaves its rows behind
// once its cursor is well below them, so the two are followed side by side
// and compared row by row as both leave them. Only a stream that comes back
// to a row it left, or clears the screen, is drawn whole, both again from
// the start.
#include <cstddef>
#include <functional>
#include <limits>

#include "art/viewer.h"

namespace art {

// A stream as its parts.
struct PictureParts {
    // Draws part number `part` on the drawing and returns false when there
    // is no such part. Parts are asked for in order from 0, and once more
    // from 0 when the comparison has to draw the stream whole.
    std::function<bool(Drawing& drawing, std::size_t part)> draw;
    // No sequence that may take the cursor up or clear the picture ends in
    // this part or a later one (art/viewer_step.h, RiseScan). Once the
    // parts before are drawn, a row the cursor has left is final, and a
    // comparison that has found its answer need not draw the rest.
    std::size_t steadyFrom = std::numeric_limits<std::size_t>::max();
};

// The steadyFrom of a stream drawn from these parts' bytes, in order. A part
// may leave out bytes that end no sequence, such as a line's CR and LFs.
template <typename Parts>
std::size_t steadyFrom(const Parts& parts) {
    RiseScan scan;
    std::size_t after = 0;
    std::size_t count = 0;
    for (const auto& part : parts) {
        ++count;
        if (endsRisingSequence(scan, part)) after = count;
    }
    return after;
}

// What the caller may know of two streams: their first parts draw the same
// cells (the joined lines and the input they were made of, up to the line
// after which they first draw apart), and where the second's viewer stands
// after them.
struct DrawnAlike {
    std::size_t parts = 0;
    Viewer second;
};

// The first row where the two pictures differ; 0 when they display the same.
// Parts drawn alike are drawn once, as the first stream's.
int firstDifferentRow(const PictureParts& a, const PictureParts& b, const DrawnAlike& alike = {});

}  // namespace art
