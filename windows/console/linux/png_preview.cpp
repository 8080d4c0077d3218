// The PNG preview: libansilove renders the picture into a temporary file
// beside the PNG, which is renamed over it only once complete, so a failed
// preview leaves an existing file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    if (!descriptor.valid()) return because("cannot read " + picturePath, errno);
    struct stat picture {};
    const int statError = ::fstat(descriptor.get(), &picture) == 0 ? 0 : errno;
    descriptor.reset();
    if (statError != 0) return because("cannot read " + picturePath, statError);
    if (S_ISDIR(picture.st_mode)) return because("cannot read " + picturePath, EISDIR);
    if (!S_ISREG(picture.st_mode)) return "cannot read " + picturePath + ": not a regular file";
    if (picture.st_size == 0) return picturePath + " is empty: there is no picture to render";
    struct stat png {};
    if (::stat(pngPath.c_str(), &png) == 0 && png.st_dev == picture.st_dev && png.st_ino == picture.st_ino)
        return "the PNG " + pngPath + " would replace its own picture";
    return "";
}

// The picture rendered into the file at outputPath.
std::string render(const AnsiloveLibrary& library, const std::string& picturePath, std::string inputPath,
                   std::string outputPath, const std::string& pngPath) {
    AnsiloveContext context{};
    AnsiloveOptions options{};
    if (library.init(&context, &options) != 0) return "libansilove could not start: " + libraryMessage(library, context);
    // The pictures are 80 columns wide, whatever width their record claims.
    options.columns = 80;
    std::string reason;
    if (library.loadFile(&context, inputPath.data()) != 0)
        reason = "cannot read " + picturePath + ": " + libraryMessage(library, context);
    else if (library.renderAnsi(&context, &options) != 0)
        reason = "cannot render " + picturePath + ": " + libraryMessage(library, context);
    else if (library.saveFile(&context, outputPath.data()) != 0)
        reason = "cannot write " + pngPath + ": " + libraryMessage(library, context);
    library.clean(&context);
    return reason;
}

// A new file beside the PNG, so that the rename stays on one file system,
// with the permission bits of the file it replaces, or those a new file
// gets.
std::string makeTemporary(const std::string& pngPath, std::string& temporaryPath) {
    temporaryPath = pngPath + ".XXXXXX";
    const console::UniqueFd descriptor{::mkstemp(temporaryPath.data())};
    if (!descriptor.valid()) return because("cannot write " + pngPath, errno);
    struct stat old {};
    mode_t mode = 0;
    if (::stat(pngPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(descriptor.get(), mode);
    return "";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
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
        if (!picture.valid()) return because("cannot read " + picturePath, errno);
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(picture.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return because("cannot read " + picturePath, errno);
            if (got == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }
    try {
        bytes = redraw(bytes);
    } catch (const std::bad_alloc&) {
        return "not enough memory to render " + picturePath;
    }
    if (bytes.empty()) return picturePath + " shows nothing: there is no picture to render";
    redrawnPath = pngPath + ".XXXXXX";
    const console::UniqueFd redrawn{::mkstemp(redrawnPath.data())};
    if (!redrawn.valid()) {
        redrawnPath.clear();
        return because("cannot write " + pngPath, errno);
    }
    if (!writeAll(redrawn.get(), bytes)) return because("cannot write " + pngPath, errno);
    return "";
}

}  // namespace

std::string renderPng(const std::string& picturePath, const std::string& pngPath, PngRedraw redraw) {
    AnsiloveLibrary library{};
    std::string reason = backend::loadAnsiloveLibrary(backend::ansiloveLibraryName, library);
    if (!reason.empty()) return reason;
    std::string temporaryPath;
    std::string redrawnPath;
    reason = checkFiles(picturePath, pngPath);
    if (reason.empty() && redraw != nullptr) reason = writeRedrawn(picturePath, pngPath, redraw, redrawnPath);
    if (reason.empty()) reason = makeTemporary(pngPath, temporaryPath);
    if (reason.empty()) {
        reason = render(library, picturePath, redrawnPath.empty() ? picturePath : redrawnPath, temporaryPath, pngPath);
        if (reason.empty() && ::rename(temporaryPath.c_str(), pngPath.c_str()) != 0)
            reason = because("cannot write " + pngPath, errno);
        if (!reason.empty()) ::unlink(temporaryPath.c_str());
    }
    if (!redrawnPath.empty()) ::unlink(redrawnPath.c_str());
    backend::closeAnsiloveLibrary(library);
    return reason;
}

}  // namespace platform
