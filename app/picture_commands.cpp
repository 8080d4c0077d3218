#include "app/picture_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

#include "app/byte_source.h"
#include "app/error_kind.h"
#include "art/portable.h"
#include "art/viewer.h"
#include "windows/console/attributes.h"
#include "windows/console/platform.h"
#include "windows/console/unique_fd.h"

namespace app {
namespace {

// Far beyond any picture; a device that never ends (/dev/zero) stops here.
constexpr std::size_t largestPicture = std::size_t{64} << 20;

// The one line a refused picture command prints, and its status.
int printFailure(const std::string& message) {
    std::fprintf(stderr, "korvanti: %s\n", message.c_str());
    return failureStatus;
}

// What is named may be a file (its name shown quoted where it must be) or
// standard output itself.
std::string reasonOf(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The picture up to its end (the end of the file or a Ctrl-Z, as a viewer
// stops there too), or the reason it cannot be read.
bool readPicture(const std::string& name, std::string& bytes, std::string& reason) {
    const console::UniqueFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        reason = reasonOf(shownName(name), errno);
        return false;
    }
    ByteSource source = fileSource(fd.get(), name);
    try {
        for (std::string_view ahead = available(source); !ahead.empty(); ahead = available(source)) {
            bytes.append(ahead);
            advance(source, ahead.size());
            if (bytes.size() > largestPicture) {
                reason = shownName(name) + ": too large for a picture";
                return false;
            }
        }
    } catch (const FileFailure& failure) {
        reason = reasonOf(shownName(name), failure.error);
        return false;
    }
    return true;
}

// Rows down to the last one that shows anything: the line end after a
// picture's last row is no row of it.
int rowsShown(const art::Grid& grid) {
    int rows = grid.rows();
    while (rows > 0) {
        const auto first = grid.cells.begin() + console::cellOffset(rows, 1);
        if (std::any_of(first, first + art::columns, console::showsSomething)) break;
        --rows;
    }
    return rows;
}

// What libansilove is given: the picture as --view shows it, in a form that
// it draws the same, since it wraps a full row at once and takes CR and LF
// its own way.
std::string asDrawn(std::string_view picture) { return art::portableDrawing(art::draw(picture)); }

}  // namespace

int viewPicture(const std::string& fileName, ColorWhen when, const std::vector<std::string>& otherFiles) {
    if (!otherFiles.empty()) return printFailure("--view shows one picture: korvanti --view FILE");
    std::string bytes;
    std::string reason;
    if (!readPicture(fileName, bytes, reason)) return printFailure(reason);
    const art::Grid grid = art::draw(bytes);
    const bool inColour = when == ColorWhen::always || (when == ColorWhen::automatic && platform::outputIsTerminal());
    if (const int error = platform::writePicture(grid.cells.data(), rowsShown(grid), inColour); error != 0)
        return printFailure(reasonOf("standard output", error));
    return 0;
}

int renderPicture(const std::string& pngName, const std::vector<std::string>& files) {
    if (files.size() != 1) return printFailure("--png renders one picture: korvanti --png PICTURE.png FILE");
    const std::string reason = platform::renderPng(files[0], pngName, asDrawn);
    if (!reason.empty()) return printFailure(reason);
    return 0;
}

}  // namespace app
