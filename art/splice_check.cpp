#include "art/splice_check.h"

#include <algorithm>
#include <utility>

#include "art/fit.h"
#include "art/viewer.h"
#include "art/viewer_step.h"

namespace art {
namespace {

struct Reason {
    int row;
    std::string text;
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
    Viewer viewer;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        for (const char c : lines[k]) {
            if (c == '\n') return viewer.cursor.row;
            feed(viewer, static_cast<std::uint8_t>(c));
        }
        feedLineEnd(viewer, ends[k]);
    }
    return 0;
}

int firstDifferentRow(const Grid& a, const Grid& b) {
    for (int row = 1;; ++row)
        for (int column = 1; column <= columns; ++column)
            if (a.at(row, column) != b.at(row, column)) return row;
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
        shown.push_back(std::move(reasons[i].text));
    }
    if (reasons.size() > reasonsShown) {
        const std::size_t more = reasons.size() - reasonsShown;
        shown.push_back("... and " + std::to_string(more) + (more == 1 ? " more row" : " more rows"));
    }
    return shown;
}

std::vector<Reason> reasonsFor(const std::vector<Misplacement>& causes) {
    std::vector<Reason> reasons;
    for (const Misplacement& cause : causes) reasons.push_back({cause.row, describe(cause)});
    return reasons;
}

// The warnings for an output, with the causes of a difference when they were
// found already.
std::vector<std::string> warningsFor(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                     std::string_view output, const std::vector<Misplacement>* knownCauses) {
    std::vector<Reason> reasons;
    const Grid drawn = draw(joinWithEnds(lines, ends));
    const Grid written = draw(output);
    if (!displaySame(drawn, written)) {
        reasons = reasonsFor(knownCauses != nullptr ? *knownCauses : misplacementsFor(lines, ends));
        // The output is not the joined lines: still the user hears of it.
        if (reasons.empty()) {
            const int row = firstDifferentRow(drawn, written);
            reasons.push_back({row, rowName(row) + " does not display as it did in the input"});
        }
    }
    return worded(std::move(reasons), lines, ends);
}

}  // namespace

std::vector<std::string> spliceWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                        std::string_view output) {
    return warningsFor(lines, ends, output, nullptr);
}

std::vector<std::string> joinWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                      bool fitted) {
    if (fitted) return worded({}, lines, ends);
    // Where the two never draw apart, the joined lines are their own fitted
    // form, which displays as the input; only a splice that draws apart is
    // drawn whole, since what comes later may still cover the difference.
    const std::vector<Misplacement> causes = misplacementsFor(lines, ends);
    if (causes.empty()) return worded({}, lines, ends);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    return warningsFor(lines, ends, joined + "\r\n", &causes);
}

}  // namespace art
