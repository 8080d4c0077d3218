#include "app/picture_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <vector>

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
constexpr int rowsAWrite = 512;

// The one line a refused picture command prints, and its status.
int printFailure(const std::string& message) {
    std::fprintf(stderr, "korvanti: %s\n", message.c_str());
    return failureStatus;
}

// What is named may be a file (its name shown quoted where it must be) or
// standard output itself.
std::string reasonOf(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The picture up to its end (the end of the file or a Ctrl-Z, as a viewer
// stops there too), drawn as it is read, or the reason it cannot be read.
bool drawPicture(const std::string& name, art::Drawing& drawing, std::string& reason) {
    const console::UniqueFd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        reason = reasonOf(shownName(name), errno);
        return false;
    }
    ByteSource source = fileSource(fd.get(), name);
    try {
        std::size_t size = 0;
        for (std::string_view ahead = available(source); !ahead.empty() && !drawing.viewer.ended;
             ahead = available(source)) {
            art::drawMore(drawing, ahead);
            advance(source, ahead.size());
            size += ahead.size();
            if (size > largestPicture) {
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
    for (int row = grid.rows(); row > 0; --row)
        for (int column = 1; column <= art::columns; ++column)
            if (console::showsSomething(grid.at(row, column))) return row;
    return 0;
}

// The rows written a band at a time, so that the picture is never laid out
// whole: a cursor move far down costs no memory for the blank rows above.
// 0, or the error of the first write that failed.
int writeRows(const art::Grid& grid, int rows, bool colour) {
    std::vector<console::ScreenCell> band(static_cast<std::size_t>(std::min(rows, rowsAWrite)) * art::columns);
    int first = 1;
    do {
        const int count = std::min(rowsAWrite, rows - first + 1);
        for (int k = 0; k < count; ++k)
            grid.copyRow(first + k, band.data() + static_cast<std::size_t>(k) * art::columns);
        if (const int error = platform::writePicture(band.data(), count, colour); error != 0) return error;
        first += count;
    } while (first <= rows);
    return 0;
}

// What libansilove is given: the picture as --view shows it, in a form that
// it draws the same, since it wraps a full row at once and takes CR and LF
// its own way.
std::string asDrawn(std::string_view picture) { return art::portableDrawing(art::draw(picture)); }

}  // namespace

int viewPicture(const std::string& fileName, ColorWhen when, const std::vector<std::string>& otherFiles) {
    if (!otherFiles.empty()) return printFailure("--view shows one picture: korvanti --view FILE");
    art::Drawing drawing;
    std::string reason;
    if (!drawPicture(fileName, drawing, reason)) return printFailure(reason);
    const bool inColour = when == ColorWhen::always || (when == ColorWhen::automatic && platform::outputIsTerminal());
    if (const int error = writeRows(drawing.grid, rowsShown(drawing.grid), inColour); error != 0)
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
