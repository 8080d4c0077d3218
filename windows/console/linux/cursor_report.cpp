#include "windows/console/linux/cursor_report.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <utility>

#include "windows/console/linux/escape.h"
#include "windows/console/linux/output.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

struct ReportState {
    bool asked = false;  // a request went out in this run
    bool owed = false;   // and its answer has not come yet
    Clock::time_point askedAt{};
    std::string typedAhead;  // keys read while asking, to go back to the input
};

ReportState state;

// Appends what standard input holds, waiting until the deadline for the
// first byte when there is none yet; false once nothing came by then.
bool readUntil(std::string& bytes, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0 || !(ready.revents & POLLIN)) return false;
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
}

// Everything standard input holds now, without waiting.
void readWaiting(std::string& bytes) {
    while (readUntil(bytes, Clock::now())) {
    }
}

// The system lets the bytes go back to the terminal's input: with the
// permission, the kernel would go on to fetch the byte and fails on the null
// pointer; without, it refuses first.
bool canGiveBack() { return ::ioctl(STDIN_FILENO, TIOCSTI, nullptr) != 0 && errno == EFAULT; }

// The bytes back in the terminal's input queue, as if typed again.
void giveBack(const std::string& bytes) {
    for (const char& byte : bytes)
        if (::ioctl(STDIN_FILENO, TIOCSTI, &byte) != 0) return;
}

Clock::time_point deadlineAfter(int milliseconds) { return state.askedAt + std::chrono::milliseconds(milliseconds); }

}  // namespace

std::optional<platform::CursorPosition> takeCursorReport(std::string& bytes) {
    for (std::size_t start = bytes.find("\x1b["); start != std::string::npos; start = bytes.find("\x1b[", start + 1)) {
        const char* p = bytes.data() + start + 2;
        const char* end = bytes.data() + bytes.size();
        int row = 0;
        int column = 0;
        const auto rowEnd = std::from_chars(p, end, row);
        if (rowEnd.ec != std::errc{} || rowEnd.ptr == end || *rowEnd.ptr != ';') continue;
        const auto columnEnd = std::from_chars(rowEnd.ptr + 1, end, column);
        if (columnEnd.ec != std::errc{} || columnEnd.ptr == end || *columnEnd.ptr != 'R') continue;
        bytes.erase(start, static_cast<std::size_t>(columnEnd.ptr + 1 - (bytes.data() + start)));
        return platform::CursorPosition{row, column};
    }
    return std::nullopt;
}

void requestCursorPosition() {
    readWaiting(state.typedAhead);
    writeOut(CSI "6n");
    state.asked = state.owed = true;
    state.askedAt = Clock::now();
}

std::optional<platform::CursorPosition> awaitCursorPosition(std::string& typedKeys, TerminalSize size) {
    std::string after;
    std::optional<platform::CursorPosition> answer;
    const Clock::time_point deadline = deadlineAfter(cursorReportWaitMs);
    while (!(answer = takeCursorReport(after)) && readUntil(after, deadline)) {
    }
    if (answer) {
        state.owed = false;
        // A second answer, from a terminal that answers twice, is on its way
        // with the first.
        readWaiting(after);
        while (takeCursorReport(after)) {
        }
        answer->row = std::clamp(answer->row, 1, size.rows);
        answer->column = std::clamp(answer->column, 1, size.columns);
    }
    // Held until the terminal is given back, behind what is typed meanwhile
    // no answer can hide; else for the key buffer.
    state.typedAhead += after;
    if (!canGiveBack()) typedKeys = std::exchange(state.typedAhead, {});
    return answer;
}

void drainCursorReports() {
    if (!state.asked) return;
    std::string waiting;
    if (state.owed) {
        const Clock::time_point deadline = deadlineAfter(2 * cursorReportWaitMs);
        while (!takeCursorReport(waiting) && readUntil(waiting, deadline)) {
        }
    }
    readWaiting(waiting);
    while (takeCursorReport(waiting)) {
    }
    giveBack(state.typedAhead + waiting);
    state = ReportState{};
}

void resetCursorReport() { state = ReportState{}; }

}  // namespace backend
