#include "art/fit.h"

#include <algorithm>

#include "art/join_watch.h"
#include "art/portable.h"
#include "art/row_edges.h"
#include "art/viewer_step.h"

namespace art {
namespace {

std::string csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

void moveColumn(std::string& bytes, Cursor& at, int column) {
    if (at.column < column) bytes += csi(column - at.column, 'C');
    else if (at.column > column) bytes += csi(at.column - column, 'D');
    else if (at.wrapPending) bytes += csi(1, 'C');  // in column 80 already: only the wrap goes
    at.column = column;
    at.wrapPending = false;
}

// What takes a viewer in state from to the state to, on a grid that both
// see. The output never stands below the input (the line ends it lacks only
// go down), so the bridge goes down or stays on the row.
std::string bridgeBytes(const Viewer& from, const Viewer& to, const RowEdges& edges) {
    std::string bytes;
    Pen pen = from.pen;
    // A sequence left open would take in the bridge; a complete one that
    // changes nothing breaks it off.
    if (from.parse != Parse::ground) bytes += selectPen(pen);
    const auto redraw = [&](int row, int column) {
        const console::ScreenCell cell = edges.at(row, column);
        if (attributeOf(pen) != cell.attribute) {
            pen = penFor(cell.attribute);
            bytes += selectPen(pen);
        }
        bytes += static_cast<char>(cell.character);
    };
    Cursor at = from.cursor;
    while (at.row < to.cursor.row) {
        if (!at.wrapPending) {
            moveColumn(bytes, at, columns);
            redraw(at.row, columns);
        }
        redraw(at.row + 1, 1);
        at = {at.row + 1, 2, false};
    }
    if (at != to.cursor) moveColumn(bytes, at, to.cursor.column);
    if (pen != to.pen) bytes += selectPen(to.pen);
    return bytes;
}

// The input and the joined lines with the bridges found so far, followed
// side by side.
struct Join {
    Viewer input;
    JoinWatch watch;
};

// One byte of both; in step, the output is the input, so only one of them
// is followed.
template <typename Found>
void takeByte(Join& join, std::uint8_t byte, RowEdges* edges, Found& found) {
    const Effect drawn = feed(join.input, byte);
    if (join.watch.pending) watchByte(join.watch, byte, drawn, join.input, found);
    if (edges) edges->apply(drawn);
}

// A line's bytes; runs of glyphs at once where the two are in step.
template <typename Found>
void takeLine(Join& join, std::string_view line, RowEdges* edges, Found& found) {
    for (std::size_t next = 0; next < line.size();) {
        const auto byte = static_cast<std::uint8_t>(line[next]);
        const std::size_t run = !join.watch.pending && alwaysGlyph(byte) ? plainRun(join.input, line.substr(next)) : 0;
        if (run == 0) {
            takeByte(join, byte, edges, found);
            ++next;
            continue;
        }
        if (edges) edges->drawRun(join.input, line.substr(next, run));
        else takeRun(join.input, run);
        next += run;
    }
}

// Follows the input and the joined lines side by side and calls found at
// each line end after which the two draw apart, with the grid as it is by
// then when one is kept (the causes alone need none).
template <typename Found>
void followJoin(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends, RowEdges* edges, Found found) {
    // Without a line end the joined lines are the input: they never part.
    if (std::all_of(ends.begin(), ends.end(), [](const LineEnd& end) { return end == LineEnd{}; })) return;
    Join join;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        takeLine(join, lines[k], edges, found);
        // A line cut at 255 bytes lost no end: the joined line is the input there.
        if (ends[k] == LineEnd{}) continue;
        beforeLineEnd(join.watch, join.input);
        feedLineEnd(join.input, ends[k]);
        afterLineEnd(join.watch, k, join.input);
    }
}

// The bridges the joined lines need, in order: their bytes one after the
// other, and for each the line it follows and where its bytes end.
struct BridgeEnd {
    std::size_t afterLine;
    std::size_t end;
};
struct Bridges {
    std::string bytes;
    std::vector<BridgeEnd> ends;
};

Bridges bridgesFor(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    RowEdges edges;
    Bridges bridges;
    followJoin(lines, ends, &edges, [&](const Candidate& at) {
        bridges.bytes += bridgeBytes(at.from, at.to, edges);
        bridges.ends.push_back({at.afterLine, bridges.bytes.size()});
    });
    return bridges;
}

}  // namespace

std::vector<Misplacement> misplacementsFor(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends) {
    std::vector<Misplacement> causes;
    followJoin(lines, ends, nullptr, [&](const Candidate& at) { causes.push_back(causeOf(at)); });
    return causes;
}

void fitSplice(const std::vector<std::string>& lines, const std::vector<LineEnd>& ends, std::string_view prefix,
               const std::function<void(std::string_view)>& out) {
    const Bridges bridges = bridgesFor(lines, ends);
    auto bridge = bridges.ends.begin();
    const std::string_view allBridges = bridges.bytes;
    std::size_t bridgeStart = 0;
    // Each write rewritten as it comes, so the lines stay the writes they were.
    PortableWriter writer;
    std::vector<std::string> writes(1);
    writePortable(writer, prefix, writes);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) {
            writes.emplace_back();
            handOutFinished(writer, writes, out);
        }
        writePortable(writer, lines[k], writes);
        for (; bridge != bridges.ends.end() && bridge->afterLine == k; ++bridge) {
            writePortable(writer, allBridges.substr(bridgeStart, bridge->end - bridgeStart), writes);
            bridgeStart = bridge->end;
        }
    }
    endPortable(writer, writes);
    for (const std::string& write : writes) out(write);
}

}  // namespace art
