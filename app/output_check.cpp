#include "app/output_check.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace app {
namespace {

// The output's directory takes a new file: the temporary one, or the name
// itself. access(2) answers as the user who runs the program, and with
// EROFS on a file system mounted read-only, which root cannot write either.
int directoryProblem(const std::string& directory) {
    return ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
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
