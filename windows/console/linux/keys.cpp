#include "windows/console/linux/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

#include "windows/console/linux/key_decoder.h"
#include "windows/console/linux/wait.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

constexpr std::size_t readSize = 256;

struct KeyState {
    std::deque<std::string> keys;
    bool inputEnded = false;  // standard input is closed, at its end, or failing
};

KeyState state;

// Takes what standard input holds now into the key buffer, never waiting:
// the read comes only after poll has said it will not block.
void takeWaitingInput() {
    if (state.inputEnded) return;
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return;
    char bytes[readSize];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0)
        decodeKeys(std::string_view(bytes, static_cast<std::size_t>(count)), state.keys);
    else if (count == 0 || (errno != EINTR && errno != EAGAIN))
        state.inputEnded = true;
}

}  // namespace

void resetKeys() { state = KeyState{}; }

}  // namespace backend

namespace platform {

using backend::state;

bool keyWaiting() {
    backend::takeWaitingInput();
    return !state.keys.empty();
}

std::string takeKey() {
    if (!keyWaiting()) return "";
    std::string key = std::move(state.keys.front());
    state.keys.pop_front();
    return key;
}

void waitForKey() {
    while (!keyWaiting()) {
        // With the input gone no key can come; only a termination ends the wait.
        if (state.inputEnded) backend::sleepUntilTerminated();
        backend::sleepUntilInput();
    }
}

void clearKeys() {
    state.keys.clear();
    ::tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace platform
