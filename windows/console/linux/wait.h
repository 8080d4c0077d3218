#pragma once
// The one way the back end waits: asleep in the kernel, never spinning,
// woken on the exact instant of its deadline, and at once by Ctrl+C or a
// termination signal, which end the run. A resize met on the way has the
// presenter redraw, and the wait goes on to its deadline.
#include <cstdint>

namespace backend {

inline constexpr std::int64_t noDeadline = -1;

// Returns once the monotonic clock has reached the deadline.
void sleepUntil(std::int64_t deadlineNs);
// Returns once standard input has something to read or has ended.
void sleepUntilInput();
// True once the descriptor is readable; false when the deadline (if not
// noDeadline) came first.
bool sleepUntilReadable(int fd, std::int64_t deadlineNs);
// Returns only by ending the run, for a wait that nothing else can end.
[[noreturn]] void sleepUntilTerminated();

}  // namespace backend
