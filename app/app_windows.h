#pragma once
// The application's own windows: the error report that ends a failed run and
// the credits that close a successful one. Neither is ever closed.
#include <string>

namespace app {

// The exit status of a failed run, one that ends in the error report included.
inline constexpr int failureStatus = 1;

// Shows the message in a red window at the top left, sounds a low tone and
// ends the run with failureStatus.
[[noreturn]] void reportError(const std::string& message);
void showCredits();

}  // namespace app
