#include "art/portable.h"

#include <algorithm>

namespace art {
namespace {

constexpr char esc = '\x1b';
constexpr std::uint8_t cr = 0x0D;
constexpr std::uint8_t lf = 0x0A;
constexpr std::uint8_t tab = 0x09;
constexpr std::uint8_t bs = 0x08;

std::string csi(int n, char final) { return std::string{esc, '['} + std::to_string(n) + final; }

// The colours as a terminal holds them: never reversed, bright with the
// foreground that shows.
Pen displayed(const Pen& pen) { return penFor(attributeOf(pen)); }

// From column from to column to on the row, no wrap to come.
void moveColumn(std::string& out, int from, int to) {
    if (to > from) out += csi(to - from, 'C');
    else if (to < from) out += csi(from - to, 'D');
}

void moveRow(std::string& out, int from, int to) {
    if (to > from) out += csi(to - from, 'B');
    else if (to < from) out += csi(from - to, 'A');
}

// The cell drawn again as it is, in its own colours, then the pen's again.
void drawCell(std::string& out, const console::ScreenCell& cell, const Pen& pen) {
    const bool recolour = cell.attribute != attributeOf(pen);
    if (recolour) out += selectPen(penFor(cell.attribute));
    out += static_cast<char>(cell.character);
    if (recolour) out += selectPen(displayed(pen));
}

// From column 80 with a wrap to come to column 80 with none, in every viewer.
void leaveLastColumn(const Viewer& v, const RowEdges& edges, std::string& out) {
    const int row = v.cursor.row;
    if (row >= rowLimit) {
        // No row below to draw in; no terminal reaches this far down anyway.
        out += std::string{esc, '['} + std::to_string(row) + ";80H";
        return;
    }
    drawCell(out, edges.at(row + 1, 1), v.pen);
    out += csi(1, 'A');
    out += csi(columns - 2, 'C');
}

bool knownRendition(int value) {
    return value == 0 || value == 1 || value == 5 || value == 7 || value == 22 || value == 25 || value == 27 ||
           (value >= 30 && value <= 37) || (value >= 40 && value <= 47);
}

// The sequence as written so far, from its ESC on.
std::string sequenceText(const PortableWriter& w, const std::vector<std::string>& writes) {
    std::string text = writes[w.sequenceWrite].substr(w.sequenceOffset);
    for (std::size_t k = w.sequenceWrite + 1; k < writes.size(); ++k) text += writes[k];
    return text;
}

// Every parameter written out and known to the model: libansilove takes a
// missing one (ESC[m) for no change, where the others take it for 0.
bool portableRendition(const Viewer& before, const Viewer& after, std::string_view text) {
    if (before.pen.reverse || after.pen.reverse || before.parameterCount > parameterLimit) return false;
    const std::string_view parameters = text.substr(2);
    if (parameters.empty() || parameters.front() == ';' || parameters.back() == ';' ||
        parameters.find(";;") != std::string_view::npos)
        return false;
    for (int i = 0; i < before.parameterCount; ++i)
        if (!knownRendition(before.parameters[static_cast<std::size_t>(i)])) return false;
    return true;
}

// Blanks in the pen's colours, as the model's clear leaves them, where
// xterm clears in the background.
bool blackBackground(const Pen& pen) { return (attributeOf(pen) & 0xF0) == 0; }

// Whether the move's own numbers take it where the model puts it.
bool portableMove(const Viewer& before, std::uint8_t final, const Cursor& to) {
    const Cursor& at = before.cursor;
    const int n = parameter(before, 0, 1);
    switch (final) {
        case 'A': return !at.wrapPending && at.row - n == to.row;
        case 'B': return !at.wrapPending && at.row + n == to.row;
        case 'C': return !at.wrapPending && at.column + n == to.column;
        case 'D': return !at.wrapPending && at.column - n == to.column;
        default: return n == to.row && parameter(before, 1, 1) == to.column;  // H, f
    }
}

void takeOut(PortableWriter& w, std::vector<std::string>& writes) {
    writes[w.sequenceWrite].resize(w.sequenceOffset);
    for (std::size_t k = w.sequenceWrite + 1; k < writes.size(); ++k) writes[k].clear();
}

// A complete sequence as the model has taken it: the state before its final
// byte, and what it did.
struct Finished {
    PortableWriter& w;
    std::vector<std::string>& writes;
    const Viewer& before;
    const Effect& effect;
    std::uint8_t final;

    const Viewer& after() const { return w.viewer; }
    bool pending() const { return before.cursor.wrapPending; }
    void keep() const { writes.back() += static_cast<char>(final); }
    void replace(std::string_view bytes) const {
        takeOut(w, writes);
        writes.back() += bytes;
    }
};

void finishRendition(const Finished& f) {
    if (portableRendition(f.before, f.after(), sequenceText(f.w, f.writes))) f.keep();
    else f.replace(selectPen(displayed(f.after().pen)));
}

void finishMove(const Finished& f) {
    const Cursor& to = f.after().cursor;
    if (portableMove(f.before, f.final, to)) {
        f.keep();
    } else if (f.final == 'H' || f.final == 'f') {
        f.replace(std::string{esc, '['} + std::to_string(to.row) + ";" + std::to_string(to.column) + "H");
    } else {
        std::string rewritten;
        if (f.pending()) leaveLastColumn(f.before, f.w.edges, rewritten);
        moveRow(rewritten, f.before.cursor.row, to.row);
        moveColumn(rewritten, f.pending() ? columns : f.before.cursor.column, to.column);
        f.replace(rewritten);
    }
}

void finishSave(const Finished& f) {
    f.w.savedColours = attributeOf(f.after().pen);
    if (!f.pending()) {
        f.keep();
        return;
    }
    std::string rewritten;
    leaveLastColumn(f.before, f.w.edges, rewritten);
    rewritten += std::string{esc, '[', 's'};
    drawCell(rewritten, f.w.edges.at(f.after().cursor.row, columns), f.after().pen);
    f.replace(rewritten);
}

void finishEraseLine(const Finished& f) {
    if (f.effect.kind == Effect::Kind::none) {
        takeOut(f.w, f.writes);  // K with a parameter the model skips
        return;
    }
    // The erase written out as the blanks it leaves, then back: libansilove
    // skips ESC[K.
    f.w.edges.apply(f.effect);
    std::string rewritten;
    if (f.pending()) leaveLastColumn(f.before, f.w.edges, rewritten);
    const int from = f.pending() ? columns : f.before.cursor.column;
    rewritten.append(static_cast<std::size_t>(columns + 1 - from), ' ');
    if (!f.pending()) {
        leaveLastColumn(f.after(), f.w.edges, rewritten);
        moveColumn(rewritten, columns, from);
    }
    f.replace(rewritten);
}

void finishRestore(const Finished& f) {
    f.keep();
    if (f.w.savedColours != attributeOf(f.after().pen)) f.writes.back() += selectPen(displayed(f.after().pen));
}

void finishEraseDisplay(const Finished& f) {
    if (f.effect.kind != Effect::Kind::clear) {
        takeOut(f.w, f.writes);
        return;
    }
    const bool recolour = !blackBackground(f.after().pen);
    if (recolour) f.replace(selectPen(Pen{}) + std::string{esc, '[', '2', 'J'});
    else f.keep();
    f.writes.back() += std::string{esc, '['} + 'H';
    if (recolour) f.writes.back() += selectPen(displayed(f.after().pen));
    f.w.edges.apply(f.effect);
}

// A complete sequence: kept, rewritten or left out. The model takes the
// sequence as it was; what is written instead draws the same.
void finishSequence(PortableWriter& w, std::uint8_t final, std::vector<std::string>& writes) {
    const Viewer before = w.viewer;
    const Effect effect = feed(w.viewer, final);
    if (before.skipped) {
        takeOut(w, writes);
        return;
    }
    const Finished finished{w, writes, before, effect, final};
    switch (final) {
        case 'm': finishRendition(finished); break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'H':
        case 'f': finishMove(finished); break;
        case 's': finishSave(finished); break;
        case 'K': finishEraseLine(finished); break;
        case 'u': finishRestore(finished); break;
        case 'J': finishEraseDisplay(finished); break;
        default: takeOut(w, writes); break;
    }
}

// A byte outside a sequence.
void takeGround(PortableWriter& w, std::uint8_t byte, std::vector<std::string>& writes) {
    Viewer& v = w.viewer;
    std::string& out = writes.back();
    if (byte == static_cast<std::uint8_t>(esc)) {
        w.sequenceWrite = writes.size() - 1;
        w.sequenceOffset = out.size();
        out += esc;
        feed(v, byte);
        return;
    }
    if (byte != cr && byte != lf && byte != tab && byte != bs) {
        out += static_cast<char>(byte);
        w.edges.apply(feed(v, byte));
        return;
    }
    const Cursor at = v.cursor;
    if (at.wrapPending) leaveLastColumn(v, w.edges, out);
    const int from = at.wrapPending ? columns : at.column;
    feed(v, byte);
    if (byte == lf || byte == cr) {
        // The byte itself stays, where it means the same to every viewer.
        moveColumn(out, from, 1);
        out += static_cast<char>(byte);
        moveColumn(out, 1, v.cursor.column);
    } else {
        moveColumn(out, from, v.cursor.column);
    }
}

}  // namespace

std::string selectPen(const Pen& pen) {
    std::string sgr = std::string{esc, '['} + "0";
    if (pen.bright) sgr += ";1";
    if (pen.blink) sgr += ";5";
    if (pen.reverse) sgr += ";7";
    sgr += ";3" + std::to_string(console::swapColourOrder(pen.foreground)) + ";4" +
           std::to_string(console::swapColourOrder(pen.background)) + "m";
    return sgr;
}

void writePortable(PortableWriter& w, std::string_view bytes, std::vector<std::string>& writes) {
    Viewer& v = w.viewer;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (v.ended) {
            writes.back() += c;
            continue;
        }
        if (v.parse == Parse::escape && byte == '[') {
            writes.back() += c;
            feed(v, byte);
            continue;
        }
        if (v.parse == Parse::sequence && byte >= 0x20 && byte <= 0x3F) {
            writes.back() += c;
            feed(v, byte);
            continue;
        }
        if (v.parse == Parse::sequence && byte >= 0x40 && byte <= 0x7E) {
            finishSequence(w, byte, writes);
            continue;
        }
        if (v.parse != Parse::ground) {
            // Broken off: the model drops what came of it; so does the stream.
            takeOut(w, writes);
            endSequence(v);
        }
        takeGround(w, byte, writes);
    }
}

void endPortable(PortableWriter& w, std::vector<std::string>& writes) {
    if (w.viewer.ended || w.viewer.parse == Parse::ground) return;
    takeOut(w, writes);
    endSequence(w.viewer);
}

void handOutFinished(PortableWriter& w, std::vector<std::string>& writes,
                     const std::function<void(std::string_view)>& out) {
    const bool inSequence = !w.viewer.ended && w.viewer.parse != Parse::ground;
    const std::size_t finished = inSequence ? w.sequenceWrite : writes.size() - 1;
    for (std::size_t k = 0; k < finished; ++k) out(writes[k]);
    writes.erase(writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(finished));
    if (inSequence) w.sequenceWrite -= finished;
}

std::string portableForm(std::string_view bytes) {
    PortableWriter writer;
    std::vector<std::string> writes(1);
    writePortable(writer, bytes, writes);
    endPortable(writer, writes);
    return std::move(writes.front());
}

std::string portableDrawing(const Grid& grid) {
    std::string out;
    Pen pen;
    for (int row = 1; row <= grid.rows(); ++row) {
        int last = columns;
        while (last > 0 && grid.at(row, last) == blankCell) --last;
        if (last == 0) continue;
        out += std::string{esc, '['} + std::to_string(row) + ";1H";
        for (int column = 1; column <= last; ++column) {
            const console::ScreenCell cell = grid.at(row, column);
            if (cell.attribute != attributeOf(pen)) {
                pen = penFor(cell.attribute);
                out += selectPen(pen);
            }
            out += static_cast<char>(cell.character);
        }
    }
    return out;
}

}  // namespace art
