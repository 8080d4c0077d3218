#pragma once
// Fitting a splice: the lines written as one, with what it takes after a line
// whose end mattered to put the cursor where that end would have, so that the
// output displays the same as the input (art/viewer.h).
//
// A bridge uses neither CR nor LF nor a cursor move downward, so that it also
// works on a real 25-row terminal that scrolls: it moves right to column 80,
// redraws the cell there in its own colour (which leaves a wrap pending),
// redraws the first cell of the next row, and so on down; then it moves left
// to the column (ESC[nD) and sets the current colour again. Every cell it
// draws holds what it already held, so no cell changes.
//
// The output follows the input in a model of each and gets a bridge only at a
// line end after which the two would draw differently; a row of 80 columns
// ended by CR LF needs none while the next row draws from its first cell on.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "art/line_end.h"
#include "art/misplacement.h"

namespace art {

// Why the joined lines need a bridge after a line, in order. ends[k] is how
// lines[k] ended. Found without drawing the picture (no memory in proportion
// to it).
std::vector<Misplacement> misplacementsFor(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends);

// The writes of a fitted splice, handed to out in order as each is made: one
// a line, the prefix joined to the first (a single write of the prefix when
// there are no lines), each line followed by its bridge, all of it made a
// portable stream (art/portable.h), so that every viewer shows the picture as
// drawn. A write goes out once no later byte can change it, so only the
// writes an open sequence reaches back into are held. The final CR LF is not
// included.
void fitSplice(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends, std::string_view prefix,
               const std::function<void(std::string_view)>& out);

}  // namespace art
