#!/usr/bin/env python3
"""Draws the example pictures and writes the spliced form of every example.

    python3 examples/make_examples.py            rewrite sunrise.ans, harbour.ans,
                                                 meadow.ans and every *.spliced.ans
    python3 examples/make_examples.py --check    exit 1 when a picture or a spliced
                                                 form is stale, or a spliced form
                                                 shows differently from its picture
    python3 examples/make_examples.py --count F  print how many lines korvanti
                                                 takes from the file F
    python3 examples/make_examples.py --placed F write to standard output the
                                                 picture F as the viewer model
                                                 draws it, every row put in place

splice() below is a second implementation of korvanti's line rules, written
from the rules alone; the end-to-end test compares the program's output with
the spliced forms it makes. viewer_model.py draws each picture and its spliced
form as an 80-column viewer would, so that --check proves every row fills the
80 columns: a shorter row would run into the next once its line end is gone.
skewed.ans, drawn by hand with short rows, is the one example that does not,
and --check proves that it still shows the fault. Nothing here runs korvanti.
"""
import random
import sys
from pathlib import Path

import viewer_model

HERE = Path(__file__).resolve().parent
# The example whose short rows run into the next ones once spliced.
SKEWED = "skewed.ans"

CR, LF, CTRL_Z = 0x0D, 0x0A, 0x1A
LONGEST_LINE = 255
MOST_LINES = 5000
CLEAR_SCREEN = b"\x1b[2J"

# Code page 437 glyphs used in the pictures.
FULL, LOWER, UPPER = 0xDB, 0xDC, 0xDF
LIGHT, MEDIUM, DARK = 0xB0, 0xB1, 0xB2
SQUARE, BULLET, DOT, CLUB, HEART, SUN = 0xFE, 0xF9, 0xFA, 0x05, 0x03, 0x0F
VBAR, HBAR, CROSS, DHBAR = 0xB3, 0xC4, 0xC5, 0xCD

# Colours in ANSI order; 8 to 15 are the bright ones (bold).
BLACK, RED, GREEN, BROWN, BLUE, MAGENTA, CYAN, GREY = range(8)
DARKGREY, LRED, LGREEN, YELLOW, LBLUE, LMAGENTA, LCYAN, WHITE = range(8, 16)
WIDTH = 80


def read_lines(data):
    """The lines korvanti stores, by its line rules."""
    end = data.find(bytes([CTRL_Z]))
    if end >= 0:
        data = data[:end]  # nothing from the first Ctrl-Z on is read
    lines, i = [], 0
    while i < len(data):
        line = bytearray()
        while len(line) < LONGEST_LINE and i < len(data):
            byte = data[i]
            i += 1
            if byte == CR and (not line or line[-1] != LF):
                while i < len(data) and data[i] == LF:
                    i += 1
                break
            line.append(byte)
        lines.append(bytes(line))
        if len(lines) > MOST_LINES:
            raise ValueError("more than 5,000 lines")
    return lines


def splice(data, clear_first):
    prefix = CLEAR_SCREEN if clear_first else b""
    return prefix + b"".join(read_lines(data)) + b"\r\n"


class Canvas:
    """An 80-column picture: a character byte and a colour pair per cell."""

    def __init__(self, rows):
        self.cells = [[(0x20, GREY, BLACK) for _ in range(WIDTH)] for _ in range(rows)]

    def put(self, row, col, char, fg, bg=BLACK):
        if 0 <= row < len(self.cells) and 0 <= col < WIDTH:
            self.cells[row][col] = (char, fg, bg)

    def fill(self, row, first, last, char, fg, bg=BLACK):
        for col in range(first, last + 1):
            self.put(row, col, char, fg, bg)


def sgr(fg, bg, state, full):
    """The colour change from state to (fg, bg); full repeats every attribute."""
    bold = fg >= 8
    if full or state is None or (state[0] >= 8 and not bold):
        codes = ["0"] + (["1"] if bold else []) + [str(30 + fg % 8), str(40 + bg)]
    else:
        codes = []
        if bold and state[0] < 8:
            codes.append("1")
        if fg % 8 != state[0] % 8:
            codes.append(str(30 + fg % 8))
        if bg != state[1]:
            codes.append(str(40 + bg))
    return b"\x1b[" + ";".join(codes).encode() + b"m" if codes else b""


def is_blank(cell):
    return cell[0] == 0x20 and cell[2] == BLACK


def encode_row(cells, full, inserts=None):
    """One picture row. It fills all 80 columns, so that a spliced picture
    wraps where the row ends; runs of blanks on black inside the row become
    cursor moves.
    inserts maps a column to bytes written before that column's cell."""
    inserts = inserts or {}
    out, state, col = bytearray(), None, 0
    while col < WIDTH:
        if col in inserts:
            out += inserts[col]
            state = None  # the inserted bytes may change the colours
        char, fg, bg = cells[col]
        # A row starts with a real character: right after a full row, some
        # terminals have already wrapped and others wrap at the next character.
        if col > 0 and is_blank(cells[col]):
            end = col
            while end < WIDTH - 1 and is_blank(cells[end]) and (end == col or end not in inserts):
                end += 1
            if end - col >= 3:
                out += b"\x1b[%dC" % (end - col)
                col = end
                continue
        if state is None or bg != state[1] or (char != 0x20 and fg != state[0]):
            out += sgr(fg, bg, state, full)
            state = (fg, bg)
        out.append(char)
        col += 1
    return bytes(out)


def sunrise():
    """The sun rising over the sea, with a framed title below."""
    c = Canvas(8)
    for row, (char, fg, bg) in enumerate([(LIGHT, LBLUE, BLACK), (MEDIUM, BLUE, BLACK), (FULL, YELLOW, BROWN),
                                          (0x20, CYAN, BLUE), (DARK, BLUE, BLUE)]):
        c.fill(row, 0, WIDTH - 1, char, fg, bg)
    c.fill(0, 38, 41, FULL, YELLOW)
    c.put(0, 38, LOWER, YELLOW)
    c.put(0, 41, LOWER, YELLOW)
    c.fill(1, 36, 43, FULL, YELLOW)
    c.put(1, 36, LOWER, YELLOW)
    c.put(1, 43, LOWER, YELLOW)
    for x in range(0, WIDTH, 4):
        c.put(3, x, 0xF7, CYAN, BLUE)
        c.put(3, x + 2, ord("~"), CYAN, BLUE)
    first, last = 29, 50
    c.put(5, first, 0xDA, WHITE)
    c.fill(5, first + 1, last - 1, HBAR, WHITE)
    c.put(5, last, 0xBF, WHITE)
    c.put(6, first, VBAR, WHITE)
    title = b"  KORVANTI sunrise  "
    for k, char in enumerate(title):
        c.put(6, first + 1 + k, char, BROWN)
    c.put(6, last, VBAR, WHITE)
    c.put(7, first, 0xC0, WHITE)
    c.fill(7, first + 1, last - 1, HBAR, WHITE)
    c.put(7, last, 0xD9, WHITE)
    lines = [encode_row(row, full=False) + b"\r\n" for row in c.cells]
    lines[-1] = lines[-1][:-2] + b"\x1b[0m\r\n"
    return b"".join(lines)


def harbour():
    """Harbour lights at night. Every colour change repeats all attributes,
    as some editors write them, so most rows run past 255 bytes."""
    rng = random.Random(1947)
    c = Canvas(20)
    for row in range(8):
        for col in range(WIDTH):
            if rng.random() < 0.09:
                c.put(row, col, rng.choice([DOT, BULLET, ord("."), ord("*"), SUN]),
                      rng.choice([GREY, WHITE, LCYAN, YELLOW, DARKGREY]))
    # The moon, a crescent.
    for row, (first, last) in enumerate([(63, 66), (61, 64), (61, 63), (61, 64), (63, 66)], start=1):
        c.fill(row, first, last, FULL, WHITE)
    c.put(2, 64, DARK, WHITE)
    c.put(3, 64, MEDIUM, WHITE)
    # The skyline: buildings with lit and dark windows.
    lit = set()
    col = 0
    while col < WIDTH:
        width = rng.randint(4, 9)
        top = rng.randint(7, 12)
        body = rng.choice([BLUE, DARKGREY, MAGENTA])
        c.fill(top - 1, col, col + width - 1, LOWER, body)
        for row in range(top, 16):
            for x in range(col, min(col + width, WIDTH)):
                on = (x - col) % 2 == 1 and rng.random() < 0.45
                if on:
                    lit.add(x)
                    c.put(row, x, SQUARE, rng.choice([YELLOW, YELLOW, BROWN, WHITE]), body % 8)
                else:
                    c.put(row, x, FULL, body)
        if width >= 7:
            c.put(top - 2, col + width // 2, VBAR, GREY)
            c.put(top - 3, col + width // 2, ord("*"), LRED)
        col += width + rng.randint(0, 2)
    # The quay.
    c.fill(16, 0, WIDTH - 1, DHBAR, BROWN)
    # The water, with the lit windows mirrored in it.
    for row in range(17, 20):
        for x in range(WIDTH):
            shade = rng.choice([LIGHT, MEDIUM, LIGHT, DARK])
            if x in lit and rng.random() < 0.7 - 0.2 * (row - 17):
                c.put(row, x, shade, rng.choice([YELLOW, BROWN]), BLUE)
            else:
                c.put(row, x, shade, rng.choice([BLUE, LBLUE, CYAN]), BLACK if row == 19 else BLUE)
    lines = [encode_row(row, full=True) + b"\r\n" for row in c.cells]
    lines[-1] = lines[-1][:-2] + b"\x1b[0m\r\n"
    # One short row padded with resets to exactly 255 bytes before its CR LF,
    # so that the CR after the 255th byte ends an empty line of its own.
    row = next(k for k, line in enumerate(lines) if len(line) < 200)
    body = lines[row][:-2]
    pad = LONGEST_LINE - len(body)
    while pad % 4:
        body += b"\x1b[m"
        pad -= 3
    lines[row] = body + b"\x1b[0m" * (pad // 4) + b"\r\n"
    assert len(lines[row]) - 2 == LONGEST_LINE
    assert any(len(line) - 2 > 2 * LONGEST_LINE for line in lines)
    return b"".join(lines)


def meadow():
    """A meadow at dusk, with a description record after the Ctrl-Z."""
    c = Canvas(16)
    sky = [(0x20, GREY, BLUE), (LIGHT, MAGENTA, BLUE), (MEDIUM, MAGENTA, BLUE), (DARK, MAGENTA, BLUE),
           (LIGHT, RED, MAGENTA), (MEDIUM, RED, MAGENTA), (LIGHT, YELLOW, RED), (MEDIUM, YELLOW, RED)]
    for row, (char, fg, bg) in enumerate(sky):
        c.fill(row, 0, WIDTH - 1, char, fg, bg)
    for x in (5, 17, 26, 51, 63, 71, 77):
        c.put(0, x, ord("."), WHITE, BLUE)
    # The sun, setting behind the hills.
    c.fill(2, 38, 41, LOWER, YELLOW, BLUE)
    for row, half in [(3, 4), (4, 5), (5, 6), (6, 6), (7, 6)]:
        c.fill(row, 40 - half, 39 + half, FULL, YELLOW, sky[row][2])
    # Two hills, drawn in half blocks: h is the hill's top in half rows.
    for x in range(WIDTH):
        far = 11 + 6 * ((x - 18) / 18.0) ** 2
        near = 13 + 5 * ((x - 58) / 22.0) ** 2
        h, colour = (far, GREEN) if far < near else (near, LGREEN)
        for row in range(5, 9):
            top, bottom = 2 * row >= h, 2 * row + 1 >= h
            if top:
                c.put(row, x, FULL, colour, GREEN)
            elif bottom:
                c.put(row, x, LOWER, colour, sky[row][2] if row < len(sky) else GREEN)
    # The meadow, with flowers and a fence.
    rng = random.Random(1987)
    for row in range(9, 15):
        for x in range(WIDTH):
            # Behind the fence the grass is darker, and nothing flowers.
            grass = GREEN if row in (11, 12) else LGREEN
            c.put(row, x, rng.choice([LIGHT, 0x20, 0x20, ord('"')]), grass, GREEN)
            if grass == LGREEN and rng.random() < 0.08:
                c.put(row, x, rng.choice([CLUB, HEART, ord("*")]), rng.choice([LRED, YELLOW, LMAGENTA, WHITE]), GREEN)
    for x in range(WIDTH):
        c.put(11, x, CROSS if x % 6 == 2 else HBAR, BROWN, GREEN)
        if x % 6 == 2:
            c.put(12, x, VBAR, BROWN, GREEN)
    c.fill(15, 0, WIDTH - 1, UPPER, GREEN)
    # The title goes over the sky by cursor moves from the middle of a row,
    # where no terminal differs about the cursor.
    title = b"\x1b[s\x1b[8A\x1b[0;1;37;44m meadow at dusk \x1b[u"
    lines = [encode_row(row, full=False, inserts={32: title} if k == 9 else None) + b"\r\n"
             for k, row in enumerate(c.cells)]
    # The last row ends in CR LF LF: the reader drops every LF after a
    # line-ending CR, so the spliced picture has no empty line there.
    lines[-1] = lines[-1][:-2] + b"\x1b[0m\r\n\n"
    picture = b"".join(lines)
    assert all(len(line) <= LONGEST_LINE for line in lines)
    return picture + bytes([CTRL_Z]) + description(picture, rows=len(lines))


def description(picture, rows):
    """A 128-byte record telling what the picture is."""
    def field(text, size, fill=b" "):
        raw = text.encode("ascii")
        assert len(raw) <= size
        return raw + fill * (size - len(raw))

    record = (b"SAUCE" + b"00"
              + field("Meadow at Dusk", 35)
              + field("KORVANTI developers", 20)
              + field("KORVANTI examples", 20)
              + b"20261222"
              + len(picture).to_bytes(4, "little")
              + bytes([1, 1])                     # character data, ANSI
              + WIDTH.to_bytes(2, "little")
              + rows.to_bytes(2, "little")
              + bytes(4)
              + bytes([0, 0])                     # no comment block, no flags
              + field("IBM VGA", 22, b"\0"))
    assert len(record) == 128
    return record


def examples():
    return sorted(p for p in HERE.glob("*.ans") if not p.name.endswith(".spliced.ans"))


def spliced_path(picture):
    return picture.with_name(picture.stem + ".spliced.ans")


DRAWN = {"sunrise.ans": sunrise, "harbour.ans": harbour, "meadow.ans": meadow}


def problems():
    """What --check finds wrong, one line each."""
    found = []
    for name, draw in DRAWN.items():
        if not (HERE / name).exists() or (HERE / name).read_bytes() != draw():
            found.append(f"stale picture: {name}")
    for picture in examples():
        data = picture.read_bytes()
        spliced = spliced_path(picture)
        if not spliced.exists() or spliced.read_bytes() != splice(data, True):
            found.append(f"stale spliced form: {picture.name}")
            continue
        row = viewer_model.first_difference(data, spliced.read_bytes())
        if picture.name == SKEWED and row is None:
            found.append(f"{picture.name} is meant to show a skewed splice, but its splice shows as drawn")
        elif picture.name != SKEWED and row is not None:
            found.append(f"{picture.name}: row {row} shows differently once spliced")
    return found


def main(argv):
    if len(argv) == 2 and argv[0] == "--count":
        print(len(read_lines(Path(argv[1]).read_bytes())))
        return 0
    if len(argv) == 2 and argv[0] == "--placed":
        sys.stdout.buffer.write(viewer_model.placed(viewer_model.draw(Path(argv[1]).read_bytes())))
        return 0
    if argv == ["--check"]:
        found = problems()
        for line in found:
            print(line, file=sys.stderr)
        if not found:
            print("up to date")
        return 1 if found else 0
    if argv:
        print(__doc__, file=sys.stderr)
        return 2
    for name, draw in DRAWN.items():
        (HERE / name).write_bytes(draw())
    for picture in examples():
        spliced_path(picture).write_bytes(splice(picture.read_bytes(), True))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
