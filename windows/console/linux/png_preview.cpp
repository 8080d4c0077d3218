// The PNG preview: libansilove renders the picture in memory; its bytes go
// into a temporary file beside the PNG (beside the file a link leads to),
// every write, the fsync and the close checked, and the file is renamed over
// the old one only once complete, so a failed preview (a full disk among
// them) leaves an existing file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "windows/console/linux/ansilove_library.h"
#include "windows/console/platform.h"
#include "windows/console/unique_fd.h"

namespace platform {
namespace {

using backend::AnsiloveContext;
using backend::AnsiloveLibrary;
using backend::AnsiloveOptions;

std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

std::string shown(const std::string& name) { return platform::quotedName(name); }

// The library's own message, as one line without its closing full stop.
std::string libraryMessage(const AnsiloveLibrary& library, AnsiloveContext& context) {
    const char* message = library.error(&context);
    std::string text = message != nullptr ? message : "unknown error";
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// libansilove maps the whole picture into memory and calls an empty file a
// memory allocation error, so the picture is looked at here first. A PNG
// that names the picture itself would replace it.
std::string checkFiles(const std::string& picturePath, const std::string& pngPath) {
    // Not blocking: opening a FIFO would wait for a writer.
    console::UniqueFd descriptor{::open(picturePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (!descriptor.valid()) return because("cannot read " + shown(picturePath), errno);
    struct stat picture {};
    const int statError = ::fstat(descriptor.get(), &picture) == 0 ? 0 : errno;
    descriptor.reset();
    if (statError != 0) return because("cannot read " + shown(picturePath), statError);
    if (S_ISDIR(picture.st_mode)) return because("cannot read " + shown(picturePath), EISDIR);
    if (!S_ISREG(picture.st_mode)) return "cannot read " + shown(picturePath) + ": not a regular file";
    if (picture.st_size == 0) return shown(picturePath) + " is empty: there is no picture to render";
    struct stat png {};
    if (::stat(pngPath.c_str(), &png) == 0 && png.st_dev == picture.st_dev && png.st_ino == picture.st_ino)
        return "the PNG " + shown(pngPath) + " would replace its own picture";
    return "";
}

// The picture rendered by the library from the file at inputPath (the
// picture or its redrawn form); its PNG is then in context.png.
std::string render(const AnsiloveLibrary& library, AnsiloveContext& context, const std::string& picturePath,
                   std::string inputPath) {
    AnsiloveOptions options{};
    if (library.init(&context, &options) != 0) return "libansilove could not start: " + libraryMessage(library, context);
    // The pictures are 80 columns wide, whatever width their record claims.
    options.columns = 80;
    if (library.loadFile(&context, inputPath.data()) != 0)
        return "cannot read " + shown(picturePath) + ": " + libraryMessage(library, context);
    if (library.renderAnsi(&context, &options) != 0)
        return "cannot render " + shown(picturePath) + ": " + libraryMessage(library, context);
    return "";
}

// The file the PNG replaces: the name as given, or where its links lead
// when it names one, as opening it would; a link that leads nowhere is
// refused, since the name given is not the file that would change.
std::string fileToReplace(const std::string& pngPath, std::string& target) {
    target = pngPath;
    struct stat link {};
    if (::lstat(pngPath.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
    std::error_code error;
    target = std::filesystem::canonical(pngPath, error).string();
    if (error) return because("cannot write " + shown(pngPath), error.value());
    return "";
}

// A new file beside the one it replaces, so that the rename stays on one
// file system, with the permission bits of that file, or those a new file
// gets.
std::string makeTemporary(const std::string& target, const std::string& pngPath, std::string& temporaryPath,
                          console::UniqueFd& descriptor) {
    temporaryPath = target + ".XXXXXX";
    descriptor.reset(::mkstemp(temporaryPath.data()));
    if (!descriptor.valid()) return because("cannot write " + shown(pngPath), errno);
    struct stat old {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(descriptor.get(), mode);
    return "";
}

// Every byte, however the kernel splits them; false with errno set.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A regular file that takes nothing is full.
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The picture's bytes as the redraw makes them, in a new file beside the PNG
// for libansilove to read.
std::string writeRedrawn(const std::string& picturePath, const std::string& pngPath, PngRedraw redraw,
                         std::string& redrawnPath) {
    std::string bytes;
    {
        const console::UniqueFd picture{::open(picturePath.c_str(), O_RDONLY | O_CLOEXEC)};
        if (!picture.valid()) return because("cannot read " + shown(picturePath), errno);
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(picture.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return because("cannot read " + shown(picturePath), errno);
            if (got == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }
    try {
        bytes = redraw(bytes);
    } catch (const std::bad_alloc&) {
        return "not enough memory to render " + shown(picturePath);
    }
    if (bytes.empty()) return shown(picturePath) + " shows nothing: there is no picture to render";
    redrawnPath = pngPath + ".XXXXXX";
    const console::UniqueFd redrawn{::mkstemp(redrawnPath.data())};
    if (!redrawn.valid()) {
        redrawnPath.clear();
        return because("cannot write " + shown(pngPath), errno);
    }
    if (!writeAll(redrawn.get(), bytes)) return because("cannot write " + shown(pngPath), errno);
    return "";
}

// Every byte written, on the disk and the file closed, each step checked: a
// full disk or a failing device is found here, before the rename.
int writeWhole(console::UniqueFd& descriptor, std::string_view bytes) {
    if (!writeAll(descriptor.get(), bytes) || ::fsync(descriptor.get()) != 0) return errno;
    // The close is the last word on what reached the file.
    return ::close(descriptor.release()) == 0 ? 0 : errno;
}

// The rendered PNG into a temporary file, renamed over the target once whole.
std::string putInPlace(const AnsiloveContext& context, const std::string& pngPath) {
    std::string target;
    std::string reason = fileToReplace(pngPath, target);
    std::string temporaryPath;
    console::UniqueFd descriptor;
    if (reason.empty()) reason = makeTemporary(target, pngPath, temporaryPath, descriptor);
    if (!reason.empty()) return reason;
    const int error = context.png.length < 0 || context.png.buffer == nullptr
                          ? EIO
                          : writeWhole(descriptor, {reinterpret_cast<const char*>(context.png.buffer),
                                                    static_cast<std::size_t>(context.png.length)});
    if (error == 0 && ::rename(temporaryPath.c_str(), target.c_str()) == 0) return "";
    reason = because("cannot write " + shown(pngPath), error != 0 ? error : errno);
    descriptor.reset();
    ::unlink(temporaryPath.c_str());
    return reason;
}

}  // namespace

std::string renderPng(const std::string& picturePath, const std::string& pngPath, PngRedraw redraw) {
    AnsiloveLibrary library{};
    std::string reason = backend::loadAnsiloveLibrary(backend::ansiloveLibraryName, library);
    if (!reason.empty()) return reason;
    std::string redrawnPath;
    reason = checkFiles(picturePath, pngPath);
    if (reason.empty() && redraw != nullptr) reason = writeRedrawn(picturePath, pngPath, redraw, redrawnPath);
    if (reason.empty()) {
        AnsiloveContext context{};
        reason = render(library, context, picturePath, redrawnPath.empty() ? picturePath : redrawnPath);
        if (reason.empty()) reason = putInPlace(context, pngPath);
        library.clean(&context);
    }
    if (!redrawnPath.empty()) ::unlink(redrawnPath.c_str());
    backend::closeAnsiloveLibrary(library);
    return reason;
}

}  // namespace platform
