/*
 * Forks a child onto a new pseudo terminal and gives the parent both descriptors, from which the
 * output can be drained without blocking.
 */
#include "tests/linux/pty_child.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace pty_child {

bool start(int (*body)(), PtyChild& child) {
    winsize size{25, 80, 0, 0};
    if (::openpty(&child.master, &child.slave, nullptr, nullptr, &size) != 0) return false;
    ::tcgetattr(child.slave, &child.before);
    child.pid = ::fork();
    // setsid must precede TIOCSCTTY, because only a session leader can take a controlling
    // terminal. _exit skips the exit handlers and stdio buffers copied from the parent.
    if (child.pid == 0) {
        ::close(child.master);
        ::setsid();
        ::ioctl(child.slave, TIOCSCTTY, 0);
        ::dup2(child.slave, STDIN_FILENO);
        ::dup2(child.slave, STDOUT_FILENO);
        ::setenv("TERM", "xterm", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("COLORTERM");
        ::_exit(body());
    }
    return child.pid > 0;
}

void close(PtyChild& child) {
    ::close(child.slave);
    ::close(child.master);
    child.slave = child.master = -1;
}

std::string readWaiting(int fd) {
    std::string bytes;
    char chunk[4096];
    pollfd ready{fd, POLLIN, 0};
    // With a timeout of 0 poll returns at once, so read is reached only when there is something to
    // take.
    while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
}

}  // namespace pty_child
