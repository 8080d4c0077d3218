#pragma once
// The check after a splice: does the output look as the input was drawn
// (art/viewer.h), and if not, why, in words for the user; and what else the
// user should know of how the two show in real viewers (art/convention.h).
#include <string>
#include <string_view>
#include <vector>

#include "art/line_end.h"

namespace art {

inline constexpr std::size_t reasonsShown = 3;
// Each line fits an 80-column terminal after the program's name and ": ".
inline constexpr std::size_t longestReportLine = 79 - 10;

struct SpliceReport {
    // Empty when the output looks as the input was drawn. Otherwise a first
    // line, then one line a cause, each cause once, its rows grouped, in the
    // order of the rows: a row that ends short of column 80 or with the
    // cursor back on column 80, blank rows that vanish, a row that begins
    // with a cursor move after a full row, a row ended by CR alone, a line
    // that ends inside an escape sequence. The first reasonsShown causes,
    // then a line that counts the rest. Or, where the model shows the output
    // as drawn but other viewers (art/convention.h) do not, a first line and
    // where each kind of viewer parts. Every cause is mended by --fit.
    std::vector<std::string> warning;
    // Lines of notes that are no warning: line ends of LF alone, which the
    // splice leaves as they are; an input that other viewers show otherwise,
    // and that the output shows as drawn in all of them.
    std::vector<std::string> notes;
    bool operator==(const SpliceReport&) const = default;
};

// The lines and their ends are the input as it was read; output is what the
// splice wrote.
SpliceReport spliceWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                            std::string_view output);

// The same report for an output known to be the lines joined as they are,
// or fitted (art/fit.h). The two pictures are drawn whole only when following
// them side by side finds that they draw apart, so a picture whose rows fill
// 80 columns is checked in memory that does not grow with it. The fuzz
// target holds the two answers equal.
SpliceReport joinWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends, bool fitted);

}  // namespace art
