#include "art/splice_check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <utility>

#include "art/fit.h"
#include "art/join_watch.h"
#include "art/picture_compare.h"
#include "art/sequence_step.h"
#include "art/side_by_side.h"
#include "art/viewer.h"
#include "art/viewer_step.h"

namespace art {
namespace {

// Rows first to last, grouped.
struct Rows {
    int first;
    int last;
};

std::string rowsName(const Rows& rows) {
    if (rows.first == rows.last) return "row " + std::to_string(rows.first);
    return "rows " + std::to_string(rows.first) + "-" + std::to_string(rows.last);
}

// Adds row to the groups, joining the last one where it follows on.
void addRow(std::vector<Rows>& groups, int row) {
    if (!groups.empty() && row >= groups.back().first && row <= groups.back().last + 1) {
        groups.back().last = std::max(groups.back().last, row);
        return;
    }
    groups.push_back({row, row});
}

// "rows 1-7", and how many more when they are not one run; with the verb
// that goes with it.
std::string rowsSummary(const std::vector<Rows>& groups, int count, std::string_view one, std::string_view many) {
    const Rows& first = groups.front();
    const int inFirst = first.last - first.first + 1;
    if (count == inFirst) return rowsName(first) + std::string(count == 1 ? one : many);
    return rowsName(first) + " and " + std::to_string(count - inFirst) + " more" + std::string(many);
}

// A cause with the rows it stands for; causes of one kind on rows that follow
// on are one group.
struct Group {
    Misplacement cause;
    int lastRow;
    bool sameWidth = true;
};

bool oneGroup(const Group& group, const Misplacement& next) {
    using Kind = Misplacement::Kind;
    const Misplacement& first = group.cause;
    if (first.kind != next.kind) return false;
    if (first.kind == Kind::blankRows) return next.row <= group.lastRow + 1;
    if (first.kind == Kind::shortRow || first.kind == Kind::cursorOnLastColumn ||
        first.kind == Kind::moveAfterFullRow)
        return next.row == group.lastRow + 1 && next.lastRow - next.row == first.lastRow - first.row;
    return next.row == group.lastRow + 1;
}

std::string describe(const Group& group) {
    using Kind = Misplacement::Kind;
    const Misplacement& cause = group.cause;
    const bool many = group.lastRow != cause.row;
    const std::string rows = rowsName({cause.row, group.lastRow});
    const std::string next = "row " + std::to_string(cause.lastRow);
    switch (cause.kind) {
        case Kind::shortRow:
            if (many && !group.sameWidth) return rows + " end before column 80: each next row runs on";
            if (many) return rows + " end at column " + std::to_string(cause.width) + ": each next row runs on";
            return rows + " ends at column " + std::to_string(cause.width) + ": " + next + " runs on after it";
        case Kind::cursorOnLastColumn:
            if (many) return rows + " leave the cursor on column 80 for the next row";
            return rows + " leaves the cursor on column 80 for " + next;
        case Kind::blankRows: return rows + (many ? " are blank: they are lost" : " is blank: it is lost");
        case Kind::moveAfterFullRow:
            if (many) return rows + " start with a cursor move: each lands a row up";
            return rows + " starts with a cursor move: it lands on " + next;
        case Kind::carriageReturnOnly:
            return rows + (many ? " end" : " ends") + " in CR alone: the next line runs on after it";
        case Kind::brokenSequence: return rows + (many ? " end" : " ends") + " in an unfinished escape sequence";
    }
    return {};
}

std::vector<std::string> wordedWarning(std::vector<Misplacement> causes) {
    std::stable_sort(causes.begin(), causes.end(),
                     [](const Misplacement& a, const Misplacement& b) { return a.row < b.row; });
    std::vector<Group> groups;
    // The lowest row the groups of each kind reach. The groups begin in the
    // order of the rows, so a cause lies in one of its kind when that one
    // reaches as far.
    std::array<int, static_cast<std::size_t>(Misplacement::Kind::brokenSequence) + 1> reached{};
    reached.fill(std::numeric_limits<int>::min());
    const auto reach = [&reached](const Group& group) -> int& {
        return reached[static_cast<std::size_t>(group.cause.kind)];
    };
    for (const Misplacement& cause : causes) {
        const int last = cause.kind == Misplacement::Kind::blankRows ? cause.lastRow : cause.row;
        if (!groups.empty() && oneGroup(groups.back(), cause)) {
            Group& group = groups.back();
            group.lastRow = std::max(group.lastRow, last);
            group.sameWidth = group.sameWidth && cause.width == group.cause.width;
            reach(group) = std::max(reach(group), group.lastRow);
            continue;
        }
        // The same cause found twice (CR alone twice on one row) is told once.
        const Group group{cause, last};
        if (last <= reach(group)) continue;
        groups.push_back(group);
        reach(group) = std::max(reach(group), last);
    }
    std::vector<std::string> lines{"warning: the output will not look as the input was drawn:"};
    for (std::size_t i = 0; i < groups.size() && i < reasonsShown; ++i) lines.push_back("  " + describe(groups[i]));
    if (groups.size() > reasonsShown) {
        const std::size_t more = groups.size() - reasonsShown;
        lines.push_back("  ... and " + std::to_string(more) + (more == 1 ? " more cause" : " more causes"));
    }
    return lines;
}

// Rows that something happens on, each counted once however often it
// happens there; only the first groups are kept, since the notes name no
// more.
struct RowTally {
    std::vector<Rows> groups;
    int count = 0;
    std::bitset<rowLimit + 1> seen;
};

void noteNewRow(RowTally& tally, int row) {
    tally.seen[static_cast<std::size_t>(row)] = true;
    ++tally.count;
    if (tally.groups.size() < 2 || row <= tally.groups.back().last + 1) addRow(tally.groups, row);
}

// Whether the row was noted is told inline: it was, for every LF after the
// first on a row, as for all that come at the last row.
inline void noteRow(RowTally& tally, int row) {
    if (!tally.seen[static_cast<std::size_t>(row)]) noteNewRow(tally, row);
}

// What the input shows in other viewers, and where its lines end in LF alone
// or fill 80 columns and end in CR LF.
struct InputFacts {
    Viewers viewers;
    RowTally loneLineFeeds;
    RowTally fullRowsWithLineEnds;
    // The joined lines are the input up to its first line end: the line that
    // ends first (every line where none does), and the viewers as they stood
    // before its end.
    std::size_t firstEnd = 0;
    Viewers beforeFirstEnd;
    // Why the joined lines draw apart from the input after a line, in order
    // (art/fit.h, misplacementsFor): watched on this same pass.
    std::vector<Misplacement> causes;
    // Up to the line after which they first draw apart, the joined lines
    // draw as the input.
    DrawnAlike drawnAlike;
};

InputFacts followInput(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    InputFacts facts;
    facts.firstEnd = lines.size();
    Viewers& viewers = facts.viewers;
    const Viewer& model = viewers.viewers[0];
    JoinWatch join;
    const auto loneLineFeed = [&facts](int row) { noteRow(facts.loneLineFeeds, row); };
    // Bytes of the input; one at a time while the joined lines are watched.
    const auto take = [&](std::string_view bytes) {
        for (std::size_t next = 0; next < bytes.size(); ++next) {
            if (!join.pending) {
                viewers.take(bytes.substr(next), loneLineFeed);
                return;
            }
            // The inside of a sequence both go on reading draws and moves
            // nothing: the two cannot draw apart or meet again there.
            if (join.output.parse == model.parse && !join.output.ended) {
                if (const std::size_t read = viewers.readOn(bytes.substr(next)); read > 0) {
                    art::readOn(join.output, bytes.substr(next, read));
                    next += read - 1;
                    continue;
                }
            }
            const auto byte = static_cast<std::uint8_t>(bytes[next]);
            if (lineFeedInGround(model, byte)) loneLineFeed(model.cursor.row);
            const Effect drawn = viewers.take(byte);
            watchByte(join, byte, drawn, model, [&](const Candidate& at) {
                if (facts.causes.empty()) facts.drawnAlike = {at.afterLine + 1, at.from};
                facts.causes.push_back(causeOf(at));
            });
        }
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        take(lines[k]);
        if (ends[k] == LineEnd{}) continue;
        if (ends[k].carriageReturn && ends[k].lineFeeds > 0 && model.cursor.wrapPending && !model.ended)
            noteRow(facts.fullRowsWithLineEnds, model.cursor.row);
        if (facts.firstEnd == lines.size()) {
            facts.firstEnd = k;
            facts.beforeFirstEnd = viewers;
        }
        beforeLineEnd(join, model);
        viewers.takeLineEnd(ends[k]);
        afterLineEnd(join, k, model);
    }
    return facts;
}

// Where other viewers part from the model, one line each kind; for the
// input, the full rows ended by CR LF that viewers which wrap at once show
// with a blank row after them.
std::vector<std::string> whereViewersPart(const Viewers& viewers, const InputFacts* input) {
    std::vector<std::string> lines;
    if (viewers.wrapAtOncePart() != 0 && input != nullptr && input->fullRowsWithLineEnds.count > 0) {
        const RowTally& full = input->fullRowsWithLineEnds;
        lines.push_back("  " + rowsSummary(full.groups, full.count, " ends", " end") +
                        " in CR LF after 80 columns:");
        lines.emplace_back("  viewers that wrap at once (libansilove) add a blank row after each");
    } else if (viewers.wrapAtOncePart() != 0) {
        lines.push_back("  viewers that wrap at once (libansilove) differ from row " +
                        std::to_string(viewers.wrapAtOncePart()) + " on");
    }
    if (viewers.terminalsPart() != 0)
        lines.push_back("  terminals (xterm, tmux) differ from row " + std::to_string(viewers.terminalsPart()) + " on");
    return lines;
}

std::vector<std::string> notesFor(const InputFacts& input, bool outputShowsAsDrawn) {
    std::vector<std::string> notes;
    const RowTally& lone = input.loneLineFeeds;
    if (lone.count > 0) {
        const bool one = lone.count == 1;
        const std::string rows =
            "note: " + rowsSummary(lone.groups, lone.count, " ends", " end") + " in LF alone,";
        const std::string kept = std::string("kept as ") + (one ? "it is:" : "they are:");
        // Far rows make long numbers: then the line breaks before "kept".
        if (rows.size() + 1 + kept.size() <= longestReportLine) notes.push_back(rows + " " + kept);
        else notes.insert(notes.end(), {rows, "  " + kept});
        notes.emplace_back("  the lines stay apart, so viewers that count lines still pause;");
        notes.emplace_back("  save the input with CR LF line ends to have them joined");
    }
    if (input.viewers.parted()) {
        notes.emplace_back("note: some viewers show the input otherwise:");
        const std::vector<std::string> where = whereViewersPart(input.viewers, &input);
        notes.insert(notes.end(), where.begin(), where.end());
        if (outputShowsAsDrawn) notes.emplace_back("  the output shows as drawn in every viewer");
    }
    return notes;
}

// The input, a line and its end a part.
PictureParts inputParts(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    const auto draw = [&lines, &ends](Drawing& drawing, std::size_t k) {
        if (k >= lines.size()) return false;
        drawMore(drawing, lines[k]);
        // A line end moves the cursor and draws nothing.
        feedLineEnd(drawing.viewer, ends[k]);
        return true;
    };
    return {draw, steadyFrom(lines)};
}

// Where following the viewers side by side found them drawing apart, the
// pictures are compared as well (art/picture_compare.h): a cell drawn
// elsewhere may still be drawn over alike later. The row is the first that
// differs, 0 where none does.
void confirmParting(Viewers& viewers, const PictureParts& parts) {
    for (std::size_t i = 1; i < viewers.partedAt.size(); ++i) {
        if (viewers.partedAt[i] == 0) continue;
        const Convention convention = everyConvention[i];
        const auto draw = [&parts, convention](Drawing& drawing, std::size_t k) {
            if (k == 0) drawing.viewer.convention = convention;
            return parts.draw(drawing, k);
        };
        const PictureParts other{draw, parts.steadyFrom};
        viewers.partedAt[i] = firstDifferentRow(parts, other);
    }
}

// For an output the model shows as drawn, followed in the viewers and their
// parting confirmed: the warning when another viewer does not show it so,
// none otherwise.
std::vector<std::string> viewersWarning(const Viewers& output) {
    if (!output.parted()) return {};
    std::vector<std::string> warning{"warning: some viewers will not show the output as drawn:"};
    const std::vector<std::string> where = whereViewersPart(output, nullptr);
    warning.insert(warning.end(), where.begin(), where.end());
    return warning;
}

// The input followed in the viewers, their parting confirmed.
InputFacts inputFacts(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                      const PictureParts& inputParts) {
    InputFacts input = followInput(lines, ends);
    confirmParting(input.viewers, inputParts);
    return input;
}

SpliceReport reportOf(std::vector<std::string> warning, const InputFacts& input) {
    const bool asDrawn = warning.empty();
    return {std::move(warning), notesFor(input, asDrawn)};
}

// The joined lines followed in the viewers, their parting confirmed. Up to
// the input's first line end they are the input, followed already; an input
// with no line end is the joined lines themselves (their final CR LF draws
// nothing), parted where it parts.
Viewers joinedViewers(const std::vector<std::string>& lines, const InputFacts& input, const PictureParts& joined) {
    if (input.firstEnd == lines.size()) return input.viewers;
    // Once every other viewer has parted from the model, the rest of the
    // output tells no more.
    Viewers written = input.beforeFirstEnd;
    for (std::size_t k = input.firstEnd + 1; k < lines.size() && !written.allParted(); ++k) written.take(lines[k]);
    confirmParting(written, joined);
    return written;
}

// The warning for an output, with the causes of a difference and how far
// the two draw alike when the pass over the input found them already. The
// input and the output are compared as they are drawn, a part at a time
// (art/picture_compare.h), so neither is held as one string.
std::vector<std::string> warningFor(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                                    const PictureParts& input, const PictureParts& written,
                                    const InputFacts* known) {
    const int row = firstDifferentRow(input, written, known != nullptr ? known->drawnAlike : DrawnAlike{});
    if (row == 0) return {};
    std::vector<Misplacement> causes = known != nullptr ? known->causes : misplacementsFor(lines, ends);
    if (!causes.empty()) return wordedWarning(std::move(causes));
    // The output is not the joined lines: still the user hears of it.
    return {"warning: the output will not look as the input was drawn:",
            "  row " + std::to_string(row) + " does not look as it did in the input"};
}

}  // namespace

SpliceReport spliceWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends,
                            std::string_view output) {
    // The output in parts of 4096 bytes, as a file is read; an empty one is
    // one empty part.
    constexpr std::size_t partSize = 4096;
    std::vector<std::string_view> chunks;
    for (std::size_t at = 0; at < output.size(); at += partSize) chunks.push_back(output.substr(at, partSize));
    const auto draw = [&chunks](Drawing& drawing, std::size_t k) {
        if (k > 0 && k >= chunks.size()) return false;
        if (k < chunks.size()) drawMore(drawing, chunks[k]);
        return true;
    };
    const PictureParts parts{draw, steadyFrom(chunks)};
    const PictureParts input = inputParts(lines, ends);
    std::vector<std::string> warning = warningFor(lines, ends, input, parts, nullptr);
    if (warning.empty()) {
        Viewers written;
        written.take(output);
        confirmParting(written, parts);
        warning = viewersWarning(written);
    }
    return reportOf(std::move(warning), inputFacts(lines, ends, input));
}

SpliceReport joinWarnings(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends, bool fitted) {
    const PictureParts input = inputParts(lines, ends);
    // Where the two never draw apart, the joined lines are their own fitted
    // form, which displays as the input; only a splice that draws apart is
    // compared with it, since what comes later may still cover the difference.
    const auto draw = [&lines](Drawing& drawing, std::size_t k) {
        if (k > lines.size()) return false;
        drawMore(drawing, k < lines.size() ? std::string_view(lines[k]) : "\r\n");
        return true;
    };
    // The same lines, without their ends.
    const PictureParts joined{draw, input.steadyFrom};
    const InputFacts facts = inputFacts(lines, ends, input);
    // The fitted output is portable (art/portable.h): no viewer parts from it.
    if (fitted) return reportOf({}, facts);
    std::vector<std::string> warning;
    if (!facts.causes.empty()) warning = warningFor(lines, ends, input, joined, &facts);
    if (warning.empty()) warning = viewersWarning(joinedViewers(lines, facts, joined));
    return reportOf(std::move(warning), facts);
}

}  // namespace art
