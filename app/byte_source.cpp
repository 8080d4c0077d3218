#include "app/byte_source.h"

#include <unistd.h>

#include <utility>

#include "app/error_kind.h"
#include "app/interrupted.h"

namespace app {
namespace {

constexpr char ctrlZ = 0x1A;
constexpr std::size_t chunkSize = 64 * 1024;

// Nothing from a Ctrl-Z on belongs to the input: the buffer ends there, and
// so does the input. Looked for once a chunk, not at every look ahead.
void endAtCtrlZ(ByteSource& source) {
    const std::size_t ctrlZAt = source.buffer.find(ctrlZ);
    if (ctrlZAt == std::string::npos) return;
    source.buffer.resize(ctrlZAt);
    source.fd = -1;
}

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
    endAtCtrlZ(source);
    return !source.buffer.empty();
}

}  // namespace

ByteSource memorySource(std::string_view bytes) {
    ByteSource source;
    source.buffer.assign(bytes);
    endAtCtrlZ(source);
    return source;
}

ByteSource fileSource(int fd, std::string name) {
    ByteSource source;
    source.fd = fd;
    source.name = std::move(name);
    return source;
}

std::string_view availableAfterRead(ByteSource& source) {
    if (source.stopped) return {};
    if (!refill(source)) {
        source.stopped = true;
        return {};
    }
    return std::string_view(source.buffer).substr(source.position);
}

}  // namespace app
