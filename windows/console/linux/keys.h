#pragma once
// The program's key buffer, filled from standard input.
#include <string_view>

namespace backend {

// An empty key buffer, no key sequence begun and input not known to have
// ended, for a new run.
void resetKeys();

// Bytes read from standard input before the key buffer looked (while the run
// asked the terminal something), decoded as keys.
void takeEarlyInput(std::string_view bytes);

}  // namespace backend
