#include "app/output_check.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

namespace app {
namespace {

// The output's directory takes a new file: the temporary one, or the name
// itself.
int directoryProblem(const std::string& directory) {
    struct stat st;
    if (::stat(directory.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
    // Root may write anywhere, but not on a file system mounted read-only.
    struct statvfs system;
    if (::statvfs(directory.c_str(), &system) == 0 && (system.f_flag & ST_RDONLY) != 0) return EROFS;
    return 0;
}

// A name that names nothing yet, as the writing splits it.
int newNameProblem(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.filename().empty()) return EISDIR;
    const std::string directory = path.parent_path().empty() ? "." : path.parent_path().string();
    return directoryProblem(directory);
}

// An existing output is opened for writing, whichever way it is then written.
int existingProblem(const std::string& name, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

}  // namespace

int outputProblem(const std::string& name) {
    if (name.empty()) return ENOENT;
    struct stat st;
    if (::stat(name.c_str(), &st) == 0) return existingProblem(name, st);
    // A name too long, a parent that is no directory, a loop of links.
    if (errno != ENOENT) return errno;
    // A dangling link is never followed to make a new file.
    if (::lstat(name.c_str(), &st) == 0) return ENOENT;
    return newNameProblem(name);
}

}  // namespace app
