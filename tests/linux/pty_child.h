#pragma once
// A run in a child process on a pseudo terminal of 25 x 80, the way a user's
// terminal holds it: the child leads its own session with the terminal as
// its controlling one, standard input and output on it, TERM=xterm in a
// UTF-8 locale and no COLORTERM. The parent keeps both sides.
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace pty_child {

struct PtyChild {
    int master = -1;  // what the terminal shows, and where keys are typed
    int slave = -1;   // the terminal's modes are read here
    pid_t pid = -1;
    termios before{};  // the modes the child found
};

// Starts the body in the child, whose exit status is its return value;
// false when no terminal could be made.
bool start(int (*body)(), PtyChild& child);
// Closes both sides, once the child has been waited for.
void close(PtyChild& child);
// What can be read from either side without waiting.
std::string readWaiting(int fd);

}  // namespace pty_child
