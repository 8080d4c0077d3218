#pragma once
// The application's own windows: the error report that ends a failed run and
// the credits that close a successful one. Neither is ever closed.
#include <string>

namespace app {

// Shows the message in a red window at the top left, sounds a low tone and
// ends the run with failureStatus (error_kind.h).
[[noreturn]] void reportError(const std::string& message);
void showCredits();

}  // namespace app
