/*
 * Appends line after line to one string; ends is indexed by line unchecked, so it must be at least
 * as long.
 */
#include "art/line_end.h"

namespace art {

std::string joinWithEnds(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    std::string input;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        input += lines[k];
        if (ends[k].carriageReturn) input += '\r';
        input.append(ends[k].lineFeeds, '\n');
    }
    return input;
}

}  // namespace art
