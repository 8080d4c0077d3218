#pragma once
// The input as a stream of bytes that ends at the end of the file or at the
// first Ctrl-Z, whichever comes first. A source over memory does no I/O.
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

struct ByteSource {
    int fd = -1;  // -1: the buffer holds the whole input
    std::string buffer;
    std::size_t position = 0;
    bool stopped = false;  // the end of the file or a Ctrl-Z was met
    std::string name;      // the file's name, for the report of a read error
};

ByteSource memorySource(std::string_view bytes);
ByteSource fileSource(int fd, std::string name = {});

// What available() shows once every byte read so far is taken: the next
// read's bytes.
std::string_view availableAfterRead(ByteSource& source);
// The bytes ready to be taken, without taking them: at least one, unless the
// input is at its end; never a Ctrl-Z or what follows it. The view lasts
// until the next call on the source. A read error raises a failure. A read
// that waits (a pipe, a terminal) ends the run when a termination signal or
// Ctrl+C interrupts it. The line reader looks several times a line, so the
// bytes already read are shown inline.
inline std::string_view available(ByteSource& source) {
    if (source.position < source.buffer.size()) return std::string_view(source.buffer).substr(source.position);
    return availableAfterRead(source);
}
// Takes the first count bytes of what available() showed.
inline void advance(ByteSource& source, std::size_t count) { source.position += count; }
// The next byte (0-255) without taking it, or -1 at the end of the input.
inline int peekByte(ByteSource& source) {
    const std::string_view ahead = available(source);
    return ahead.empty() ? -1 : static_cast<unsigned char>(ahead.front());
}

}  // namespace app
