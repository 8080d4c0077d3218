#include "app/output_replace.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <tuple>
#include <utility>

#include "app/file_names.h"
#include "app/interrupted.h"
#include "app/output_failure.h"
#include "windows/console/platform.h"

namespace app {
namespace {

constexpr std::string_view temporaryPrefix = ".korvanti-";
constexpr int namingAttempts = 100;

// While the temporary file has a name, a fatal signal, which ends the run
// without unwinding, has the back end remove it from its handler.
void nameTemporaryFile(OutputFile& output, std::string name) {
    output.temporaryName = std::move(name);
    platform::noteTemporaryFile(procPath(output.directoryFd.get(), output.temporaryName).c_str());
}

// A new file in the directory, unnamed where the file system allows, so that
// nothing is left if the run ends early; else under a name no file has: an
// existing file is never opened, whatever its name.
int createTemporary(OutputFile& output, mode_t mode) {
    const int directory = output.directoryFd.get();
    const int fd = retryInterrupted([&] { return ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::string name = randomName(temporaryPrefix);
        const int named = retryInterrupted(
            [&] { return ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode); });
        if (named >= 0) nameTemporaryFile(output, std::move(name));
        if (named >= 0 || errno != EEXIST) return named;
    }
    errno = EEXIST;
    return -1;
}

// Gives the file open as fd a new name in the output's directory, for a
// rename; false with errno set when it cannot have one.
bool linkUnderNewName(OutputFile& output, int fd, std::string& name) {
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        name = randomName(temporaryPrefix);
        int linked = ::linkat(AT_FDCWD, procPath(fd).c_str(), output.directoryFd.get(), name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno != EEXIST)
            linked = ::linkat(fd, "", output.directoryFd.get(), name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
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

}  // namespace

bool openReplacement(OutputFile& output, const struct stat& old) {
    const int temporary = createTemporary(output, 0600);
    if (temporary >= 0 && keepAttributes(output.fd.get(), temporary, old)) {
        output.fd.reset(temporary);
        output.way = OutputWay::replace;
        output.replacesFile = true;
        return true;
    }
    if (temporary >= 0) ::close(temporary);
    removeTemporaryName(output, true);
    return false;
}

void openNewFile(OutputFile& output) {
    std::string directory;
    std::string base;
    std::tie(directory, base) = splitName(output.name);
    if (base.empty()) failOutput(output.name, ErrorKind::outputNotCreated, EISDIR);
    output.directoryFd.reset(
        retryInterrupted([&] { return ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
    if (!output.directoryFd.valid()) failOutput(output.name, ErrorKind::outputNotCreated, errno);
    struct stat st;
    if (::fstatat(output.directoryFd.get(), base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        failOutput(output.name, ErrorKind::outputNotCreated, ENOENT);
    if (errno != ENOENT) failOutput(output.name, ErrorKind::outputNotCreated, errno);
    output.directoryPath = std::move(directory);
    output.baseName = std::move(base);
    output.fd.reset(createTemporary(output, 0666));
    if (!output.fd.valid()) failOutput(output.name, ErrorKind::outputNotCreated, errno);
    output.way = OutputWay::replace;
}

void keepBackup(OutputFile& output, const std::string& name) {
    const std::string backup =
        backupName(output.directoryFd.get(), output.baseName, output.backup, std::getenv("SIMPLE_BACKUP_SUFFIX"));
    if (::renameat(output.directoryFd.get(), name.c_str(), output.directoryFd.get(), backup.c_str()) != 0)
        failOutput(output.name, ErrorKind::outputNotWritten, errno);
    output.backupPath = output.directoryPath == "." ? backup : output.directoryPath + "/" + backup;
}

void commitReplacement(OutputFile& output) {
    if (::fsync(output.fd.get()) != 0) failOutput(output.name, ErrorKind::outputNotWritten, errno);
    std::string name;
    if (output.temporaryName.empty()) {
        if (!linkUnderNewName(output, output.fd.get(), name)) failOutput(output.name, ErrorKind::outputNotWritten, errno);
        nameTemporaryFile(output, std::move(name));
    }
    // The close is the last word on what reached the file.
    if (::close(output.fd.release()) != 0) failOutput(output.name, ErrorKind::outputNotWritten, errno);
    // The old file under a second name first, which then becomes the
    // backup's in one step: the name given never stops naming a file.
    if (output.backup != BackupMethod::none && output.replacesFile) {
        const int directory = output.directoryFd.get();
        if (::linkat(directory, output.baseName.c_str(), directory, (name = randomName(temporaryPrefix)).c_str(), 0) != 0)
            failOutput(output.name, ErrorKind::outputNotWritten, errno);
        try {
            keepBackup(output, name);
        } catch (const FileFailure&) {
            ::unlinkat(directory, name.c_str(), 0);
            throw;
        }
    }
    if (::renameat(output.directoryFd.get(), output.temporaryName.c_str(), output.directoryFd.get(),
                   output.baseName.c_str()) != 0)
        failOutput(output.name, ErrorKind::outputNotWritten, errno);
    removeTemporaryName(output, false);
}

void removeTemporaryName(OutputFile& output, bool unlink) {
    if (output.temporaryName.empty()) return;
    if (unlink) ::unlinkat(output.directoryFd.get(), output.temporaryName.c_str(), 0);
    output.temporaryName.clear();
    platform::forgetTemporaryFile();
}

}  // namespace app
