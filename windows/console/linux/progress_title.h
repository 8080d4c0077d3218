#pragma once
// A long job's progress beside the screen's cells: in the terminal's title,
// saved on the terminal's title stack first and given back from it when the
// run ends, and in the progress bar of the terminals that draw one from
// OSC 9;4.
#include <cstdint>
#include <string>

#include "windows/console/linux/terminal_facts.h"

namespace backend {

// The title's text; numbers only, so no name a user chose reaches it:
// "korvanti: 120 of 3000 lines, 13 min 10 s left", or with no total known
// "korvanti: 120 lines".
std::string progressTitle(int done, int total, std::int64_t secondsLeft);

// What shows the progress on a terminal of these facts: the title, then the
// bar (a share of 100, or busy without a total); "" where it takes neither.
std::string progressSequences(const TerminalFacts& facts, int done, int total, std::int64_t secondsLeft);

}  // namespace backend
