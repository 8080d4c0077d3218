#include "app/line_reader.h"

namespace app {
namespace {
constexpr int cr = 0x0D;
constexpr int lf = 0x0A;
}  // namespace

bool atEndOfInput(ByteSource& source) { return peekByte(source) < 0; }

void readLine(ByteSource& source, std::string& line) {
    line.clear();
    // A line cut at 255 bytes ends there whatever its last byte is; the next
    // byte starts the next line, so no byte is lost.
    while (line.size() < longestLine) {
        const int c = peekByte(source);
        if (c < 0) return;
        takeByte(source);
        if (c == cr && (line.empty() || line.back() != lf)) {
            while (peekByte(source) == lf) takeByte(source);
            return;
        }
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace app
