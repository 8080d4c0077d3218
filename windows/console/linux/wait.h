#pragma once
// The one way the back end waits: asleep in the kernel, never spinning, and
// woken at once by a termination signal, which ends the run.
#include <cstdint>

namespace backend {

// Returns once the monotonic clock has reached the deadline.
void sleepUntil(std::int64_t deadlineNs);
// Returns once standard input has something to read or has ended.
void sleepUntilInput();
// Returns only by ending the run, for a wait that nothing else can end.
[[noreturn]] void sleepUntilTerminated();

}  // namespace backend
