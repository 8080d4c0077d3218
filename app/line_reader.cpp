#include "app/line_reader.h"

#include <algorithm>

namespace app {
namespace {
constexpr char cr = 0x0D;
constexpr char lf = 0x0A;
constexpr char ctrlZ = 0x1A;
}  // namespace

bool atEndOfInput(ByteSource& source) { return peekByte(source) < 0; }

art::LineEnd readLine(ByteSource& source, std::string& line) {
    line.clear();
    // A line cut at 255 bytes ends there whatever its last byte is; the next
    // byte starts the next line, so no byte is lost.
    while (line.size() < longestLine) {
        if (peekByte(source) < 0) return {};
        // Ordinary bytes are taken in bulk, up to the next CR or Ctrl-Z.
        const char* start = source.buffer.data() + source.position;
        const std::size_t room = std::min(source.buffer.size() - source.position, longestLine - line.size());
        const char* stop = std::find_if(start, start + room, [](char c) { return c == cr || c == ctrlZ; });
        line.append(start, stop);
        source.position += static_cast<std::size_t>(stop - start);
        if (stop == start + room || *stop == ctrlZ) continue;
        takeByte(source);
        if (line.empty() || line.back() != lf) {
            art::LineEnd end{true, 0};
            for (; peekByte(source) == lf; ++end.lineFeeds) takeByte(source);
            return end;
        }
        line.push_back(cr);  // a CR after a stored LF is an ordinary byte
    }
    return {};
}

}  // namespace app
