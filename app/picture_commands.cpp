#include "app/picture_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

#include "app/byte_source.h"
#include "app/error_kind.h"
#include "art/viewer.h"
#include "windows/console/platform.h"
#include "windows/console/unique_fd.h"

namespace app {
namespace {

constexpr int failureStatus = 1;
// Far beyond any picture; a device that never ends (/dev/zero) stops here.
constexpr std::size_t largestPicture = std::size_t{64} << 20;

int fail(const std::string& message) {
    std::fprintf(stderr, "korvanti: %s\n", message.c_str());
    return failureStatus;
}

std::string reasonOf(const std::string& name, int error) { return platform::quotedName(name) + ": " + std::strerror(error); }

// The picture up to its end (the end of the file or a Ctrl-Z, as a viewer
// stops there too), or the reason it cannot be read.
bool readPicture(const std::string& name, std::string& bytes, std::string& reason) {
    const console::UniqueFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        reason = reasonOf(name, errno);
        return false;
    }
    ByteSource source = fileSource(fd.get(), name);
    try {
        for (std::string_view ahead = available(source); !ahead.empty(); ahead = available(source)) {
            bytes.append(ahead);
            advance(source, ahead.size());
            if (bytes.size() > largestPicture) {
                reason = platform::quotedName(name) + ": too large for a picture";
                return false;
            }
        }
    } catch (const FileFailure& failure) {
        reason = reasonOf(name, failure.error);
        return false;
    }
    return true;
}

// Rows down to the last one that shows anything: the line end after a
// picture's last row is no row of it.
int rowsShown(const art::Grid& grid) {
    const console::ScreenCell blank = art::Grid{}.at(1, 1);
    int rows = grid.rows();
    while (rows > 0) {
        const auto first = grid.cells.begin() + (rows - 1) * art::columns;
        if (!std::all_of(first, first + art::columns, [&](const console::ScreenCell& c) { return c == blank; })) break;
        --rows;
    }
    return rows;
}

}  // namespace

int viewPicture(const std::string& fileName, ColorWhen color, const std::vector<std::string>& otherFiles) {
    if (!otherFiles.empty()) return fail("--view shows one picture: korvanti --view FILE");
    std::string bytes;
    std::string reason;
    if (!readPicture(fileName, bytes, reason)) return fail(reason);
    const art::Grid grid = art::draw(bytes);
    const bool colour = color == ColorWhen::always || (color == ColorWhen::automatic && platform::outputIsTerminal());
    platform::writePicture(grid.cells.data(), rowsShown(grid), colour);
    return 0;
}

int renderPicture(const std::string& pngName, const std::vector<std::string>& files) {
    if (files.size() != 1) return fail("--png renders one picture: korvanti --png PICTURE.png FILE");
    const std::string reason = platform::renderPng(files[0], pngName);
    if (!reason.empty()) return fail(reason);
    return 0;
}

}  // namespace app
