#pragma once
// Names of files as the output's ways of writing take them apart.
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace app {

// "dir/name" as "dir" and "name"; a name without a slash is in ".".
std::pair<std::string, std::string> splitName(const std::string& path);

// The name under which the kernel reaches an open descriptor, or a name in
// an open directory (its O_PATH descriptor included).
std::string procPath(int fd);
std::string procPath(int directoryFd, const std::string& name);

// prefix and eight random letters: a name no file is likely to have.
std::string randomName(std::string_view prefix);

inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace app
