"""Checks every row of quirks.md against the real renderers.

  quirks_test.py TOOL

Each row's bytes are shown in every renderer; the Z must stand where the
renderer's column says, in the colours or blink it says. Exit status 1 when a
renderer no longer does what the table records, or is not installed.
"""

import os
import re
import sys
import tempfile

import renderers

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "quirks.md")
COLUMNS = ["model", "tmux", "xterm", "pyte", "libansilove"]
ESCAPES = {"r": "\r", "n": "\n", "t": "\t", "b": "\b", "e": "\x1b"}


def stream(notation):
    """The bytes a row's notation stands for."""
    text = re.sub(r"\{(\d+)x\}", lambda m: "x" * int(m.group(1)), notation)
    return re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], text).encode("latin-1")


def rows():
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) == 2 + len(COLUMNS) and cells[1].startswith("`"):
                yield cells[0], cells[1].strip("`"), dict(zip(COLUMNS, cells[2:]))


def where_z(picture):
    return [(y + 1, x + 1, cell) for y, row in enumerate(picture) for x, cell in enumerate(row)
            if isinstance(cell, tuple) and cell[0] == ord("Z")]


def cell_at(picture, where):
    """How the cell at row:column looks, as @row:column=... writes it."""
    row, column = (int(part) for part in where.split(":"))
    cell = picture[row - 1][column - 1] if row <= len(picture) else ("solid", 0)
    if cell == "unknown blank":
        return "?"
    return f"{cell[1]:x}" if isinstance(cell, tuple) and cell[0] == "solid" else "glyph"


def check(expected, found, picture, looks, renderer):
    """What is wrong with the Z found, or None."""
    if len(found) != 1:
        return f"{len(found)} Zs"
    row, column, (_, foreground, background, blink) = found[0]
    position, *look = expected.split()
    if position != f"{row}:{column}":
        return f"Z at {row}:{column}"
    for want in look:
        if want.startswith("@"):
            where, colour = want[1:].split("=")
            shown = cell_at(looks.picture(picture, renderer), where)
            if shown != colour:
                return f"the cell at {where} is {shown}"
        elif want in ("blink", "steady"):
            if bool(blink) != (want == "blink"):
                return "Z " + ("blinks" if blink else "does not blink")
        elif want != f"{foreground:x}{background:x}":
            return f"Z in colours {foreground:x}{background:x}"
    return None


def main(arguments):
    renderers.stop_on_terminate()
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    tool = renderers.Tool(arguments[0])
    failures = checked = 0
    opened = []
    try:
        looks = renderers.Looks(tool)
        for name in COLUMNS:
            opened.append(renderers.open_renderer(name, tool, looks))
        with tempfile.TemporaryDirectory(prefix="korvanti-quirks-") as directory:
            for number, (quirk, notation, expected) in enumerate(rows()):
                path = os.path.join(directory, f"quirk-{number}.ans")
                with open(path, "wb") as out:
                    out.write(stream(notation))
                for renderer in opened:
                    checked += 1
                    try:
                        picture = renderer.show(path)
                    except renderers.RendererFails:
                        picture = "fails"
                    if expected[renderer.name] == "fails" or picture == "fails":
                        wrong = None if picture == expected[renderer.name] else f"{picture!r:.40}"
                    elif expected[renderer.name] == "24-bit":
                        wrong = None if picture == renderers.TRUE_COLOUR else "not a picture in 24-bit colour"
                    else:
                        wrong = check(expected[renderer.name], where_z(picture), picture, looks, renderer)
                    if wrong:
                        failures += 1
                        print(f"FAILED {renderer.name}: {quirk} ({notation}): expected {expected[renderer.name]}, {wrong}")
    except renderers.RendererMissing as missing:
        print(f"FAILED: {missing}", file=sys.stderr)
        return 1
    finally:
        for renderer in opened:
            renderer.close()
    print(f"{checked - failures} passed, {failures} failed")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
