#pragma once
// Pictures of the kinds that ANSI art files hold, made from a seed, for the
// fit's property: rows of 0-80 columns, colours, runs of ESC[nC, rows of
// exactly 80, rows that begin with a cursor move, LF-only line ends, CR CR LF,
// CR with several LFs, lines past 255 bytes, and a 1Ah with a record after it.
#include <cstdint>
#include <string>

namespace testing_support {

// The same seed gives the same picture on every machine.
std::string generatePicture(std::uint64_t seed);

}  // namespace testing_support
