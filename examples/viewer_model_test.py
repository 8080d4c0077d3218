#!/usr/bin/env python3
"""Hand-written cases for viewer_model.py, one or more per rule; each gives
the bytes and the rows they must draw (text, then one attribute per cell
where colours matter). Exit status 1 on the first case that fails."""
import sys

import viewer_model

A80 = b"A" * 80


def text(rows):
    return [bytes(char for char, _ in row).decode("latin-1").rstrip() for row in rows]


CASES = [
    # (bytes, expected rows as text)
    (b"AB\r\nC", ["AB", "C"]),
    (A80 + b"\r\nB", ["A" * 80, "B"]),                      # the wrap is pending: CR LF moves down once
    (A80 + b"B", ["A" * 80, "B"]),                          # the next byte wraps
    (A80 + b"\x1b[CB", ["A" * 79 + "B"]),                   # a move cancels the pending wrap
    (b"AB\nC", ["AB", "  C"]),                              # LF keeps the column
    (b"ABC\rX", ["XBC"]),
    (b"A\x1b[5CB", ["A     B"]),
    (b"A\x1b[99CB", ["A" + " " * 78 + "B"]),                      # columns kept to 80
    (b"AB\x1b[9DC", ["CB"]),                                # and to 1
    (b"\x1b[3;4HX\x1b[HY", ["Y", "", "   X"]),
    (b"\x1b[2;2fX\x1b[AY\x1b[5AZ", ["  YZ", " X"]),         # rows kept to 1 and more
    (b"\x1b[2BX\x1b[BY", ["", "", "X", " Y"]),
    (b"AB\x1b[sCD\x1b[uX", ["ABXD"]),
    (b"ABC\x1b[2JX", ["X"]),
    (b"AB\x1a\r\nC", ["AB"]),
    (b"A\x1b[?25lB\x1b[1;2;3zC\x1b(0D", ["ABCD"]),           # other sequences skipped whole
    (b"\r\n\r\n", []),                                      # trailing blank rows do not count
    (b"A\tB\tC", ["A       B       C"]),                   # tab stops every 8 columns
    (b"\x1b[1;75H\tX", [" " * 79 + "X"]),                   # the last stop is column 80
    (A80 + b"\tB", ["A" * 79 + "B"]),                       # a tab cancels the pending wrap
    (b"ABC\x08\x08X\x08\x08\x08\x08Y", ["YXC"]),                # BS goes left, never past column 1
    (A80 + b"\x08B", ["A" * 78 + "BA"]),                    # and cancels the pending wrap
    (b"A\x07B", ["AB"]),                                   # BEL draws nothing
]

COLOUR_CASES = [
    # (bytes, expected attributes of the first row's cells)
    (b"\x1b[1;31;44mA\x1b[22mB\x1b[0mC", [0x1C, 0x14, 0x07]),   # ANSI red is PC 4, ANSI blue PC 1
    (b"\x1b[5;33mA\x1b[25mB\x1b[39;42mC\x1b[49mD", [0x86, 0x06, 0x27, 0x07]),
    (b"\x1b[32;41;7mA\x1b[27mB\x1b[mC", [0x24, 0x42, 0x07]),
    (b"\x1b[44mAB\x1b[D\x1b[K", [0x17, 0x17] + [0x17] * 78),   # K erases to column 80 in the colour
]


def main():
    failed = 0
    for data, expected in CASES:
        got = text(viewer_model.draw(data))
        if got != expected:
            print(f"{data!r}: drew {got}, expected {expected}", file=sys.stderr)
            failed += 1
    for data, expected in COLOUR_CASES:
        rows = viewer_model.draw(data)
        got = [attribute for _, attribute in rows[0][:len(expected)]] if rows else []
        if got != expected:
            print(f"{data!r}: attributes {[hex(a) for a in got]}, expected {[hex(a) for a in expected]}",
                  file=sys.stderr)
            failed += 1
    # Every row put in place draws the same picture again.
    for data, _ in CASES + COLOUR_CASES:
        row = viewer_model.first_difference(data, viewer_model.placed(viewer_model.draw(data)))
        if row is not None:
            print(f"{data!r}: placed, row {row} draws differently", file=sys.stderr)
            failed += 1
    total = 2 * (len(CASES) + len(COLOUR_CASES))
    print(f"{total - failed} of {total} viewer cases hold")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
