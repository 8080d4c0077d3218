#include "app/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "app/error_kind.h"

namespace app {
namespace {

constexpr int maxLinkHops = 40;

[[noreturn]] void fail(ErrorKind kind, int error) {
    int number = console::errorNumber::deviceIoError;
    switch (error) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT: number = console::errorNumber::diskFull; break;
        case ENOENT:
        case ENOTDIR: number = console::errorNumber::pathNotFound; break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: number = console::errorNumber::pathFileAccessError; break;
        case EMFILE:
        case ENFILE: number = console::errorNumber::tooManyFiles; break;
        case ENAMETOOLONG:
        case EINVAL: number = console::errorNumber::badFileName; break;
        default: break;
    }
    throw FileFailure{{number}, kind};
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links, so that the link stays and its target is replaced.
std::string resolveLinks(std::string path) {
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : directoryOf(path) + "/" + target;
    }
    return path;  // a loop of links: opening it reports the failure
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

OutputFile::~OutputFile() {
    closeQuietly(fd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

void createOutput(OutputFile& output, const std::string& name) {
    if (name.empty()) fail(ErrorKind::outputNotCreated, ENOENT);
    output.finalPath = resolveLinks(name);
    struct stat st;
    const bool exists = ::stat(output.finalPath.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) fail(ErrorKind::outputNotCreated, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced: it is written directly.
        output.fd = ::open(output.finalPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (output.fd < 0) fail(ErrorKind::outputNotCreated, errno);
        return;
    }
    // A file the user may not write stays as it is.
    if (exists && ::access(output.finalPath.c_str(), W_OK) != 0) fail(ErrorKind::outputNotCreated, errno);
    if (output.finalPath.back() == '/') fail(ErrorKind::outputNotCreated, ENOENT);

    std::string temp = directoryOf(output.finalPath) + "/.korvanti-XXXXXX";
    output.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (output.fd < 0) fail(ErrorKind::outputNotCreated, errno);
    output.tempPath = temp;
    if (exists) {
        // Keep the old file's owner where allowed (only root may give a file
        // away; otherwise the new one is ours), and its permission bits.
        [[maybe_unused]] const int owned = ::fchown(output.fd, st.st_uid, st.st_gid);
        ::fchmod(output.fd, st.st_mode & 07777);
    } else {
        ::fchmod(output.fd, newFileMode());
    }
}

void writeOutput(OutputFile& output, std::string_view bytes) {
    if (bytes.empty()) return;
    ssize_t written;
    do {
        written = ::write(output.fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) fail(ErrorKind::outputNotWritten, errno);
    if (static_cast<std::size_t>(written) != bytes.size()) fail(ErrorKind::outputNotWritten, ENOSPC);
}

void commitOutput(OutputFile& output) {
    if (!output.tempPath.empty() && ::fsync(output.fd) != 0) fail(ErrorKind::outputNotWritten, errno);
    const int fd = std::exchange(output.fd, -1);
    if (::close(fd) != 0) fail(ErrorKind::outputNotWritten, errno);
    if (output.tempPath.empty()) return;
    if (::rename(output.tempPath.c_str(), output.finalPath.c_str()) != 0) fail(ErrorKind::outputNotWritten, errno);
    output.tempPath.clear();
}

}  // namespace app
