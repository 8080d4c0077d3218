#include "app/output_file.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/error_kind.h"
#include "windows/console/platform.h"

namespace app {
namespace {

constexpr std::string_view temporaryPrefix = ".korvanti-";
constexpr std::string_view temporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int temporaryLetterCount = 8;
constexpr int namingAttempts = 100;

int errorNumberFor(int error) {
    switch (error) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return console::errorNumber::diskFull;
        case ENOENT:
        case ENOTDIR: return console::errorNumber::pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return console::errorNumber::pathFileAccessError;
        case EMFILE:
        case ENFILE: return console::errorNumber::tooManyFiles;
        case ENAMETOOLONG:
        case EINVAL: return console::errorNumber::badFileName;
        default: return console::errorNumber::deviceIoError;
    }
}

[[noreturn]] void fail(const OutputFile& output, ErrorKind kind, int error) {
    throw FileFailure{{errorNumberFor(error)}, kind, output.name, error};
}

// An open that waits (a FIFO without a reader) ends the run when a
// termination signal or Ctrl+C interrupts it.
int openInterruptibly(int directoryFd, const char* path, int flags, mode_t mode = 0) {
    for (;;) {
        const int fd = ::openat(directoryFd, path, flags | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EINTR) return fd;
        platform::endRunIfInterrupted();
    }
}

// "dir/name" as "dir" and "name"; a name without a slash is in ".".
std::pair<std::string, std::string> splitName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the directory of path and checks that path's last name in it is the
// file already open; the file's own name then goes to baseName.
bool holdsFile(OutputFile& output, const std::string& path, const struct stat& file) {
    auto [directory, base] = splitName(path);
    if (base.empty()) return false;
    console::UniqueFd directoryFd(openInterruptibly(AT_FDCWD, directory.c_str(), O_PATH | O_DIRECTORY));
    struct stat found;
    if (directoryFd.valid() && ::fstatat(directoryFd.get(), base.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(found, file)) {
        output.directoryFd = std::move(directoryFd);
        output.baseName = std::move(base);
        return true;
    }
    return false;
}

// The directory of the open file, as the kernel names it; else the name as
// given, when it names the file itself and not a link to it (a path too long
// for the kernel to name, a system without /proc).
bool findDirectory(OutputFile& output, const struct stat& file) {
    std::error_code error;
    const std::string target =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(output.fd.get()), error).string();
    if (!error && !target.empty() && target.front() == '/' && holdsFile(output, target, file)) return true;
    return holdsFile(output, output.name, file);
}

std::string temporaryName() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string name(temporaryPrefix);
    for (int i = 0; i < temporaryLetterCount; ++i, bits /= temporaryLetters.size())
        name += temporaryLetters[bits % temporaryLetters.size()];
    return name;
}

// While the temporary file has a name, a fatal signal, which ends the run
// without unwinding, has the back end remove it from its handler.
void nameTemporaryFile(OutputFile& output, std::string name) {
    output.temporaryName = std::move(name);
    const std::string path = "/proc/self/fd/" + std::to_string(output.directoryFd.get()) + "/" + output.temporaryName;
    platform::noteTemporaryFile(path.c_str());
}

void removeTemporaryName(OutputFile& output, bool unlink) {
    if (output.temporaryName.empty()) return;
    if (unlink) ::unlinkat(output.directoryFd.get(), output.temporaryName.c_str(), 0);
    output.temporaryName.clear();
    platform::forgetTemporaryFile();
}

// A new file in the directory, unnamed where the file system allows, so that
// nothing is left if the run ends early; else under a name no file has: an
// existing file is never opened, whatever its name.
int createTemporary(OutputFile& output, mode_t mode) {
    const int fd = openInterruptibly(output.directoryFd.get(), ".", O_TMPFILE | O_WRONLY, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::string name = temporaryName();
        const int named = openInterruptibly(output.directoryFd.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        if (named >= 0) nameTemporaryFile(output, std::move(name));
        if (named >= 0 || errno != EEXIST) return named;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed temporary file a name beside the output, for the rename.
void nameTemporary(OutputFile& output) {
    const std::string self = "/proc/self/fd/" + std::to_string(output.fd.get());
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::string name = temporaryName();
        int linked = ::linkat(AT_FDCWD, self.c_str(), output.directoryFd.get(), name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            linked = ::linkat(output.fd.get(), "", output.directoryFd.get(), name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            nameTemporaryFile(output, std::move(name));
            return;
        }
        if (errno != EEXIST) fail(output, ErrorKind::outputNotWritten, errno);
    }
    fail(output, ErrorKind::outputNotWritten, EEXIST);
}

// Gives the replacement the old file's extended attributes, its ACL among
// them; false when one of them cannot be read or set.
bool copyExtendedAttributes(int from, int to) {
    // What the directory's default ACL gave the new file is not the old file's.
    ::fremovexattr(to, "system.posix_acl_access");
    const ssize_t listLength = ::flistxattr(from, nullptr, 0);
    if (listLength < 0) return errno == ENOTSUP;  // a file system without them
    std::string names(static_cast<std::size_t>(listLength), '\0');
    if (::flistxattr(from, names.data(), names.size()) != listLength) return false;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        if (::fgetxattr(from, name, value.data(), value.size()) != length ||
            ::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// The replacement keeps the old file's owner, group, attributes and mode;
// false when the system does not allow one of them (only root may give a file
// away), and the old file is then better written in place.
bool keepAttributes(int from, int to, const struct stat& old) {
    struct stat fresh;
    if (::fstat(to, &fresh) != 0) return false;
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(to, old.st_uid, old.st_gid) != 0)
        return false;
    // The mode last: a change of owner clears the set-user-ID bits, and the
    // ACL's mask and the group bits are one.
    return copyExtendedAttributes(from, to) && ::fchmod(to, old.st_mode & 07777) == 0;
}

// The whole new size is reserved before the first byte overwrites the old
// file, so a full disk or a size limit fails while the file is still as it was.
void reserveInPlace(OutputFile& output) {
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && output.size > limit.rlim_cur)
        fail(output, ErrorKind::outputNotWritten, EFBIG);
    while (::fallocate(output.fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(output.size)) != 0) {
        // A file system that cannot reserve room is written without it.
        if (errno == EOPNOTSUPP || errno == ENOSYS) return;
        if (errno != EINTR) fail(output, ErrorKind::outputNotWritten, errno);
        platform::endRunIfInterrupted();
    }
}

void openReplacementOrInPlace(OutputFile& output, const struct stat& old) {
    if (old.st_nlink == 1 && findDirectory(output, old)) {
        const int temporary = createTemporary(output, 0600);
        if (temporary >= 0 && keepAttributes(output.fd.get(), temporary, old)) {
            output.fd.reset(temporary);
            output.way = OutputWay::replace;
            return;
        }
        if (temporary >= 0) ::close(temporary);
        removeTemporaryName(output, true);
        output.directoryFd.reset();
    }
    output.way = OutputWay::inPlace;
    reserveInPlace(output);
}

// A name that names nothing yet: its directory takes a temporary file, which
// gets the name at the end. A dangling link stays as it is.
void openNew(OutputFile& output) {
    auto [directory, base] = splitName(output.name);
    if (base.empty()) fail(output, ErrorKind::outputNotCreated, EISDIR);
    output.directoryFd.reset(openInterruptibly(AT_FDCWD, directory.c_str(), O_PATH | O_DIRECTORY));
    if (!output.directoryFd.valid()) fail(output, ErrorKind::outputNotCreated, errno);
    struct stat st;
    if (::fstatat(output.directoryFd.get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        fail(output, ErrorKind::outputNotCreated, ENOENT);
    if (errno != ENOENT) fail(output, ErrorKind::outputNotCreated, errno);
    output.baseName = std::move(base);
    output.fd.reset(createTemporary(output, 0666));
    if (!output.fd.valid()) fail(output, ErrorKind::outputNotCreated, errno);
    output.way = OutputWay::replace;
}

}  // namespace

// The file closes before its temporary name goes; the directory after it.
OutputFile::~OutputFile() {
    fd.reset();
    removeTemporaryName(*this, true);
}

void createOutput(OutputFile& output, const std::string& name, std::uint64_t size) {
    // Ctrl+C noted as the input ended still leaves the old output alone.
    platform::endRunIfInterrupted();
    output.name = name;
    output.size = size;
    if (name.empty()) fail(output, ErrorKind::outputNotCreated, ENOENT);
    // No O_TRUNC: the old file stays whole until the new one is complete.
    output.fd.reset(openInterruptibly(AT_FDCWD, name.c_str(), O_WRONLY | O_NOCTTY));
    if (!output.fd.valid() && errno == ENOENT) return openNew(output);
    if (!output.fd.valid()) fail(output, ErrorKind::outputNotCreated, errno);
    struct stat st;
    if (::fstat(output.fd.get(), &st) != 0) fail(output, ErrorKind::outputNotCreated, errno);
    if (S_ISREG(st.st_mode)) openReplacementOrInPlace(output, st);
}

void writeOutput(OutputFile& output, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(output.fd.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            platform::endRunIfInterrupted();
            continue;
        }
        if (written < 0) fail(output, ErrorKind::outputNotWritten, errno);
        if (written == 0) fail(output, ErrorKind::outputNotWritten, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (!bytes.empty()) platform::endRunIfInterrupted();
        // A file that stored fewer bytes than given is full or at its size
        // limit; writing the rest tells which. A pipe or a terminal takes
        // the rest after a signal cut a write short.
        if (!bytes.empty() && output.way != OutputWay::direct) {
            const bool refused = ::write(output.fd.get(), bytes.data(), bytes.size()) < 0;
            fail(output, ErrorKind::outputNotWritten, refused ? errno : ENOSPC);
        }
    }
}

void commitOutput(OutputFile& output) {
    if (output.way == OutputWay::inPlace && ::ftruncate(output.fd.get(), static_cast<off_t>(output.size)) != 0)
        fail(output, ErrorKind::outputNotWritten, errno);
    if (output.way != OutputWay::direct && ::fsync(output.fd.get()) != 0) fail(output, ErrorKind::outputNotWritten, errno);
    if (output.way == OutputWay::replace && output.temporaryName.empty()) nameTemporary(output);
    // The close is the last word on what reached the file.
    if (::close(output.fd.release()) != 0) fail(output, ErrorKind::outputNotWritten, errno);
    if (output.way != OutputWay::replace) return;
    if (::renameat(output.directoryFd.get(), output.temporaryName.c_str(), output.directoryFd.get(), output.baseName.c_str()) != 0)
        fail(output, ErrorKind::outputNotWritten, errno);
    removeTemporaryName(output, false);
}

}  // namespace app
