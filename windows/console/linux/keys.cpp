#include "windows/console/linux/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

#include "windows/console/linux/key_decoder.h"
#include "windows/console/linux/monotonic_clock.h"
#include "windows/console/linux/signals.h"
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

// Decodes what standard input holds now into the key buffer, never waiting:
// the read comes only after poll has said it will not block. A sequence begun
// earlier is settled when its time is up, whether bytes came or not.
void takeWaitingInput() {
    char bytes[readSize];
    std::size_t count = 0;
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (!state.inputEnded && ::poll(&ready, 1, 0) > 0) {
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got > 0)
            count = static_cast<std::size_t>(got);
        else if (got == 0 || (errno != EINTR && errno != EAGAIN))
            state.inputEnded = true;
    }
    decodeKeys(std::string_view(bytes, count), monotonicNs(), state.keys);
}

}  // namespace

void resetKeys() {
    state = KeyState{};
    resetKeyDecoder();
}

void takeEarlyInput(std::string_view bytes) { decodeKeys(bytes, monotonicNs(), state.keys); }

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
        // A sequence begun is settled by its deadline; bytes that come
        // meanwhile are read then and still complete it.
        if (const auto deadline = backend::settleDeadline()) {
            backend::sleepUntil(*deadline);
            continue;
        }
        // With the input gone no key can come; only Ctrl+C or a termination
        // ends the wait.
        if (state.inputEnded) backend::sleepUntilTerminated();
        backend::sleepUntilInput();
    }
}

void clearKeys() {
    state.keys.clear();
    backend::resetKeyDecoder();
    ::tcflush(STDIN_FILENO, TCIFLUSH);
}

// Ctrl+C stands for Ctrl+Break: its signal, not a byte, brings the note.
bool takeBreak() { return backend::takeBreakNote(); }

}  // namespace platform
