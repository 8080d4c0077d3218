// Faults the end-to-end tests ask for, loaded into the program with
// LD_PRELOAD:
//   KORVANTI_FAIL_FSYNC=<errno>  every fsync fails with that error;
//   KORVANTI_COUNTED_RANDOM=1    getrandom hands out 0, 1, 2, ... as 64-bit
//                                numbers, so the names drawn from it are known;
//   KORVANTI_NO_TMPFILE=1        an open for an unnamed file (O_TMPFILE) fails
//                                as on a file system without them.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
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
