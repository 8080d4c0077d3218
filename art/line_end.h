#pragma once
// How each line of the input ended. The splice drops the line ends; the
// viewer model needs them back to draw the input as it was, and the fit needs
// them to know where the cursor would have gone.
#include <cstddef>
#include <string>
#include <vector>

namespace art {

// A CR and the LFs right after it. Neither: the line was cut at 255 bytes, or
// the input ended there. LFs that follow no CR are not line ends: they stay in
// the line, and in the output.
struct LineEnd {
    bool carriageReturn = false;
    std::size_t lineFeeds = 0;
    bool operator==(const LineEnd&) const = default;
};

// The input again, up to its end: each line followed by its own end.
// ends[k] is how lines[k] ended; both hold the same number of entries.
std::string joinWithEnds(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends);

}  // namespace art
