#pragma once
// Cuts the input into lines: a CR ends a line (with the LFs right after it)
// unless it follows a stored LF; a line holds at most 255 bytes.
#include <cstddef>
#include <string>

#include "app/byte_source.h"
#include "art/line_end.h"

namespace app {

inline constexpr std::size_t longestLine = 255;

bool atEndOfInput(ByteSource& source);
// Reads the next line into line and says how it ended; call only when the
// input is not at its end.
art::LineEnd readLine(ByteSource& source, std::string& line);

}  // namespace app
