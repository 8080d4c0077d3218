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

#include "art/viewer.h"

namespace art {

// A stream as its parts: draws part number `part` on the drawing and returns
// false when there is no such part. Parts are asked for in order from 0, and
// once more from 0 when the comparison has to draw the stream whole.
using PictureParts = std::function<bool(Drawing& drawing, std::size_t part)>;

// The first row where the two pictures differ; 0 when they display the same.
int firstDifferentRow(const PictureParts& a, const PictureParts& b);

}  // namespace art
