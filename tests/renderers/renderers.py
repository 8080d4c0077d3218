"""The renderers a picture is seen in, each turning a file into the cells it
shows: our viewer model, libansilove, tmux, xterm on a virtual X display and
pyte. A cell is (glyph, foreground, background, blink): the code page 437
byte, the colours in PC order (0-15, background 0-7) and blink (None where
the renderer does not show it). Pictures are compared as they look
(canonical()), so that a blank in any colour equals a space in it.

The terminals are 80 columns wide and taller than any generated picture, so
that nothing scrolls and ESC [ row ; column H counts from the top of the
picture, as in the model. They are shown what a BBS terminal program sends a
UTF-8 terminal: every byte the viewer draws as its code page 437 glyph, up
to the 1Ah that ends the picture (picture_tool terminal).
"""

import ctypes
import html
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

COLUMNS = 80
TERMINAL_ROWS = 150
# A renderer gets this long to show one picture: a loaded machine is slow,
# but a renderer that never answers must fail the test, not hang it.
PATIENCE = 60.0

# ANSI colour numbers are red 1, blue 4; the PC's the other way round.
def pc_colour(ansi):
    return (ansi & 2) | ((ansi & 1) << 2) | ((ansi & 4) >> 2)


# libansilove's picture in 24-bit colour, which has no cells to read: it
# looks like no other picture.
TRUE_COLOUR = [["24-bit colour"] * COLUMNS]


# The servers a harness starts go with it, even when it is killed: Xvfb is
# told to end with its parent, and what tmux runs waits only as long as the
# harness lives (tmux's server leaves once nothing runs in it). A harness
# told to stop closes what it opened, as on any other way out.
PR_SET_PDEATHSIG = 1


def end_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def while_harness_lives():
    return f"while kill -0 {os.getpid()} 2>/dev/null; do sleep 1; done"


def stop_on_terminate():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))


class RendererMissing(RuntimeError):
    """A renderer the tests need is not installed: scripts/setup installs it."""


class RendererFails(RuntimeError):
    """The renderer gives up on the stream instead of showing it."""


def require(program):
    if shutil.which(program) is None:
        raise RendererMissing(f"{program} is not installed (scripts/setup installs it)")


class Tool:
    """picture_tool: the pictures, the model's and libansilove's cells."""

    def __init__(self, path):
        self.path = path
        self._glyphs = None

    def run(self, *arguments):
        return subprocess.run([self.path, *arguments], check=True, stdout=subprocess.PIPE).stdout

    def pictures(self, directory, first, count):
        self.run("pictures", directory, str(first), str(count))
        return [os.path.join(directory, f"picture-{seed}.ans") for seed in range(first, first + count)]

    def terminal_bytes(self, path):
        return self.run("terminal", path)

    def glyphs(self):
        """Per byte: (same, inverse, empty, full, its UTF-8 glyph)."""
        if self._glyphs is None:
            table = []
            for line in self.run("glyphs").decode().splitlines():
                byte, same, inverse, empty, full, utf8 = line.split()
                table.append((int(same), int(inverse), empty == "1", full == "1", bytes.fromhex(utf8).decode()))
            self._glyphs = table
        return self._glyphs

    def cells(self, *arguments):
        rows = []
        for line in self.run(*arguments).decode().splitlines():
            if line == "24-bit colour":
                return TRUE_COLOUR
            row = []
            for k in range(0, COLUMNS * 5, 5):
                text = line[k:k + 5]
                if text == "?????":
                    row.append(None)
                    continue
                blink = None if text[4] == "-" else text[4] == "1"
                row.append((int(text[0:2], 16), int(text[2], 16), int(text[3], 16), blink))
            rows.append(row)
        return rows


class Looks:
    """How cells look in libansilove's font, which the comparison uses for
    every renderer: look-alike glyphs are one, an empty glyph shows only
    its background, a full one only its foreground."""

    def __init__(self, tool):
        self.table = tool.glyphs()
        self.byte_of = {}
        for byte, entry in enumerate(self.table):
            self.byte_of.setdefault(entry[4], byte)
        # 00h, FFh and the space all show as a blank.
        self.byte_of[" "] = 0x20

    def canonical(self, cell, blink=True, colours_hidden=False):
        if cell is None or isinstance(cell, str):
            return cell or "unreadable"
        glyph, foreground, background, blinks = cell
        same, inverse, empty, full, _ = self.table[glyph]
        if same < 0:
            return ("control", glyph, foreground, background)
        if colours_hidden and blinks:
            # Its glyph is seen, its colours are not; a blank shows none.
            return "unknown blank" if empty else ("blinking", same)
        if empty or foreground == background:
            return ("solid", background)
        if full:
            return ("solid", foreground)
        if 0 <= inverse < same:
            same, foreground, background = inverse, background, foreground
        return (same, foreground, background, bool(blinks) if blink else None)

    def picture(self, rows, renderer):
        """The picture as it looks in a renderer's terms (what it shows of
        blink), without the blank rows at the bottom."""
        looks = [[self.canonical(cell, renderer.blink, renderer.blink_hides_colours) for cell in row] for row in rows]
        while looks and all(look_alike(cell, ("solid", 0)) for cell in looks[-1]):
            looks.pop()
        return looks


def look_alike(a, b):
    """Two looks are the same; a blank of unknown colour is any blank."""
    if a == b:
        return True
    if a == "unknown blank":
        a, b = b, a
    return b == "unknown blank" and isinstance(a, tuple) and a[0] == "solid"


def differences(looks_a, looks_b):
    """The cells (row, column from 1) where two pictures look different."""
    found = []
    blank = [("solid", 0)] * COLUMNS
    for row in range(max(len(looks_a), len(looks_b))):
        a = looks_a[row] if row < len(looks_a) else blank
        b = looks_b[row] if row < len(looks_b) else blank
        found += [(row + 1, column + 1) for column in range(COLUMNS) if not look_alike(a[column], b[column])]
    return found


class SgrScreen:
    """Reads a screen written as text with SGR colours (tmux's
    capture-pane -e) into cells. The capture stops at a row's last cell that
    was drawn: what lies past it reads as a blank of unknown colour."""

    SEQUENCE = re.compile(r"\x1b\[([0-9;]*)m|\x1b#[0-9]|\x1b\[[0-9;?]*[A-Za-z]")

    def __init__(self, looks):
        self.looks = looks

    def read(self, text):
        state = dict(foreground=None, background=None, bold=False, blink=False, reverse=False)
        rows = []
        for line in text.split("\n")[:TERMINAL_ROWS]:
            row = []
            at = 0
            # The colours go on from the row above: each row holds only
            # the changes.
            for match in self.SEQUENCE.finditer(line):
                row += [self.cell(character, state) for character in line[at:match.start()] if character != "\r"]
                at = match.end()
                if match.group(1) is not None:
                    self.sgr(match.group(1), state)
            row += [self.cell(character, state) for character in line[at:] if character != "\r"]
            row = row[:COLUMNS] + ["unknown blank"] * (COLUMNS - len(row))
            rows.append(row)
        return rows

    def cell(self, character, state):
        glyph = self.looks.byte_of.get(character)
        if glyph is None:
            return None
        foreground = 7 if state["foreground"] is None else state["foreground"]
        background = 0 if state["background"] is None else state["background"]
        if state["reverse"]:
            foreground, background = background, foreground
        # Bright goes with the colour shown in front, as in the model.
        if state["bold"]:
            foreground |= 8
        return (glyph, foreground, background & 7, state["blink"])

    @staticmethod
    def sgr(parameters, state):
        for text in (parameters or "0").split(";"):
            p = int(text or "0")
            if p == 0:
                state.update(foreground=None, background=None, bold=False, blink=False, reverse=False)
            elif p == 1:
                state["bold"] = True
            elif p == 22:
                state["bold"] = False
            elif p == 5:
                state["blink"] = True
            elif p == 25:
                state["blink"] = False
            elif p == 7:
                state["reverse"] = True
            elif p == 27:
                state["reverse"] = False
            elif 30 <= p <= 37:
                state["foreground"] = pc_colour(p - 30)
            elif p == 39:
                state["foreground"] = None
            elif 40 <= p <= 47:
                state["background"] = pc_colour(p - 40)
            elif p == 49:
                state["background"] = None
            elif 90 <= p <= 97:
                state["foreground"] = pc_colour(p - 90) | 8
            elif 100 <= p <= 107:
                state["background"] = pc_colour(p - 100) | 8


class Renderer:
    """A renderer that holds nothing open; the others close what they start."""
    blink = True  # shows whether a cell blinks
    blink_hides_colours = False  # shows a blinking cell in colours of its own

    def shows(self, path):
        return True

    def close(self):
        pass

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class Model(Renderer):
    name = "model"

    def __init__(self, tool):
        self.tool = tool

    def show(self, path):
        return self.tool.cells("model", path)


class Ansilove(Renderer):
    """libansilove's PNG read back by picture_tool. A PNG does not blink."""
    name = "libansilove"
    blink = False

    def __init__(self, tool):
        self.tool = tool

    def show(self, path):
        return self.tool.cells("ansilove", path)


class Terminal(Renderer):
    """What the terminals share: a scratch directory and the bytes shown."""

    def __init__(self, tool, looks):
        self.tool = tool
        self.looks = looks
        self.scratch = tempfile.mkdtemp(prefix=f"korvanti-{self.name}-")
        self.count = 0

    def shown_file(self, path):
        self.count += 1
        shown = os.path.join(self.scratch, f"shown-{self.count}")
        with open(shown, "wb") as out:
            out.write(self.tool.terminal_bytes(path))
        return shown

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)


# The pane's terminal must not turn LF into CR LF, which a terminal program
# showing a file does not do either.
RAW_OUTPUT = "stty -opost"


class Tmux(Terminal):
    """A private tmux server; each picture is cat into a new window of
    80 x TERMINAL_ROWS and read back with capture-pane -e. capture-pane does
    not report the colour of cells erased past a row's last drawn cell, so
    those read as blank in an unknown colour."""
    name = "tmux"

    def __init__(self, tool, looks):
        require("tmux")
        super().__init__(tool, looks)
        self.screen = SgrScreen(looks)
        # A socket's name must stay short, wherever TMPDIR points.
        self.socket_folder = tempfile.mkdtemp(prefix="kv-", dir="/tmp")
        self.socket = os.path.join(self.socket_folder, "s")
        self.tmux("new-session", "-d", "-x", str(COLUMNS), "-y", str(TERMINAL_ROWS), while_harness_lives())

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *arguments], check=True,
                              stdout=subprocess.PIPE, timeout=PATIENCE).stdout

    def show(self, path):
        shown = self.shown_file(path)
        channel = f"shown-{self.count}"
        shown_all = shlex.join(["tmux", "-S", self.socket, "wait-for", "-S", channel])
        command = f"{RAW_OUTPUT}; cat {shlex.quote(shown)}; {shown_all}; {while_harness_lives()}"
        window = self.tmux("new-window", "-d", "-P", "-F", "#{window_id}", command).decode().strip()
        try:
            # A signal sent before the wait is kept for it.
            self.tmux("wait-for", channel)
            text = self.tmux("capture-pane", "-t", window, "-e", "-p", "-N", "-S", "0",
                             "-E", str(TERMINAL_ROWS - 1)).decode()
        finally:
            self.tmux("kill-window", "-t", window)
        return self.screen.read(text)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.socket_folder, ignore_errors=True)
        super().close()


class Xterm(Terminal):
    """xterm on a private Xvfb display. Each picture runs in its own xterm,
    whose shell cats it and asks for xterm's XHTML screen dump (MC,
    ESC [ 1 0 i): every cell with the colours it shows. Its printer dump
    (ESC [ i) would not do: it leaves out the SGR that turns bold, blink or
    reverse off while the colours stay (quirks.md). The colours are set to
    the PC's; the dump shows blink as white on pure red, which no PC colour
    is, so a blinking cell is read as blinking, colours unknown."""
    name = "xterm"
    blink_hides_colours = True
    PALETTE = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
               "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"]
    SPAN = re.compile(r"<span class='([^']*)' style='color: rgb\(([^)]*)\); background: rgb\(([^)]*)\)'>(.*?)</span>",
                      re.S)

    def __init__(self, tool, looks):
        require("xterm")
        require("Xvfb")
        super().__init__(tool, looks)
        read_end, write_end = os.pipe()
        # -displayfd picks a free display and writes its number once the
        # server takes clients.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x2400x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            self.server.kill()
            raise RendererMissing("Xvfb did not start")
        self.display = ":" + number
        self.colours = {self.rgb_of(colour): k for k, colour in enumerate(self.PALETTE)}
        self.options = ["-u8", "-geometry", f"{COLUMNS}x{TERMINAL_ROWS}", "-fg", self.PALETTE[7], "-bg", self.PALETTE[0]]
        # xterm numbers its colours as ANSI does; PALETTE is in PC order.
        for ansi in range(16):
            self.options += ["-xrm", f"XTerm*color{ansi}: {self.PALETTE[pc_colour(ansi & 7) | (ansi & 8)]}"]

    @staticmethod
    def rgb_of(text):
        if text.startswith("#"):
            return tuple(int(text[k:k + 2], 16) for k in (1, 3, 5))
        return tuple(round(float(part.strip().rstrip("%")) * 255 / 100) for part in text.split(","))

    def show(self, path):
        shown = self.shown_file(path)
        folder = os.path.join(self.scratch, f"dump-{self.count}")
        os.mkdir(folder)
        # The dump is written where xterm runs; the shell stays until it is
        # complete, since xterm stops reading once its child has gone.
        script = (f"{RAW_OUTPUT}; cat {shlex.quote(shown)}; printf '\\033[10i'; "
                  "until grep -qs '</html>' *.xhtml; do sleep 0.01; done")
        environment = dict(os.environ, DISPLAY=self.display, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        subprocess.run(["xterm", *self.options, "-e", "sh", "-c", script], cwd=folder, env=environment,
                       check=True, timeout=PATIENCE, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        dumps = [name for name in os.listdir(folder) if name.endswith(".xhtml")]
        if len(dumps) != 1:
            raise RuntimeError(f"xterm wrote {len(dumps)} screen dumps in {folder}")
        with open(os.path.join(folder, dumps[0]), encoding="utf-8") as dump:
            return self.read(dump.read())

    def read(self, xhtml):
        body = xhtml[xhtml.index("<pre>") + 5:xhtml.index("</pre>")]
        rows = [[]]
        for match in self.SPAN.finditer(body):
            classes, foreground, background, text = match.groups()
            foreground = self.colours.get(self.rgb_of(foreground))
            background = self.colours.get(self.rgb_of(background))
            blink = foreground is None or background is None
            if not blink and " bd " in f" {classes} ":
                foreground |= 8
            for character in html.unescape(text):
                if character == "\n":
                    continue
                glyph = self.looks.byte_of.get(character)
                if glyph is None:
                    rows[-1].append(None)
                elif blink:
                    rows[-1].append((glyph, None, None, True))
                else:
                    rows[-1].append((glyph, foreground, background & 7, False))
            # A row ends with its last span; the line break between rows
            # stands outside the spans.
            if body[match.end():match.end() + 1] == "\n":
                rows.append([])
        return [row for row in rows if row][:TERMINAL_ROWS]

    def close(self):
        self.server.kill()
        self.server.wait()
        super().close()


class Pyte(Renderer):
    """pyte's Screen and Stream (Debian python3-pyte). pyte 0.8 has neither
    ESC [ s nor ESC [ u, and no blink, and it fails on an erase it does not
    know (ESC [ 3 K): such pictures are not its to show (shows()), and blink
    is not compared."""
    name = "pyte"
    blink = False
    NAMES = {name: k for k, name in enumerate(["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"])}

    def __init__(self, tool, looks):
        try:
            import pyte  # noqa: F401  (Debian's python3-pyte)
        except ImportError as missing:
            raise RendererMissing("pyte is not installed (scripts/setup installs python3-pyte)") from missing
        self.tool = tool
        self.looks = looks

    def shows(self, path):
        shown = self.tool.terminal_bytes(path)
        if b"\x1b[s" in shown or b"\x1b[u" in shown:
            return False
        try:
            self.screen(shown)
        except RendererFails:
            return False
        return True

    @staticmethod
    def screen(shown):
        import pyte
        screen = pyte.Screen(COLUMNS, TERMINAL_ROWS)
        try:
            pyte.Stream(screen).feed(shown.decode("utf-8"))
        except Exception as failure:  # pyte's own faults, whatever they raise
            raise RendererFails(f"pyte fails on the stream: {failure!r}") from failure
        return screen

    def colour(self, name, default):
        if name == "default":
            return default
        bright = name.startswith("bright")
        return pc_colour(self.NAMES[name[6:] if bright else name]) | (8 if bright else 0)

    def show(self, path):
        screen = self.screen(self.tool.terminal_bytes(path))
        rows = []
        for y in range(TERMINAL_ROWS):
            row = []
            for x in range(COLUMNS):
                char = screen.buffer[y][x]
                glyph = self.looks.byte_of.get(char.data or " ")
                if glyph is None:
                    row.append(None)
                    continue
                foreground, background = self.colour(char.fg, 7), self.colour(char.bg, 0)
                if char.reverse:
                    foreground, background = background, foreground
                if char.bold:
                    foreground |= 8
                row.append((glyph, foreground, background & 7, None))
            rows.append(row)
        return rows


RENDERERS = {"model": Model, "libansilove": Ansilove, "tmux": Tmux, "xterm": Xterm, "pyte": Pyte}


def open_renderer(name, tool, looks):
    kind = RENDERERS[name]
    return kind(tool) if kind in (Model, Ansilove) else kind(tool, looks)
