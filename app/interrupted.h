#pragma once
// The one way the file work meets a signal that interrupts a system call
// (EINTR): the call is made again. Where the run may end there, Ctrl+C or a
// termination signal noted meanwhile ends it first (an open of a FIFO
// without a partner waits until then); where it must not, in the middle of
// an overwrite that would leave a mixture, the note waits for the next
// check.
#include <cerrno>

#include "windows/console/platform.h"

namespace app {

enum class OnInterrupt { endRun, carryOn };

// The result of call() once no signal interrupted it: negative with errno
// set on a failure, as the system call gives it.
template <typename Call>
auto retryInterrupted(Call call, OnInterrupt onInterrupt = OnInterrupt::endRun) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
        if (onInterrupt == OnInterrupt::endRun) platform::endRunIfInterrupted();
    }
}

}  // namespace app
