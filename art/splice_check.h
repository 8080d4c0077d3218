#pragma once
// The check after a splice: does the output display as the input did
// (art/viewer.h), and if not, why, in words for the user.
#include <string>
#include <string_view>
#include <vector>

#include "art/line_end.h"

namespace art {

inline constexpr std::size_t reasonsShown = 3;

// One sentence a cause, each naming the first row it affects, in the order of
// the rows: a row narrower than 80 columns, blank rows that vanish, a row that
// begins with a cursor move after a full row, a row ended by CR alone, a line
// that ends inside an escape sequence; and LF line ends, which the splice does
// not join, so the output keeps their line breaks. The first reasonsShown, then
// one line that counts the rest. Empty when the output displays the same and
// no LF line end is left in it.
//
// The lines and their ends are the input as it was read; output is what the
// splice wrote.
std::vector<std::string> spliceWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                        std::string_view output);

// The same reasons for an output known to be the lines joined as they are,
// or fitted (art/fit.h). The two pictures are drawn whole only when following
// them side by side finds that they draw apart, so a picture whose rows fill
// 80 columns is checked in memory that does not grow with it. The fuzz
// target holds the two answers equal.
std::vector<std::string> joinWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                      bool fitted);

}  // namespace art
