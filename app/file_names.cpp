/*
 * Splits paths and builds names from strings alone, without looking at the file system.
 */
#include "app/file_names.h"

#include <sys/random.h>

#include <chrono>
#include <cstdint>

namespace app {
namespace {

constexpr std::string_view randomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int randomLetterCount = 8;

}  // namespace

std::pair<std::string, std::string> splitName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    // A slash at position 0 is the root itself, so "/a" gives "/" and "a", not an empty directory.
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string randomName(std::string_view prefix) {
    std::uint64_t bits = 0;
    // GRND_NONBLOCK fails rather than waits when the kernel's pool is not ready; the clock then
    // serves.
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string name(prefix);
    // Each round takes one base-62 digit off bits; eight need about 48 of its 64 bits.
    for (int i = 0; i < randomLetterCount; ++i, bits /= randomLetters.size())
        name += randomLetters[bits % randomLetters.size()];
    return name;
}

std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string procPath(int directoryFd, const std::string& name) { return procPath(directoryFd) + "/" + name; }

}  // namespace app
