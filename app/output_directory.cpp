#include "app/output_directory.h"

#include <fcntl.h>

#include <filesystem>
#include <tuple>
#include <utility>

#include "app/file_names.h"
#include "app/interrupted.h"

namespace app {
namespace {

// Opens the directory of path and checks that path's last name in it is the
// file already open.
bool holdsFile(OutputFile& output, const std::string& path, const struct stat& file) {
    // Named apart: clang 14 lets no lambda capture a structured binding.
    std::string directory;
    std::string base;
    std::tie(directory, base) = splitName(path);
    if (base.empty()) return false;
    console::UniqueFd directoryFd(
        retryInterrupted([&] { return ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
    struct stat found;
    if (!directoryFd.valid() || ::fstatat(directoryFd.get(), base.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(found, file))
        return false;
    output.directoryFd = std::move(directoryFd);
    output.directoryPath = std::move(directory);
    output.baseName = std::move(base);
    return true;
}

}  // namespace

bool findDirectory(OutputFile& output, const struct stat& file) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(procPath(output.fd.get()), error).string();
    if (!error && !target.empty() && target.front() == '/' && holdsFile(output, target, file)) return true;
    return holdsFile(output, output.name, file);
}

}  // namespace app
