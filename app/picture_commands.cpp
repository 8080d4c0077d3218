#include "app/picture_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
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
// How far above its cursor a picture drawn downward may still draw; the
// check after a splice allows as much (art/picture_compare.cpp).
constexpr int rowsKept = 64;

// The one line a refused picture command prints, and its status.
int printFailure(const std::string& message) {
    std::fprintf(stderr, "korvanti: %s\n", message.c_str());
    return failureStatus;
}

// What is named may be a file (its name shown quoted where it must be) or
// standard output itself.
std::string reasonOf(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The picture up to its end (the end of the file or a Ctrl-Z, as a viewer
// stops there too), drawn as it is read from the descriptor, with drawn
// called after each part; or the reason it cannot be read.
bool drawPicture(int fd, const std::string& name, art::Drawing& drawing, std::string& reason,
                 const std::function<void(art::Drawing&)>& drawn) {
    ByteSource source = fileSource(fd, name);
    try {
        std::size_t size = 0;
        for (std::string_view ahead = available(source); !ahead.empty() && !drawing.viewer.ended;
             ahead = available(source)) {
            art::drawMore(drawing, ahead);
            advance(source, ahead.size());
            drawn(drawing);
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

bool showsSomething(const art::Grid& grid, int row) {
    for (int column = 1; column <= art::columns; ++column)
        if (console::showsSomething(grid.at(row, column))) return true;
    return false;
}

// Rows first to last written a band at a time, so that the picture is never
// laid out whole. 0, or the error of the first write that failed.
int writeRows(const art::Grid& grid, int first, int last, bool colour) {
    std::vector<console::ScreenCell> band(static_cast<std::size_t>(std::clamp(last - first + 1, 0, rowsAWrite)) *
                                          art::columns);
    do {
        const int count = std::min(rowsAWrite, last - first + 1);
        for (int k = 0; k < count; ++k)
            grid.copyRow(first + k, band.data() + static_cast<std::size_t>(k) * art::columns);
        if (const int error = platform::writePicture(band.data(), count, colour); error != 0) return error;
        first += count;
    } while (first <= last);
    return 0;
}

// The picture written as its rows are left behind: once the cursor is
// rowsKept rows below a row it may still come back to it, further on not,
// as a first reading of the file found. Rows that show nothing wait for one
// that does: the line end after a picture's last row is no row of it.
class RowsAsDrawn {
public:
    explicit RowsAsDrawn(bool colour) : colour_(colour) {}
    void leftBehind(art::Drawing& drawing) {
        if (error_ != 0) return;
        for (const int final = drawing.viewer.cursor.row - rowsKept - 1; looked_ < final;)
            if (showsSomething(drawing.grid, ++looked_)) showing_ = looked_;
        if (showing_ <= written_) return;
        error_ = writeRows(drawing.grid, written_ + 1, showing_, colour_);
        drawing.grid.forgetRowsAbove(showing_ + 1);
        written_ = showing_;
    }
    // The rest, down to the last row that shows anything.
    int finish(const art::Grid& grid) {
        if (error_ != 0) return error_;
        int last = grid.rows();
        while (last > written_ && !showsSomething(grid, last)) --last;
        return last > written_ || written_ == 0 ? writeRows(grid, written_ + 1, std::max(last, written_), colour_) : 0;
    }

private:
    bool colour_;
    int looked_ = 0;   // rows down to here were looked at
    int showing_ = 0;  // the last of them that shows something
    int written_ = 0;
    int error_ = 0;
};

// A picture in a file can be read twice: once to see whether it ever goes
// back up far, then, where it does not, to write its rows as it leaves
// them, so that it is never held whole. One from a pipe, or one that goes
// back up, is drawn whole. False, with the reason, when the file cannot be
// read.
bool readFirst(int fd, const std::string& name, bool& asLeft, std::string& reason) {
    asLeft = false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    art::Drawing drawing;
    if (!drawPicture(fd, name, drawing, reason,
                     [](art::Drawing& d) { d.grid.forgetRowsAbove(d.viewer.cursor.row - rowsKept); }))
        return false;
    asLeft = !drawing.grid.overrun();
    if (::lseek(fd, 0, SEEK_SET) == 0) return true;
    reason = reasonOf(shownName(name), errno);
    return false;
}

// What libansilove is given: the picture as --view shows it, in a form that
// it draws the same, since it wraps a full row at once and takes CR and LF
// its own way.
std::string asDrawn(std::string_view picture) { return art::portableDrawing(art::draw(picture)); }

}  // namespace

int viewPicture(const std::string& fileName, ColorWhen when, const std::vector<std::string>& otherFiles) {
    if (!otherFiles.empty()) return printFailure("--view shows one picture: korvanti --view FILE");
    const console::UniqueFd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return printFailure(reasonOf(shownName(fileName), errno));
    const bool inColour = when == ColorWhen::always || (when == ColorWhen::automatic && platform::outputIsTerminal());
    std::string reason;
    bool asLeft = false;
    if (!readFirst(fd.get(), fileName, asLeft, reason)) return printFailure(reason);
    RowsAsDrawn rows(inColour);
    art::Drawing drawing;
    if (!drawPicture(fd.get(), fileName, drawing, reason, [&](art::Drawing& d) {
            if (asLeft) rows.leftBehind(d);
        }))
        return printFailure(reason);
    if (const int error = rows.finish(drawing.grid); error != 0)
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
