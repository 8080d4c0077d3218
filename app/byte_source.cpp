#include "app/byte_source.h"

#include <unistd.h>

#include <utility>

#include "app/error_kind.h"
#include "app/interrupted.h"

namespace app {
namespace {

constexpr char ctrlZ = 0x1A;
constexpr std::size_t chunkSize = 64 * 1024;

// Reads the next chunk; false when the file has no more bytes.
bool refill(ByteSource& source) {
    if (source.fd < 0) return false;
    source.buffer.resize(chunkSize);
    source.position = 0;
    const ssize_t got = retryInterrupted([&] { return ::read(source.fd, source.buffer.data(), chunkSize); });
    if (got < 0) {
        const int error = errno;
        source.buffer.clear();
        throw FileFailure{{console::errorNumber::deviceIoError}, ErrorKind::readError, source.name, error};
    }
    source.buffer.resize(static_cast<std::size_t>(got));
    return got > 0;
}

}  // namespace

ByteSource memorySource(std::string_view bytes) {
    ByteSource source;
    source.buffer.assign(bytes);
    return source;
}

ByteSource fileSource(int fd, std::string name) {
    ByteSource source;
    source.fd = fd;
    source.name = std::move(name);
    return source;
}

std::string_view available(ByteSource& source) {
    if (source.stopped) return {};
    if (source.position == source.buffer.size() && !refill(source)) {
        source.stopped = true;
        return {};
    }
    const std::string_view ahead = std::string_view(source.buffer).substr(source.position);
    const std::size_t ctrlZAt = ahead.find(ctrlZ);
    // Nothing from the Ctrl-Z on belongs to the input.
    if (ctrlZAt == 0) source.stopped = true;
    return ahead.substr(0, ctrlZAt);
}

void advance(ByteSource& source, std::size_t count) { source.position += count; }

int peekByte(ByteSource& source) {
    const std::string_view ahead = available(source);
    return ahead.empty() ? -1 : static_cast<unsigned char>(ahead.front());
}

}  // namespace app
