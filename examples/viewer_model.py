"""How an 80-column ANSI viewer draws a picture, small enough to check by eye.

make_examples.py uses it to prove that each example, once spliced, still
shows as drawn. It is written from the viewer's rules alone and shares no
code with korvanti.

    draw(data)                 the picture as rows of (byte, attribute) cells
    first_difference(a, b)     the first row two streams draw differently
    placed(rows)               bytes that draw those rows, each row put in
                               place by a cursor position, as any viewer
                               draws them whatever it does at column 80

The rules:
- Every cell starts as a blank in light grey on black (attribute 07h); the
  cursor starts at row 1, column 1, in attribute 07h. The grid is 80 columns
  wide and grows downward without limit.
- A byte that is not a control below is drawn at the cursor, which moves one
  column right. Drawn in column 80, it leaves the cursor there with a wrap
  pending: the next drawn byte first goes to column 1 of the next row. So a
  row of exactly 80 columns followed by CR LF moves down once.
- CR goes to column 1, LF to the next row in the same column; both, and
  every cursor move, cancel a pending wrap. 1Ah ends the picture.
- ESC [ sequences: m (colours), A B C D (relative moves, columns kept to
  1-80, rows to 1 and more), H and f (row;column from the top of the
  picture), s and u (save and restore the cursor), 2J (clear and home),
  K (erase to column 80). Any other sequence is skipped whole, and so is an
  ESC sequence that does not start with [ (ESC, intermediates, final).
- TAB goes to the next tab stop (columns 9, 17, ... 73, then 80), BS one
  column left (never left of column 1); both cancel a pending wrap. BEL
  changes nothing (a viewer beeps). Every other control byte is drawn as the
  glyph of its code page 437 position.
"""

WIDTH = 80
START_ATTRIBUTE = 0x07
BLANK = (0x20, START_ATTRIBUTE)
ESC, CR, LF, CTRL_Z = 0x1B, 0x0D, 0x0A, 0x1A
TAB, BS, BEL = 0x09, 0x08, 0x07
TAB_WIDTH = 8

# SGR colour numbers run red, green, yellow, blue; the PC's attribute bits
# run blue, green, red.
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


class Pen:
    """The current colours, kept as SGR sets them."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg, self.bg, self.bright, self.blink, self.reverse = 7, 0, False, False, False

    def apply(self, codes):
        for code in codes or [0]:
            if code == 0:
                self.reset()
            elif code == 1:
                self.bright = True
            elif code == 22:
                self.bright = False
            elif code == 5:
                self.blink = True
            elif code == 25:
                self.blink = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.fg = ANSI_TO_PC[code - 30]
            elif 40 <= code <= 47:
                self.bg = ANSI_TO_PC[code - 40]
            elif code == 39:
                self.fg = 7
            elif code == 49:
                self.bg = 0

    def attribute(self):
        fg, bg = (self.bg, self.fg) if self.reverse else (self.fg, self.bg)
        return (0x80 if self.blink else 0) | bg << 4 | (0x08 if self.bright else 0) | fg


class Viewer:
    def __init__(self):
        self.rows = []
        self.pen = Pen()
        self.home()
        self.saved = (1, 1)

    def home(self):
        self.row, self.col, self.wrap_pending = 1, 1, False

    def move(self, row, col):
        self.row, self.col, self.wrap_pending = max(1, row), min(WIDTH, max(1, col)), False

    def cell_row(self, row):
        while len(self.rows) < row:
            self.rows.append([BLANK] * WIDTH)
        return self.rows[row - 1]

    def draw_byte(self, byte):
        if self.wrap_pending:
            self.move(self.row + 1, 1)
        self.cell_row(self.row)[self.col - 1] = (byte, self.pen.attribute())
        if self.col == WIDTH:
            self.wrap_pending = True
        else:
            self.col += 1

    def sequence(self, parameters, final):
        numbers = [int(p) if p.isdigit() else 0 for p in parameters.split(";")] if parameters else []
        count = numbers[0] if numbers and numbers[0] > 0 else 1
        if final == "m":
            self.pen.apply(numbers)
        elif final in "ABCD":
            dr, dc = {"A": (-count, 0), "B": (count, 0), "C": (0, count), "D": (0, -count)}[final]
            self.move(self.row + dr, self.col + dc)
        elif final in "Hf":
            row = numbers[0] if numbers and numbers[0] > 0 else 1
            col = numbers[1] if len(numbers) > 1 and numbers[1] > 0 else 1
            self.move(row, col)
        elif final == "s":
            self.saved = (self.row, self.col)
        elif final == "u":
            self.move(*self.saved)
        elif final == "J" and numbers == [2]:
            self.rows = []
            self.home()
        elif final == "K":
            cells = self.cell_row(self.row)
            for col in range(self.col, WIDTH + 1):
                cells[col - 1] = (0x20, self.pen.attribute())

    def draw(self, data):
        i = 0
        while i < len(data):
            byte = data[i]
            i += 1
            if byte == CTRL_Z:
                break
            if byte == CR:
                self.move(self.row, 1)
            elif byte == LF:
                self.move(self.row + 1, self.col)
            elif byte == TAB:
                self.move(self.row, (self.col - 1) // TAB_WIDTH * TAB_WIDTH + TAB_WIDTH + 1)
            elif byte == BS:
                self.move(self.row, self.col - 1)
            elif byte == BEL:
                pass
            elif byte == ESC:
                if i < len(data) and data[i] == ord("["):
                    end = i + 1
                    while end < len(data) and not 0x40 <= data[end] <= 0x7E:
                        end += 1
                    if end < len(data):
                        self.sequence(data[i + 1:end].decode("latin-1"), chr(data[end]))
                    i = end + 1
                else:
                    # ESC, its intermediate bytes, then one final byte.
                    while i < len(data) and 0x20 <= data[i] <= 0x2F:
                        i += 1
                    i += 1
            else:
                self.draw_byte(byte)
        return self.rows


def draw(data):
    """The grid the bytes draw, trailing blank rows left out."""
    rows = Viewer().draw(data)
    while rows and all(cell == BLANK for cell in rows[-1]):
        rows.pop()
    return rows


def first_difference(a, b):
    """The first row (from 1) where the two streams draw differently, or None
    when they display the same: equal cell by cell, trailing blank rows
    ignored."""
    ga, gb = draw(a), draw(b)
    for row in range(max(len(ga), len(gb))):
        ra = ga[row] if row < len(ga) else [BLANK] * WIDTH
        rb = gb[row] if row < len(gb) else [BLANK] * WIDTH
        if ra != rb:
            return row + 1
    return None


def placed(rows):
    out = bytearray()
    for number, row in enumerate(rows, start=1):
        out += b"\x1b[%d;1H" % number
        for char, attribute in row:
            codes = ["0"] + (["1"] if attribute & 0x08 else []) + (["5"] if attribute & 0x80 else [])
            # The colour order is its own inverse.
            codes += [str(30 + ANSI_TO_PC[attribute & 7]), str(40 + ANSI_TO_PC[attribute >> 4 & 7])]
            out += b"\x1b[" + ";".join(codes).encode() + b"m" + bytes([char])
    return bytes(out + b"\x1b[0m")
