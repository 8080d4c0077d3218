/*
 * Repeats write until the kernel has taken every byte or an error ends the loop.
 */
#include "windows/console/linux/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace backend {

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            // After a short write only the tail goes round again: 4 of 10 bytes taken leaves 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EAGAIN) {
            // Standard output was left non-blocking by whoever opened it.
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
        } else if (written == 0) {
            // A zero return sets no errno, so a code is named here.
            return ENOSPC;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int writeOut(std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes); }

}  // namespace backend
