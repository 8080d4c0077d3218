#include "art/splice_check.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "art/fit.h"
#include "art/picture_compare.h"
#include "art/viewer.h"
#include "art/viewer_step.h"

namespace art {
namespace {

// A cause is put in words only if it is shown: most are only counted.
struct Reason {
    int row;
    std::string text;
    const Misplacement* cause = nullptr;  // when set, the words are its own
};

std::string rowName(int row) { return "row " + std::to_string(row); }

std::string describe(const Misplacement& cause) {
    using Kind = Misplacement::Kind;
    const std::string row = rowName(cause.row);
    switch (cause.kind) {
        case Kind::shortRow:
            return row + " is " + std::to_string(cause.width) + (cause.width == 1 ? " column" : " columns") +
                   " wide: it runs into " + rowName(cause.lastRow) + " once the line ends are gone";
        case Kind::blankRows:
            if (cause.lastRow == cause.row) return row + " is blank: it vanishes once the line ends are gone";
            return "rows " + std::to_string(cause.row) + " to " + std::to_string(cause.lastRow) +
                   " are blank: they vanish once the line ends are gone";
        case Kind::moveAfterFullRow:
            return row + " begins with a cursor move after a full row: the move cancels the wrap, so the row "
                         "lands on " + rowName(cause.lastRow);
        case Kind::carriageReturnOnly:
            return row + " ends in CR alone: the next line is drawn over it from column 1, but once joined it runs on "
                         "instead";
        case Kind::brokenSequence:
            return row + " ends inside an escape sequence: once the line end is gone, the sequence takes in the start "
                         "of the next line";
    }
    return {};
}

// The row of the first LF that ends no CR, or 0.
int firstLoneLineFeedRow(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    // Only the lines up to the first that holds one are followed.
    const auto withLineFeed = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find('\n') != std::string::npos;
    });
    if (withLineFeed == lines.end()) return 0;
    Viewer viewer;
    for (std::size_t k = 0;; ++k) {
        for (const char c : lines[k]) {
            if (c == '\n') return viewer.cursor.row;
            feed(viewer, static_cast<std::uint8_t>(c));
        }
        feedLineEnd(viewer, ends[k]);
    }
}

// The reasons in the order of their rows, the first reasonsShown of them
// and a count of the rest; the lone LF, which no bridge mends, among them.
std::vector<std::string> worded(std::vector<Reason> reasons, const std::vector<std::string>& lines,
                                const std::vector<LineEnd>& ends) {
    if (const int row = firstLoneLineFeedRow(lines, ends))
        reasons.push_back({row, rowName(row) + " ends in LF alone: LF line ends are not joined, so the output keeps "
                                               "its line breaks; saved with CR LF line ends, the picture would join"});
    std::stable_sort(reasons.begin(), reasons.end(), [](const Reason& a, const Reason& b) { return a.row < b.row; });

    std::vector<std::string> shown;
    for (std::size_t i = 0; i < reasons.size() && i < reasonsShown; ++i) {
        shown.push_back(reasons[i].cause ? describe(*reasons[i].cause) : std::move(reasons[i].text));
    }
    if (reasons.size() > reasonsShown) {
        const std::size_t more = reasons.size() - reasonsShown;
        shown.push_back("... and " + std::to_string(more) + (more == 1 ? " more row" : " more rows"));
    }
    return shown;
}

std::vector<Reason> reasonsFor(const std::vector<Misplacement>& causes) {
    std::vector<Reason> reasons;
    reasons.reserve(causes.size());
    for (const Misplacement& cause : causes) reasons.push_back({cause.row, {}, &cause});
    return reasons;
}

// The reasons the written picture does not display as the lines with their
// ends. Both are compared as they are drawn, a line at a time (art/picture_compare.h).
std::vector<std::string> warningsAgainst(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                         const PictureParts& written, std::optional<std::vector<Misplacement>> causes) {
    const PictureParts input = [&](Drawing& drawing, std::size_t k) {
        if (k >= lines.size()) return false;
        drawMore(drawing, lines[k]);
        // A line end moves the cursor and draws nothing.
        feedLineEnd(drawing.viewer, ends[k]);
        return true;
    };
    std::vector<Reason> reasons;
    if (const int row = firstDifferentRow(input, written)) {
        if (!causes) causes = misplacementsFor(lines, ends);
        reasons = reasonsFor(*causes);
        // The output is not the joined lines: still the user hears of it.
        if (reasons.empty()) reasons.push_back({row, rowName(row) + " does not display as it did in the input"});
    }
    return worded(std::move(reasons), lines, ends);
}

}  // namespace

std::vector<std::string> spliceWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                        std::string_view output) {
    constexpr std::size_t partSize = 4096;
    return warningsAgainst(lines, ends, [output](Drawing& drawing, std::size_t k) {
        if (k > 0 && k * partSize >= output.size()) return false;
        drawMore(drawing, output.substr(std::min(k * partSize, output.size()), partSize));
        return true;
    }, std::nullopt);
}

std::vector<std::string> joinWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                      bool fitted) {
    // Where the two never draw apart, the joined lines are their own fitted
    // form, which displays as the input; only a splice that draws apart is
    // compared with it, since what comes later may still cover the difference.
    if (fitted) return worded({}, lines, ends);
    std::vector<Misplacement> causes = misplacementsFor(lines, ends);
    if (causes.empty()) return worded({}, lines, ends);
    return warningsAgainst(lines, ends, [&lines](Drawing& drawing, std::size_t k) {
        if (k > lines.size()) return false;
        drawMore(drawing, k < lines.size() ? std::string_view(lines[k]) : "\r\n");
        return true;
    }, std::move(causes));
}

}  // namespace art
