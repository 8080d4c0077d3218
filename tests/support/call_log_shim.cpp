// Loaded into the program with LD_PRELOAD, notes each call that reads the
// terminal database, the locale or a character set converter: one line with
// the function's name appended to the file KORVANTI_CALL_LOG names, then the
// call goes on to the real function. The end-to-end tests read the notes to
// see which of them a run needed.
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

struct term;

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void note(const char* name) {
    const char* log = std::getenv("KORVANTI_CALL_LOG");
    if (log == nullptr) return;
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, name, std::strlen(name));
    [[maybe_unused]] const ssize_t ended = ::write(fd, "\n", 1);
    ::close(fd);
}

}  // namespace

extern "C" int setupterm(const char* type, int fd, int* status) {
    note("setupterm");
    static const auto real = next<int (*)(const char*, int, int*)>("setupterm");
    return real(type, fd, status);
}

extern "C" locale_t newlocale(int mask, const char* name, locale_t base) {
    note("newlocale");
    static const auto real = next<locale_t (*)(int, const char*, locale_t)>("newlocale");
    return real(mask, name, base);
}

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    note("iconv_open");
    static const auto real = next<iconv_t (*)(const char*, const char*)>("iconv_open");
    return real(to, from);
}
