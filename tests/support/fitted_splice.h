#pragma once
// A fitted splice gathered from the writes the fit hands out.
#include <string>
#include <string_view>
#include <vector>

#include "art/fit.h"
#include "art/line_end.h"

namespace testing_support {

inline std::vector<std::string> fittedWrites(const std::vector<std::string>& lines,
                                             const std::vector<art::LineEnd>& ends, std::string_view prefix) {
    std::vector<std::string> writes;
    art::fitSplice(lines, ends, prefix, [&](std::string_view bytes) { writes.emplace_back(bytes); });
    return writes;
}

// The writes as one stream, without the final CR LF.
inline std::string fittedSplice(const std::vector<std::string>& lines, const std::vector<art::LineEnd>& ends,
                                std::string_view prefix) {
    std::string stream;
    art::fitSplice(lines, ends, prefix, [&](std::string_view bytes) { stream += bytes; });
    return stream;
}

}  // namespace testing_support
