// Faults the end-to-end tests ask for, loaded into the program with
// LD_PRELOAD:
//   KORVANTI_FAIL_FSYNC=<errno>  every fsync fails with that error;
//   KORVANTI_COUNTED_RANDOM=1    getrandom hands out 0, 1, 2, ... as 64-bit
//                                numbers, so the names drawn from it are known.
#include <dlfcn.h>
#include <sys/types.h>

#include <cerrno>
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
