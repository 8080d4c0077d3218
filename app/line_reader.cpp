#include "app/line_reader.h"

#include <string_view>

namespace app {
namespace {
constexpr char cr = 0x0D;
constexpr char lf = 0x0A;
}  // namespace

bool atEndOfInput(ByteSource& source) { return peekByte(source) < 0; }

art::LineEnd readLine(ByteSource& source, std::string& line) {
    line.clear();
    // A line cut at 255 bytes ends there whatever its last byte is; the next
    // byte starts the next line, so no byte is lost.
    while (line.size() < longestLine) {
        const std::string_view ahead = available(source);
        if (ahead.empty()) return {};
        // Ordinary bytes are taken in bulk, up to the next CR.
        const std::string_view room = ahead.substr(0, longestLine - line.size());
        const std::size_t crAt = room.find(cr);
        line.append(room.substr(0, crAt));
        if (crAt == std::string_view::npos) {
            advance(source, room.size());
            continue;
        }
        advance(source, crAt + 1);
        if (line.empty() || line.back() != lf) {
            art::LineEnd end{true, 0};
            for (; peekByte(source) == lf; ++end.lineFeeds) advance(source, 1);
            return end;
        }
        line.push_back(cr);  // a CR after a stored LF is an ordinary byte
    }
    return {};
}

}  // namespace app
