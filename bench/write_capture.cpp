// Preloaded into the real program (LD_PRELOAD), this keeps a copy of every
// write to a terminal, one record a call, in the file KORVANTI_WRITE_LOG
// names. Reading the pseudo-terminal's other end cannot show where one write
// ends and the next begins (reads merge and split them); the record can, and
// the byte figures are taken write by write.
//
// A record: the monotonic time in ns (int64), the descriptor (int32), the
// length (uint32), all little-endian as this machine stores them, then the
// bytes the call handed over (the part the kernel took, for a short write).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);
using Writev = ssize_t (*)(int, const iovec*, int);

struct Capture {
    Write write = nullptr;
    Writev writev = nullptr;
    int log = -1;
};

Capture capture;

struct [[gnu::packed]] RecordHead {
    std::int64_t timeNs;
    std::int32_t descriptor;
    std::uint32_t length;
};

__attribute__((constructor)) void startCapture() {
    if (capture.write != nullptr) return;
    capture.write = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    capture.writev = reinterpret_cast<Writev>(::dlsym(RTLD_NEXT, "writev"));
    if (const char* path = std::getenv("KORVANTI_WRITE_LOG"); path != nullptr)
        capture.log = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

std::int64_t monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void logAll(const void* bytes, std::size_t length) {
    const char* next = static_cast<const char*>(bytes);
    while (length > 0) {
        const ssize_t written = capture.write(capture.log, next, length);
        if (written <= 0) return;
        next += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The time is taken before the call, so it says when the program sent.
void record(std::int64_t timeNs, int descriptor, const iovec* parts, int count, ssize_t taken) {
    if (taken <= 0) return;
    const RecordHead head{timeNs, descriptor, static_cast<std::uint32_t>(taken)};
    logAll(&head, sizeof head);
    std::size_t left = static_cast<std::size_t>(taken);
    for (int i = 0; i < count && left > 0; ++i) {
        const std::size_t part = parts[i].iov_len < left ? parts[i].iov_len : left;
        logAll(parts[i].iov_base, part);
        left -= part;
    }
}

bool watched(int descriptor) {
    if (capture.write == nullptr) startCapture();
    if (capture.log < 0 || descriptor == capture.log) return false;
    const int saved = errno;
    const bool terminal = ::isatty(descriptor) != 0;
    errno = saved;
    return terminal;
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t length) {
    if (!watched(descriptor)) return capture.write(descriptor, bytes, length);
    const std::int64_t timeNs = monotonicNs();
    const ssize_t taken = capture.write(descriptor, bytes, length);
    const int saved = errno;
    const iovec part{const_cast<void*>(bytes), length};
    record(timeNs, descriptor, &part, 1, taken);
    errno = saved;
    return taken;
}

ssize_t writev(int descriptor, const iovec* parts, int count) {
    if (!watched(descriptor)) return capture.writev(descriptor, parts, count);
    const std::int64_t timeNs = monotonicNs();
    const ssize_t taken = capture.writev(descriptor, parts, count);
    const int saved = errno;
    record(timeNs, descriptor, parts, count, taken);
    errno = saved;
    return taken;
}

}  // extern "C"
