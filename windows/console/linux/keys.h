#pragma once
// The program's key buffer, filled from standard input.

namespace backend {

// An empty key buffer, no key sequence begun and input not known to have
// ended, for a new run.
void resetKeys();

}  // namespace backend
