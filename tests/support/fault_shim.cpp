// Faults the end-to-end tests ask for, loaded into the program with
// LD_PRELOAD:
//   KORVANTI_FAIL_FSYNC=<errno>  every fsync fails with that error;
//   KORVANTI_COUNTED_RANDOM=1    getrandom hands out 0, 1, 2, ... as 64-bit
//                                numbers, so the names drawn from it are known;
//   KORVANTI_KILL_AT=<n>         SIGKILL just before the n-th call that changes
//                                a file (a write, fsync, truncation or
//                                reservation of a regular file; a rename,
//                                link or removal of a name), so a loop over n
//                                kills the run at every moment of its file
//                                work;
//   KORVANTI_SHORT_WRITES=<n>    a write to a regular file stores at most n
//                                bytes, as some network file systems do;
//   KORVANTI_SIGNAL_AT_WRITE=<n> the n-th write to a regular file sends the
//                                process a signal once it returned: SIGTERM,
//                                or the number in KORVANTI_SIGNAL;
//   KORVANTI_FAIL_WRITE_AT=<n>   the n-th write to a regular file fails with
//                                EIO;
//   KORVANTI_NO_TMPFILE=1        an open for an unnamed file (O_TMPFILE) fails
//                                as on a file system without them.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

long numberFrom(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::atol(value) : 0;
}

bool regularFile(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Counts a call that changes a file; the one KORVANTI_KILL_AT names dies.
void fileChange() {
    static long calls = 0;
    const long killAt = numberFrom("KORVANTI_KILL_AT");
    if (killAt > 0 && ++calls == killAt) ::raise(SIGKILL);
}

// A write about to reach a regular file: its number among them.
long regularWrite(int fd) {
    static long writes = 0;
    if (!regularFile(fd)) return 0;
    fileChange();
    return ++writes;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t length) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const long number = regularWrite(fd);
    if (number == 0) return real(fd, bytes, length);
    if (number == numberFrom("KORVANTI_FAIL_WRITE_AT")) {
        errno = EIO;
        return -1;
    }
    const long most = numberFrom("KORVANTI_SHORT_WRITES");
    const ssize_t written = real(fd, bytes, most > 0 ? std::min(length, static_cast<size_t>(most)) : length);
    if (number == numberFrom("KORVANTI_SIGNAL_AT_WRITE"))
        ::kill(::getpid(), std::getenv("KORVANTI_SIGNAL") != nullptr ? static_cast<int>(numberFrom("KORVANTI_SIGNAL")) : SIGTERM);
    return written;
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t length, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (regularFile(fd)) fileChange();
    return real(fd, bytes, length, offset);
}

extern "C" int ftruncate(int fd, off_t length) {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    fileChange();
    return real(fd, length);
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
    static const auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
    fileChange();
    return real(fd, mode, offset, length);
}

extern "C" int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    fileChange();
    return real(fromDirectory, from, toDirectory, to);
}

extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    fileChange();
    return real(fromDirectory, from, toDirectory, to, flags);
}

extern "C" int unlinkat(int directory, const char* name, int flags) {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    fileChange();
    return real(directory, name, flags);
}

extern "C" int fsync(int fd) {
    if (regularFile(fd)) fileChange();
    if (const char* error = std::getenv("KORVANTI_FAIL_FSYNC")) {
        errno = std::atoi(error);
        return -1;
    }
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
    if (std::getenv("KORVANTI_COUNTED_RANDOM") != nullptr) {
        static std::uint64_t count = 0;
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = i < sizeof count ? static_cast<unsigned char>(count >> (8 * i)) : static_cast<unsigned char>(0);
        ++count;
        return static_cast<ssize_t>(length);
    }
    static const auto real = next<ssize_t (*)(void*, size_t, unsigned int)>("getrandom");
    return real(buffer, length, flags);
}

namespace {

// The mode argument is there only when the flags create a file.
mode_t modeArgument(int flags, std::va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

bool refused(int flags) {
    if ((flags & O_TMPFILE) != O_TMPFILE || std::getenv("KORVANTI_NO_TMPFILE") == nullptr) return false;
    errno = EOPNOTSUPP;
    return true;
}

// Every open comes to the real openat, unless it asks for an unnamed file
// that is refused.
int openRefusingUnnamed(int directoryFd, const char* path, int flags, std::va_list arguments) {
    const mode_t mode = modeArgument(flags, arguments);
    if (refused(flags)) return -1;
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(directoryFd, path, flags, mode);
}

}  // namespace

// open and openat, also under the names that programs built for large files
// call (python3 among them).
extern "C" int openat(int directoryFd, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openRefusingUnnamed(directoryFd, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int openat64(int directoryFd, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openRefusingUnnamed(directoryFd, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openRefusingUnnamed(AT_FDCWD, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openRefusingUnnamed(AT_FDCWD, path, flags, arguments);
    va_end(arguments);
    return fd;
}
