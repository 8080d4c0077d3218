#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/interrupted.h"
#include "app/output_directory.h"
#include "app/output_failure.h"
#include "app/output_in_place.h"
#include "app/output_replace.h"
#include "windows/console/platform.h"

namespace app {
namespace {

// A regular file that is the only name of its content is replaced; one with
// other names, or whose owner or attributes a new file cannot have, is
// overwritten.
void openRegularFile(OutputFile& output, const struct stat& old, const std::function<std::uint64_t()>& size) {
    const bool directoryKnown = findDirectory(output, old);
    if (old.st_nlink == 1 && directoryKnown && openReplacement(output, old)) return;
    output.size = size();
    openInPlace(output);
}

}  // namespace

// The old content goes back while the file is still open; the file closes
// before its temporary name goes, the directory after it.
OutputFile::~OutputFile() {
    if (way == OutputWay::inPlace) abandonInPlace(*this);
    fd.reset();
    removeTemporaryName(*this, true);
}

void createOutput(OutputFile& output, const std::string& name, const std::function<std::uint64_t()>& size,
                  BackupMethod backup) {
    // Ctrl+C noted as the input ended still leaves the old output alone.
    platform::endRunIfInterrupted();
    output.name = name;
    output.backup = backup;
    if (name.empty()) failOutput(name, ErrorKind::outputNotCreated, ENOENT);
    // No O_TRUNC: the old file stays whole until the new one is complete.
    output.fd.reset(retryInterrupted([&] { return ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); }));
    if (!output.fd.valid() && errno == ENOENT) return openNewFile(output);
    if (!output.fd.valid()) failOutput(name, ErrorKind::outputNotCreated, errno);
    struct stat st;
    if (::fstat(output.fd.get(), &st) != 0) failOutput(name, ErrorKind::outputNotCreated, errno);
    if (S_ISREG(st.st_mode)) openRegularFile(output, st, size);
}

// A write cut short by a signal, or by a file system that stores a little at
// a time, goes on with the rest; a full disk or a size limit then refuses
// it. Overwriting in place, a termination waits until the new content is
// whole, so no mixture is ever left; the other ways end the run between two
// writes, which harms nothing.
void writeOutput(OutputFile& output, std::string_view bytes) {
    const OnInterrupt onInterrupt = output.way == OutputWay::inPlace ? OnInterrupt::carryOn : OnInterrupt::endRun;
    output.overwriting = output.overwriting || output.way == OutputWay::inPlace;
    while (!bytes.empty()) {
        const int fd = output.fd.get();
        const ssize_t written = retryInterrupted([&] { return ::write(fd, bytes.data(), bytes.size()); }, onInterrupt);
        if (written < 0) failOutput(output.name, ErrorKind::outputNotWritten, errno);
        if (written == 0) failOutput(output.name, ErrorKind::outputNotWritten, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (!bytes.empty() && onInterrupt == OnInterrupt::endRun) platform::endRunIfInterrupted();
    }
}

void addOutput(OutputBlocks& blocks, std::string_view bytes) {
    constexpr std::size_t blockSize = 64 * 1024;
    if (blocks.block.size() + bytes.size() > blockSize) flushOutput(blocks);
    if (bytes.size() >= blockSize) return writeOutput(blocks.output, bytes);
    if (blocks.block.capacity() < blockSize) blocks.block.reserve(blockSize);
    blocks.block += bytes;
}

void flushOutput(OutputBlocks& blocks) {
    writeOutput(blocks.output, blocks.block);
    blocks.block.clear();
}

void commitOutput(OutputFile& output) {
    if (output.way == OutputWay::replace) return commitReplacement(output);
    if (output.way == OutputWay::inPlace) commitInPlace(output);
    // The close is the last word on what reached the file.
    if (::close(output.fd.release()) != 0) failOutput(output.name, ErrorKind::outputNotWritten, errno);
}

}  // namespace app
