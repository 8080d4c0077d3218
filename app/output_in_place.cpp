#include "app/output_in_place.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "app/error_kind.h"
#include "app/file_names.h"
#include "app/interrupted.h"
#include "app/output_failure.h"
#include "app/output_replace.h"
#include "app/run_notes.h"
#include "windows/console/platform.h"

namespace app {
namespace {

constexpr std::string_view copySuffix = ".korvanti-old";
constexpr std::string_view temporaryCopyPrefix = "korvanti-old-";
constexpr std::size_t copyChunk = 64 * 1024;
constexpr int namingAttempts = 100;

// The whole new size is reserved before the first byte overwrites the old
// file, so a full disk or a size limit fails while the file is still as it was.
void reserve(OutputFile& output) {
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && output.size > limit.rlim_cur)
        failOutput(output.name, ErrorKind::outputNotWritten, EFBIG);
    const int fd = output.fd.get();
    const auto size = static_cast<off_t>(output.size);
    // A file system that cannot reserve room is written without it.
    if (retryInterrupted([&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size); }) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        failOutput(output.name, ErrorKind::outputNotWritten, errno);
}

// Copies from the start of one file to the start of the other up to the end
// of the first: 0, or the error that stopped it. copied counts the bytes.
int copyContent(int from, int to, std::uint64_t& copied) {
    std::string buffer(copyChunk, '\0');
    for (copied = 0;;) {
        const auto at = static_cast<off_t>(copied);
        const ssize_t got = retryInterrupted([&] { return ::pread(from, buffer.data(), copyChunk, at); },
                                             OnInterrupt::carryOn);
        if (got <= 0) return got < 0 ? errno : 0;
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = retryInterrupted(
                [&] { return ::pwrite(to, buffer.data() + put, static_cast<std::size_t>(got - put), at + put); },
                OnInterrupt::carryOn);
            if (written <= 0) return written < 0 ? errno : ENOSPC;
            put += written;
        }
        copied += static_cast<std::uint64_t>(got);
    }
}

// The directory's entry for a new file is on disk too.
int syncDirectory(int directoryFd) {
    const console::UniqueFd directory(::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return errno;
    return ::fsync(directory.get()) == 0 || errno == EINVAL ? 0 : errno;
}

// A new file in the directory for the copy, named first after the output
// (base.korvanti-old), then with random letters after the name when taken.
int createCopyFile(int directoryFd, const std::string& stem, std::string& name) {
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        name = attempt == 0 ? stem : randomName(stem + "-");
        const int fd = retryInterrupted(
            [&] { return ::openat(directoryFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The old content copied into a new file in the directory and put on disk;
// 0, or the error, with nothing left behind then.
int fillCopy(KeptCopy& kept, int oldContent, const std::string& stem) {
    kept.fd.reset(createCopyFile(kept.directoryFd.get(), stem, kept.name));
    int error = kept.fd.valid() ? copyContent(oldContent, kept.fd.get(), kept.size) : errno;
    if (error == 0 && ::fsync(kept.fd.get()) != 0) error = errno;
    if (error == 0) error = syncDirectory(kept.directoryFd.get());
    if (error == 0 || !kept.fd.valid()) return error;
    kept.fd.reset();
    ::unlinkat(kept.directoryFd.get(), kept.name.c_str(), 0);
    kept.name.clear();
    return error;
}

std::string temporaryDirectory() {
    const char* variable = std::getenv("TMPDIR");
    return variable != nullptr && *variable == '/' ? variable : "/tmp";
}

// Beside the output where its directory takes a file, else among the
// temporary files; a backup must be beside it, so it then fails.
void keepOldContent(OutputFile& output) {
    KeptCopy& kept = output.kept;
    const console::UniqueFd old(
        retryInterrupted([&] { return ::open(procPath(output.fd.get()).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY); }));
    if (!old.valid()) failOutput(output.name, ErrorKind::outputNotWritten, errno);
    int error = ENOENT;
    if (!output.baseName.empty()) {
        kept.directoryFd.reset(::dup(output.directoryFd.get()));
        error = fillCopy(kept, old.get(), output.baseName + std::string(copySuffix));
        kept.besideOutput = error == 0;
        kept.shownPath = output.directoryPath + "/" + kept.name;
    }
    if (error != 0 && output.backup != BackupMethod::none) failOutput(output.name, ErrorKind::outputNotWritten, error);
    if (error != 0) {
        const std::string directory = temporaryDirectory();
        kept.directoryFd.reset(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        error = kept.directoryFd.valid() ? fillCopy(kept, old.get(), randomName(temporaryCopyPrefix)) : errno;
        kept.shownPath = directory + "/" + kept.name;
    }
    if (error != 0) failOutput(output.name, ErrorKind::outputNotWritten, error);
    const std::string lastWords =
        "korvanti: the old content of " + shownName(output.name) + " is kept in " +
        shownName(kept.shownPath) + "\n";
    platform::noteLastWords(lastWords.c_str());
}

void removeCopy(KeptCopy& kept) {
    kept.fd.reset();
    ::unlinkat(kept.directoryFd.get(), kept.name.c_str(), 0);
    kept.name.clear();
    platform::forgetLastWords();
}

// The old content over the new, cut to its size and on disk: 0 or the error.
int restore(OutputFile& output) {
    std::uint64_t copied = 0;
    int error = copyContent(output.kept.fd.get(), output.fd.get(), copied);
    if (error == 0 && copied != output.kept.size) error = EIO;
    if (error == 0 && ::ftruncate(output.fd.get(), static_cast<off_t>(copied)) != 0) error = errno;
    if (error == 0 && ::fsync(output.fd.get()) != 0) error = errno;
    return error;
}

}  // namespace

void openInPlace(OutputFile& output) {
    output.way = OutputWay::inPlace;
    output.replacesFile = true;
    reserve(output);
    keepOldContent(output);
}

void commitInPlace(OutputFile& output) {
    const int fd = output.fd.get();
    if (::ftruncate(fd, static_cast<off_t>(output.size)) != 0) failOutput(output.name, ErrorKind::outputNotWritten, errno);
    if (retryInterrupted([&] { return ::fsync(fd); }, OnInterrupt::carryOn) != 0)
        failOutput(output.name, ErrorKind::outputNotWritten, errno);
    output.committed = true;
    if (output.backup == BackupMethod::none) return removeCopy(output.kept);
    output.kept.fd.reset();
    platform::forgetLastWords();
    keepBackup(output, output.kept.name);
    output.kept.name.clear();
}

void abandonInPlace(OutputFile& output) noexcept {
    KeptCopy& kept = output.kept;
    if (kept.name.empty()) return;
    if (output.committed || !output.overwriting || restore(output) == 0) return removeCopy(kept);
    try {
        noteAfterRun("korvanti: the old content of " + shownName(output.name) + " is kept in " +
                     shownName(kept.shownPath));
    } catch (...) {
        // Without memory for the line, the copy still stands under its name.
    }
    platform::forgetLastWords();
}

}  // namespace app
