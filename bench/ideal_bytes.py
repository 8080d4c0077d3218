#!/usr/bin/env python3
"""The cheapest encoding of what a program drew, write by write.

A small terminal (enough ECMA-48 to follow what korvanti sends) replays the
writes one by one. For each write it knows the cells, the cursor and the
colours before and after, and prices the cheapest bytes that make the same
change: every cell whose look changed, in reading order, each reached by the
shortest cursor move (or by redrawing the unchanged cells in between, when
that is shorter), with the fewest SGR parameters from the colours in force,
and its glyph in UTF-8; then the cursor where the program left it, when the
write leaves it visible. Sequences that change no cell (modes, the bell,
queries) are priced as sent; a full erase as sent, plus the colours it erases
in.

  ideal_bytes.py --self-test        checks the terminal and the prices
  ideal_bytes.py LOG [--rows R] [--columns C] [--onlcr]
                                    prices a write log of korvanti_write_capture.so
"""

import argparse
import struct
import sys

ROWS, COLUMNS = 25, 80
UNKNOWN = "\x00?"  # a cell whose content nothing has set: it differs from every glyph
UNKNOWN_RENDITION = "unknown"  # colours nobody has set: only a reset leaves them known
DEFAULT = (None, None, frozenset())  # foreground, background, flags
BLANKS = (" ", "\u00a0")
# Flags that show on a blank cell: with none of them a blank looks like its background only.
SHOWN_ON_BLANK = frozenset({4, 7, 9, 21, 53})
FLAG_OFF = {1: 22, 2: 22, 3: 23, 4: 24, 5: 25, 6: 25, 7: 27, 8: 28, 9: 29, 21: 24, 53: 55}
CURSOR_SHOW_LENGTH = len("\x1b[?25h")


# --- the terminal ---------------------------------------------------------------


class Terminal:
    """Cells of (glyph, rendition), the cursor, the colours in force, and what
    the current write cost as sent and cannot be priced as a change of cells."""

    def __init__(self, rows=ROWS, columns=COLUMNS, onlcr=False):
        self.rows, self.columns, self.onlcr = rows, columns, onlcr
        self.cells = [[(UNKNOWN, UNKNOWN_RENDITION)] * columns for _ in range(rows)]
        self.rendition = UNKNOWN_RENDITION
        self.row = self.column = 0
        self.cursor_known = False  # where the terminal's cursor was before the program said
        self.pending_wrap = False
        self.autowrap = True
        self.cursor_visible = True
        self.state, self.sequence, self.utf8 = "ground", b"", b""
        self.replies = b""
        self.start_write()

    def start_write(self):
        self.as_sent = 0  # bytes priced as sent
        self.erased = None  # (rendition, cost) of the last full erase in this write

    def picture(self):
        """What a price is computed between."""
        return {"cells": [list(r) for r in self.cells], "row": self.row, "column": self.column,
                "pending_wrap": self.pending_wrap, "known": self.cursor_known, "rendition": self.rendition,
                "visible": self.cursor_visible, "autowrap": self.autowrap}

    def feed(self, data):
        for byte in data:
            self.step(byte)

    def step(self, b):
        if self.state == "ground":
            if b == 0x1B:
                self.state, self.sequence, self.utf8 = "escape", b"\x1b", b""
            elif b < 0x20 or b == 0x7F:
                self.control(b)
            else:
                self.utf8 += bytes([b])
                try:
                    text = self.utf8.decode("utf-8")
                except UnicodeDecodeError:
                    if len(self.utf8) >= 4:
                        self.utf8 = b""
                        self.put("\ufffd")
                    return
                self.utf8 = b""
                self.put(text)
        elif self.state == "escape":
            self.sequence += bytes([b])
            if b == ord("["):
                self.state = "csi"
            elif b == ord("]"):
                self.state = "osc"
            elif not 0x20 <= b <= 0x2F:  # an intermediate byte waits for the final one
                self.state = "ground"
                self.as_sent += len(self.sequence)
                if b == ord("c"):
                    self.full_erase(DEFAULT, len(self.sequence))
                    self.row = self.column = 0
                    self.cursor_known = True
        elif self.state == "csi":
            self.sequence += bytes([b])
            if 0x40 <= b <= 0x7E:
                self.state = "ground"
                self.csi(self.sequence[2:-1].decode("latin-1"), chr(b), len(self.sequence))
        elif self.state == "osc":
            self.sequence += bytes([b])
            if b == 0x07 or self.sequence.endswith(b"\x1b\\"):
                self.state = "ground"
                self.as_sent += len(self.sequence)

    def control(self, b):
        if b == 0x0D:
            self.column, self.pending_wrap = 0, False
        elif b == 0x0A:
            if self.onlcr:
                self.column = 0
            self.line_feed()
        elif b == 0x08:
            self.column, self.pending_wrap = max(0, self.column - 1), False
        else:
            self.as_sent += 1

    def line_feed(self):
        self.pending_wrap = False
        if self.row == self.rows - 1:
            self.cells.pop(0)
            self.cells.append([(" ", self.erase_rendition())] * self.columns)
        else:
            self.row += 1

    def erase_rendition(self):
        return DEFAULT if self.rendition == UNKNOWN_RENDITION else self.rendition

    def put(self, glyph):
        if self.pending_wrap:
            self.column = 0
            self.line_feed()
        self.cells[self.row][self.column] = (glyph, self.rendition)
        if self.column < self.columns - 1:
            self.column += 1
        else:
            self.pending_wrap = self.autowrap

    def full_erase(self, rendition, cost):
        for r in range(self.rows):
            self.cells[r] = [(" ", rendition)] * self.columns
        self.erased = (rendition, cost)

    def csi(self, params, final, length):
        private = params[:1] in ("?", ">", "<", "=")
        fields = params.lstrip("?><=").split(";") if params else []
        numbers = [int(p) if p.isdigit() else None for p in fields]

        def arg(i, default):
            value = numbers[i] if i < len(numbers) else None
            return default if value is None else value

        if private:
            if final in "hl" and arg(0, 0) == 25:
                self.cursor_visible = final == "h"
                return
            if final in "hl" and arg(0, 0) == 7:
                self.autowrap = final == "h"
            self.as_sent += length
        elif final in "HfGdABCD`":
            self.pending_wrap = False
            if final in "Hf":
                self.row, self.column = arg(0, 1) - 1, arg(1, 1) - 1
                self.cursor_known = True
            elif final in "G`":
                self.column = arg(0, 1) - 1
            elif final == "d":
                self.row = arg(0, 1) - 1
            else:
                step = max(1, arg(0, 1))
                self.row += {"A": -step, "B": step}.get(final, 0)
                self.column += {"D": -step, "C": step}.get(final, 0)
            self.row = min(max(self.row, 0), self.rows - 1)
            self.column = min(max(self.column, 0), self.columns - 1)
        elif final == "m":
            self.sgr(numbers or [0])
        elif final == "J":
            mode = arg(0, 0)
            rendition = self.erase_rendition()
            if mode in (2, 3):
                self.full_erase(rendition, length)
                return
            blank = (" ", rendition)
            if mode == 0:
                self.cells[self.row][self.column:] = [blank] * (self.columns - self.column)
                for r in range(self.row + 1, self.rows):
                    self.cells[r] = [blank] * self.columns
            elif mode == 1:
                for r in range(self.row):
                    self.cells[r] = [blank] * self.columns
                self.cells[self.row][:self.column + 1] = [blank] * (self.column + 1)
        elif final == "K":
            mode = arg(0, 0)
            first, last = {0: (self.column, self.columns), 1: (0, self.column + 1)}.get(mode, (0, self.columns))
            self.cells[self.row][first:last] = [(" ", self.erase_rendition())] * (last - first)
        elif final == "n" and arg(0, 0) == 6:
            self.as_sent += length
            self.replies += b"\x1b[%d;%dR" % (self.row + 1, self.column + 1)
        else:
            self.as_sent += length

    def sgr(self, numbers):
        fg, bg, flags = DEFAULT if self.rendition == UNKNOWN_RENDITION else self.rendition
        flags = set(flags)
        i = 0
        while i < len(numbers):
            n = numbers[i] or 0
            if n == 0:
                fg, bg, flags = None, None, set()
            elif n in (38, 48):
                if i + 1 < len(numbers) and numbers[i + 1] == 5:
                    colour, i = ("256", numbers[i + 2] if i + 2 < len(numbers) else 0), i + 2
                else:
                    colour, i = ("rgb", tuple(numbers[i + 2:i + 5])), i + 4
                fg, bg = (colour, bg) if n == 38 else (fg, colour)
            elif 30 <= n <= 37 or 90 <= n <= 97:
                fg = n
            elif n == 39:
                fg = None
            elif 40 <= n <= 47 or 100 <= n <= 107:
                bg = n
            elif n == 49:
                bg = None
            elif n in FLAG_OFF:
                flags.add(n)
            elif n in FLAG_OFF.values():
                flags -= {f for f, off in FLAG_OFF.items() if off == n}
            i += 1
        self.rendition = (fg, bg, frozenset(flags))


# --- prices -------------------------------------------------------------------------


def lone(n, final_length=1):
    """A sequence CSI n F with one parameter, left out when it is the default 1."""
    return 2 + (0 if n == 1 else len(str(n))) + final_length


def cup_length(row, column):
    """CSI row ; column H, 1-based; a trailing column 1 and a lone row 1 are left out."""
    if column == 1:
        return lone(row)
    return 2 + len(str(row)) + 1 + len(str(column)) + 1


def horizontal_cost(from_column, pending_wrap, to_column):
    """Bytes of the shortest move within a row: CHA, CR (and forward), a step
    or a relative move, BS repeated."""
    dc = to_column - from_column
    options = [lone(to_column + 1), 1 if to_column == 0 else 1 + lone(to_column)]
    if dc == 0 and not pending_wrap:
        options.append(0)
    elif dc > 0:
        options.append(lone(dc))
    elif dc < 0:
        options += [-dc, lone(-dc)]  # BS each, CUB
    return min(options)


def move_cost(from_row, from_column, pending_wrap, to_row, to_column, onlcr=False):
    """Bytes of the shortest move between two cells (0-based): nothing, CR, LF,
    CR LF, BS, one step, CUF/CUB/CUU/CUD, CHA/VPA/CUP, or a sum of a vertical
    and a horizontal one. With onlcr the terminal's line feed also returns the
    carriage, so LF only moves to the first column."""
    if (from_row, from_column) == (to_row, to_column) and not pending_wrap:
        return 0
    dr = to_row - from_row
    if dr == 0:
        vertical = [0]
    elif dr > 0:
        vertical = [lone(dr), lone(to_row + 1)] + ([] if onlcr else [dr])
    else:
        vertical = [lone(-dr), lone(to_row + 1)]
    best = min(vertical) + horizontal_cost(from_column, pending_wrap, to_column)
    if onlcr and dr > 0:
        best = min(best, dr + horizontal_cost(0, False, to_column))  # each LF also returns the carriage
    return min(best, cup_length(to_row + 1, to_column + 1))


def colour_parameter(colour, base_default, extended):
    if colour is None:
        return str(base_default)
    if isinstance(colour, tuple) and colour[0] == "256":
        return "%d;5;%d" % (extended, colour[1])
    if isinstance(colour, tuple):
        return "%d;2;%s" % (extended, ";".join(str(v or 0) for v in colour[1]))
    return str(colour)


def sgr_cost(before, after):
    """Bytes of the shortest SGR from one rendition to another: the changed
    colours and flags with their own "off" renditions, or a reset (CSI 0 m,
    or CSI m alone) and everything set anew."""
    if before == after:
        return 0
    fg, bg, flags = after

    def length(parameters):
        return 2 + len(";".join(parameters)) + 1

    fresh = ["0"] if (fg is not None or bg is not None or flags) else []
    if fg is not None:
        fresh.append(colour_parameter(fg, 39, 38))
    if bg is not None:
        fresh.append(colour_parameter(bg, 49, 48))
    fresh += [str(f) for f in sorted(flags)]
    if before == UNKNOWN_RENDITION:
        return length(fresh)
    old_fg, old_bg, old_flags = before
    changes = []
    if fg != old_fg:
        changes.append(colour_parameter(fg, 39, 38))
    if bg != old_bg:
        changes.append(colour_parameter(bg, 49, 48))
    offs = {FLAG_OFF[f] for f in old_flags - flags}
    changes += [str(o) for o in sorted(offs)]
    # An "off" that clears two flags (22: bold and faint) may need one set again.
    cleared = {f for f in old_flags if FLAG_OFF[f] in offs}
    changes += [str(f) for f in sorted(flags - (old_flags - cleared))]
    return min(length(fresh), length(changes))


def looks(cell):
    """A cell as the eye sees it: a blank's foreground does not show."""
    glyph, rendition = cell
    if glyph in BLANKS and rendition != UNKNOWN_RENDITION and not rendition[2] & SHOWN_ON_BLANK:
        return (glyph, (None, rendition[1], frozenset()))
    return cell


def paint_renditions(state_rendition, cell):
    """Renditions a cell may be drawn in: its own, or, for a blank, the
    colours in force with only the background changed."""
    glyph, rendition = cell
    options = [rendition]
    if (glyph in BLANKS and state_rendition != UNKNOWN_RENDITION and rendition != UNKNOWN_RENDITION
            and not (state_rendition[2] | rendition[2]) & SHOWN_ON_BLANK):
        options.append((state_rendition[0], rendition[1], state_rendition[2]))
    return options


def cheapest(before, after, onlcr=False, keep_rendition=False):
    """Bytes of the cheapest change from one picture to another: see the top.
    With keep_rendition the colours must also end as the program left them
    (its last write: the terminal is handed back in that state)."""
    cells_before, cells_after = before["cells"], after["cells"]
    rows, columns = len(cells_after), len(cells_after[0])
    autowrap = after["autowrap"]
    row, column, pending = before["row"], before["column"], before["pending_wrap"]
    rendition = before["rendition"]
    known = before.get("known", True)
    total = 0

    def move(to_row, to_column):
        if not known:
            return cup_length(to_row + 1, to_column + 1)  # from nowhere known only an absolute move
        return move_cost(row, column, pending, to_row, to_column, onlcr)

    changed = [(r, c) for r in range(rows) for c in range(columns)
               if looks(cells_before[r][c]) != looks(cells_after[r][c])]

    def drawn_at(r, c):
        """The cursor after drawing the cell at (r, c)."""
        if c < columns - 1:
            return r, c + 1, False
        return r, c, autowrap

    for index, (r, c) in enumerate(changed):
        cell = cells_after[r][c]
        following = cells_after[changed[index + 1][0]][changed[index + 1][1]] if index + 1 < len(changed) else None
        if pending and (r, c) == (row + 1, 0):
            reach = 0  # the next glyph wraps there by itself
            reached_rendition = rendition
        else:
            reach = move(r, c)
            reached_rendition = rendition
            # Or redraw the unchanged cells from some point of the row up to it.
            if known and r == row and column < c and not pending:
                for start in range(column, c):
                    cost = move_cost(row, column, False, r, start, onlcr)
                    chain = rendition
                    for k in range(start, c):
                        glyph, own = cells_after[r][k]
                        if glyph == UNKNOWN:
                            cost = None
                            break
                        way = min(paint_renditions(chain, (glyph, own)), key=lambda x: sgr_cost(chain, x))
                        cost += sgr_cost(chain, way) + len(glyph.encode("utf-8"))
                        chain = way
                    if cost is not None and (cost + sgr_cost(chain, cell[1]) < reach + sgr_cost(rendition, cell[1])):
                        reach, reached_rendition = cost, chain
        # Draw the cell in the rendition cheapest for it and for the next one.
        options = paint_renditions(reached_rendition, cell)

        def price(option):
            after_this = sgr_cost(option, following[1]) if following else 0
            return sgr_cost(reached_rendition, option) + after_this

        chosen = min(options, key=price)
        total += reach + sgr_cost(reached_rendition, chosen) + len(cell[0].encode("utf-8"))
        rendition = chosen
        row, column, pending = drawn_at(r, c)
        known = True
    if after["visible"] and after["known"]:
        if not known or (row, column) != (after["row"], after["column"]) or pending != after["pending_wrap"]:
            total += move(after["row"], after["column"])
    if after["visible"] != before["visible"]:
        total += CURSOR_SHOW_LENGTH
    if keep_rendition:
        total += sgr_cost(rendition, after["rendition"])
    return total


# --- a run: the writes priced one by one ---------------------------------------------


def read_write_log(path):
    """The records of korvanti_write_capture.so: (time ns, descriptor, bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    writes, at = [], 0
    head = struct.Struct("<qiI")
    while at + head.size <= len(data):
        time_ns, descriptor, length = head.unpack_from(data, at)
        at += head.size
        writes.append((time_ns, descriptor, data[at:at + length]))
        at += length
    return writes


def price_writes(writes, rows=ROWS, columns=COLUMNS, onlcr=False):
    """Each write replayed and priced. Returns a list of dicts: bytes (as they
    reach the terminal), ideal, changed rows, and the write itself."""
    terminal = Terminal(rows, columns, onlcr)
    priced = []
    for k, data in enumerate(writes):
        before = terminal.picture()
        terminal.start_write()
        terminal.feed(data)
        after = terminal.picture()
        ideal = terminal.as_sent
        base = before
        if terminal.erased is not None:
            # The cells are the erase's; the ideal sets the colours it erases in.
            rendition, cost = terminal.erased
            ideal += sgr_cost(before["rendition"], rendition) + cost
            base = dict(before, cells=[[(" ", rendition)] * columns for _ in range(rows)], rendition=rendition)
        ideal += cheapest(base, after, onlcr, keep_rendition=k == len(writes) - 1)
        changed_rows = {r for r in range(rows) if [looks(c) for c in before["cells"][r]] !=
                        [looks(c) for c in after["cells"][r]]}
        sent = len(data) + (data.count(b"\n") if onlcr else 0)
        priced.append({"bytes": sent, "ideal": ideal, "rows": changed_rows, "data": data})
    return priced


def summary(priced):
    total = sum(p["bytes"] for p in priced)
    ideal = sum(p["ideal"] for p in priced)
    return {"bytes": total, "ideal": ideal, "ratio": total / ideal if ideal else float("nan"), "writes": len(priced)}


# --- the check of this file -----------------------------------------------------------


def shortest_moves(rows, columns, onlcr):
    """The shortest byte string of moves between every two cells of a small
    terminal, found by trying every sequence of them (Dijkstra's search over
    where this file's terminal puts the cursor)."""
    import heapq
    moves = [b"\r", b"\n", b"\x08"]
    for n in range(1, max(rows, columns) + 1):
        for final in b"ABCDGd":
            moves += [b"\x1b[%d%c" % (n, final)] + ([b"\x1b[%c" % final] if n == 1 else [])
    moves += [b"\x1b[%d;%dH" % (r, c) for r in range(1, rows + 1) for c in range(1, columns + 1)]
    moves += [b"\x1b[H"] + [b"\x1b[%dH" % r for r in range(1, rows + 1)]
    step = {}
    for r in range(rows):
        for c in range(columns):
            for move in moves:
                t = Terminal(rows, columns, onlcr)
                t.row, t.column = r, c
                t.feed(move)
                step.setdefault((r, c), []).append((len(move), (t.row, t.column)))
    shortest = {}
    for start in step:
        best, queue = {start: 0}, [(0, start)]
        while queue:
            cost, at = heapq.heappop(queue)
            if cost > best[at]:
                continue
            for length, to in step[at]:
                if cost + length < best.get(to, cost + length + 1):
                    best[to] = cost + length
                    heapq.heappush(queue, (cost + length, to))
        shortest.update({start + to: cost for to, cost in best.items()})
    return shortest


def shortest_renditions():
    """The shortest SGR from each of a few renditions to each rendition that a
    list of up to three parameters reaches, found by trying every such list
    (a lone empty parameter, CSI m, included)."""
    import itertools
    alphabet = ["0", "1", "2", "5", "22", "25", "31", "39", "44", "49", "93", "38;5;1"]
    lists = [[""]] + [list(p) for n in (1, 2, 3) for p in itertools.product(alphabet, repeat=n)]
    starts = [DEFAULT, (31, 44, frozenset({5})), (93, None, frozenset({1, 2})), (None, 44, frozenset({2}))]
    shortest = {}
    for start in starts:
        for parameters in lists:
            t = Terminal(1, 1)
            t.rendition = start
            sequence = b"\x1b[" + ";".join(parameters).encode() + b"m"
            t.feed(sequence)
            key = (start, t.rendition)
            shortest[key] = min(shortest.get(key, len(sequence)), len(sequence))
    return shortest


def self_test():
    failures = []

    def check(label, got, expected):
        if got != expected:
            failures.append("%s: got %r, expected %r" % (label, got, expected))

    def replay(data, rows=3, columns=10, onlcr=False):
        t = Terminal(rows, columns, onlcr)
        t.feed(b"\x1b[0m\x1b[2J" + data)
        return t

    # Byte strings -> the terminal's cells, cursor and colours.
    red = (31, None, frozenset())
    states = [
        (b"ab", {"row": 0, "column": 2, "text0": "ab        "}),
        (b"ab\rc", {"row": 0, "column": 1, "text0": "cb        "}),
        (b"ab\nc", {"row": 1, "column": 3, "text1": "  c       "}),
        (b"ab\x08\x08x", {"row": 0, "column": 1, "text0": "xb        "}),
        (b"\x1b[2;5Hz", {"row": 1, "column": 5, "text1": "    z     "}),
        (b"\x1b[3G\x1b[Bq", {"row": 1, "column": 3, "text1": "  q       "}),
        (b"\x1b[3d\x1b[2Cw\x1b[Dv", {"row": 2, "column": 3, "text2": "  v       "}),
        (b"0123456789X", {"row": 1, "column": 1, "text1": "X         "}),
        (b"\x1b[?7l0123456789X", {"row": 0, "column": 9, "text0": "012345678X"}),
        (b"\x1b[31mr\x1b[0ms", {"rendition": DEFAULT, "cell00": ("r", red)}),
        (b"\x1b[31;44;5m\x1b[25;39m", {"rendition": (None, 44, frozenset())}),
        (b"\xe2\x95\x94\xc2\xa0", {"column": 2, "text0": "\u2554\u00a0        "}),
        (b"\x1b[?25l", {"visible": False}),
        (b"\x1b[3;1H\nz", {"row": 2, "column": 1, "text2": "z         "}),
    ]
    for data, expected in states:
        t = replay(data)
        for key, value in expected.items():
            if key.startswith("text"):
                got = "".join(glyph for glyph, _ in t.cells[int(key[4:])])
            elif key.startswith("cell"):
                got = t.cells[int(key[4])][int(key[5])]
            elif key == "visible":
                got = t.cursor_visible
            else:
                got = getattr(t, key)
            check("%r %s" % (data, key), got, value)
    check("LF with onlcr", replay(b"ab\nc", onlcr=True).column, 1)

    # Moves -> their cheapest length.
    moves = [
        ((5, 5, 5, 5), 0), ((5, 5, 5, 0), 1), ((5, 5, 6, 5), 1), ((5, 5, 6, 0), 2), ((5, 5, 5, 4), 1),
        ((5, 5, 5, 3), 2), ((5, 5, 5, 6), 3), ((5, 5, 4, 5), 3), ((5, 5, 5, 12), 4), ((5, 5, 5, 40), 5),
        ((0, 70, 0, 2), 4), ((5, 5, 16, 0), 5), ((5, 5, 16, 19), 8), ((5, 5, 0, 0), 3), ((5, 5, 9, 5), 4),
        ((20, 36, 6, 19), 7), ((5, 5, 8, 5), 3),
    ]
    for (fr, fc, tr, tc), expected in moves:
        check("move %d,%d -> %d,%d" % (fr, fc, tr, tc), move_cost(fr, fc, False, tr, tc), expected)
    check("move down 2 with onlcr", move_cost(5, 5, False, 7, 5, onlcr=True), 4)
    for onlcr in (False, True):
        for (fr, fc, tr, tc), shortest in shortest_moves(4, 12, onlcr).items():
            check("move %d,%d -> %d,%d (onlcr %s) against every sequence of moves" % (fr, fc, tr, tc, onlcr),
                  move_cost(fr, fc, False, tr, tc, onlcr), shortest)
    check("CR LF LF with onlcr", move_cost(5, 5, False, 7, 0, onlcr=True), 2)
    check("move from a pending wrap to the same cell", move_cost(0, 79, True, 0, 79), 5)

    # Renditions -> their cheapest SGR.
    blink = frozenset({5})
    sgrs = [
        ((DEFAULT, DEFAULT), 0), ((DEFAULT, (93, None, frozenset())), 5), (((94, 44, blink), (96, 44, frozenset())), 8),
        (((94, 44, blink), DEFAULT), 3), ((UNKNOWN_RENDITION, (37, 40, frozenset())), 10),
        (((37, 40, frozenset()), (93, 40, frozenset())), 5), (((None, None, frozenset({1, 2})), (None, None, frozenset({2}))), 6),
    ]
    for (a, b), expected in sgrs:
        check("sgr %r -> %r" % (a, b), sgr_cost(a, b), expected)

    # Each price is the shortest list of up to three SGR parameters that
    # reaches the rendition (none at all when it is already in force).
    for (start, reached), shortest in shortest_renditions().items():
        check("sgr %r -> %r against every short list" % (start, reached), sgr_cost(start, reached),
              0 if start == reached else shortest)

    # Whole writes -> their ideal: (set-up, the write, its ideal).
    count_screen = b"\x1b[0;93;40m\x1b[2J\x1b[7;20HLINES INPUT:     1"
    writes = [
        ("one count digit", count_screen, b"\x1b[?25l\x1b[37G2\x1b[?25h", 2),
        ("a digit more", count_screen, b"\x1b[36G10", 4),
        ("unchanged cells cost nothing", count_screen + b"\x1b[?25l", b"\x1b[7;20HLINES", 0),
        ("the cursor alone, visible", count_screen, b"\x1b[9;1H", 3),
        ("hidden cursor moves for free", count_screen + b"\x1b[?25l", b"\x1b[9;1H", 0),
        ("hide the cursor", count_screen, b"\x1b[?25l", CURSOR_SHOW_LENGTH),
        ("redraw one unchanged cell", count_screen + b"\x1b[7;20H",
         b"X\x1b[CX", 3),
        ("a colour change", count_screen, b"\x1b[7;20H\x1b[31mL", 11),
        ("a blank keeps the colours in force", b"\x1b[0;93;40m\x1b[2J\x1b[1;1Hab",
         b"\x1b[1;1H\x1b[31;44m \x1b[93;40ma", 13),
        ("modes are priced as sent", count_screen, b"\x1b[?7h\x07", 6),
        ("a blank's foreground alone does not show", count_screen + b"\x1b[?25l", b"\x1b[7;32H\x1b[31m  ", 0),
    ]
    for label, setup, data, expected in writes:
        # An empty write last: the colours need not be handed back after this one.
        priced = price_writes([setup, data, b""], rows=25, columns=80)
        check(label, priced[1]["ideal"], expected)
    priced = price_writes([b"\x1b[?7l", b"\x1b[0;37;40m\x1b[H\x1b[2J"])
    check("the first erase and the first move", [p["ideal"] for p in priced], [5, 10 + 4 + 3])
    priced = price_writes([b"\x1b[0m\x1b[2J", b"\x1b[31mx", b"\x1b[0m"])
    check("the last write hands the colours back", priced[2]["ideal"], 3)

    for failure in failures:
        print("FAILED " + failure, file=sys.stderr)
    print("%s: %d failures" % ("self-test", len(failures)))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log", nargs="?")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--rows", type=int, default=ROWS)
    parser.add_argument("--columns", type=int, default=COLUMNS)
    parser.add_argument("--onlcr", action="store_true", help="the terminal's line feed also returns the carriage")
    parser.add_argument("--each", action="store_true", help="one line a write")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.log:
        parser.error("a write log, or --self-test")
    priced = price_writes([w[2] for w in read_write_log(args.log)], args.rows, args.columns, args.onlcr)
    if args.each:
        for k, p in enumerate(priced):
            print("%3d %5d %5d %r" % (k, p["bytes"], p["ideal"], p["data"][:60]))
    s = summary(priced)
    print("%d writes: %d bytes, ideal %d, %.3f x" % (s["writes"], s["bytes"], s["ideal"], s["ratio"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
