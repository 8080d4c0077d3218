#include "windows/console/linux/cursor_report.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>

#include "windows/console/linux/escape.h"
#include "windows/console/linux/output.h"

namespace backend {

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

std::optional<platform::CursorPosition> askCursorPosition(std::string& otherInput) {
    writeOut(CSI "6n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cursorReportWaitMs);
    for (;;) {
        if (auto answer = takeCursorReport(otherInput)) return answer;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0 || !(ready.revents & POLLIN)) return std::nullopt;
        char bytes[64];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) return std::nullopt;
        otherInput.append(bytes, static_cast<std::size_t>(got));
    }
}

}  // namespace backend
