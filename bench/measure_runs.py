#!/usr/bin/env python3
"""Whole-program figures for korvanti: run time against the tick model, bytes
to the terminal against the ideal diff, peak memory, and the engine's figures
from korvanti_bench, printed as one table.

The program runs for real: each input line waits 5 ticks, the credits 36 and
55 more, so a 40-line run takes about 16 s. A missed figure is reported, never
turned into a failing exit status.
"""

import argparse
import fcntl
import json
import os
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

TICK = 65536 / 1193180  # seconds
LINE_TICKS = 5
FIXED_TICKS = 36 + 55  # before and after the credits
ERROR_REPORT_TICKS = 36
BEEP_TONES_MAX = 14
TONE_UNITS = 3  # of 1/32 tick
ROWS, COLUMNS = 25, 80
QUIET = 0.02  # a pause in the output this long ends a send

TARGETS = {
    "wall_model": 1.01,
    "cpu_wall": 0.01,
    "bytes_ideal": 1.5,
    "rss_mb": 8.0,
    "splice_ms": 20.0,
}


# --- a small terminal: enough ECMA-48 to follow what the program draws --------


class Terminal:
    """Cells of (glyph, rendition); records a snapshot at the end of every send."""

    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows, self.columns = rows, columns
        self.rendition = (None, None, frozenset())
        self.cells = [[(" ", self.rendition) for _ in range(columns)] for _ in range(rows)]
        self.row = self.column = 0
        self.autowrap = True
        self.wrap_pending = False
        self.state = "ground"
        self.sequence = b""
        self.utf8 = b""
        self.bytes_seen = 0
        self.replies = b""
        self.snapshots = []  # (kind, bytes_seen, cells)
        self.sent_since_snapshot = False
        # Where the program's bytes went.
        self.spent = {"text": 0, "cursor moves": 0, "colours": 0, "cursor shown/hidden": 0, "clear": 0,
                      "modes and other": 0, "line ends": 0}

    def snapshot(self, kind):
        self.snapshots.append((kind, self.bytes_seen, tuple(tuple(r) for r in self.cells)))
        self.sent_since_snapshot = False

    def quiet(self):
        if self.sent_since_snapshot:
            self.snapshot("quiet")

    def feed(self, data):
        for byte in data:
            self.bytes_seen += 1
            self.sent_since_snapshot = True
            self.step(byte)

    def step(self, b):
        if self.state == "ground":
            if b == 0x1B:
                self.state, self.sequence = "escape", b""
                self.utf8 = b""
            elif b < 0x20 or b == 0x7F:
                self.control(b)
            else:
                self.utf8 += bytes([b])
                try:
                    text = self.utf8.decode("utf-8")
                except UnicodeDecodeError:
                    if len(self.utf8) >= 4:
                        self.utf8 = b""
                        self.put("\ufffd", 4)
                    return
                self.put(text, len(self.utf8))
                self.utf8 = b""
        elif self.state == "escape":
            self.sequence += bytes([b])
            if b == ord("["):
                self.state = "csi"
            elif b == ord("]"):
                self.state = "osc"
            elif 0x20 <= b <= 0x2F:
                pass  # an intermediate byte; the final one follows
            else:
                self.state = "ground"
                self.spent["modes and other"] += len(self.sequence) + 1
                if b == ord("c"):
                    self.rendition = (None, None, frozenset())
                    for r in range(self.rows):
                        self.erase(r, 0, self.columns)
        elif self.state == "csi":
            self.sequence += bytes([b])
            if 0x40 <= b <= 0x7E:
                self.state = "ground"
                self.csi(self.sequence[1:-1].decode("latin-1"), chr(b), len(self.sequence) + 1)
        elif self.state == "osc":
            self.sequence += bytes([b])
            if b == 0x07 or self.sequence.endswith(b"\x1b\\"):
                self.state = "ground"
                self.spent["modes and other"] += len(self.sequence) + 1

    def control(self, b):
        if b == 0x0D:
            self.column, self.wrap_pending = 0, False
            self.spent["line ends"] += 1
        elif b == 0x0A:
            self.line_feed()
            self.spent["line ends"] += 1
        elif b == 0x08:
            self.column, self.wrap_pending = max(0, self.column - 1), False
            self.spent["cursor moves"] += 1
        else:
            self.spent["modes and other"] += 1

    def line_feed(self):
        self.wrap_pending = False
        if self.row == self.rows - 1:
            self.cells.pop(0)
            self.cells.append([(" ", self.rendition) for _ in range(self.columns)])
        else:
            self.row += 1

    def put(self, glyph, length):
        self.spent["text"] += length
        if self.wrap_pending:
            self.column = 0
            self.line_feed()
        self.cells[self.row][self.column] = (glyph, self.rendition)
        if self.column == self.columns - 1:
            self.wrap_pending = self.autowrap
        else:
            self.column += 1

    def erase(self, row, first, last):
        for c in range(first, last):
            self.cells[row][c] = (" ", self.rendition)

    def csi(self, params, final, length):
        private = params.startswith("?")
        numbers = [int(p) if p.isdigit() else None for p in params.lstrip("?").split(";")] if params else []

        def arg(i, default):
            return numbers[i] if i < len(numbers) and numbers[i] is not None else default

        if final in "HfGdABCD":
            self.spent["cursor moves"] += length
            self.wrap_pending = False
            if final in "Hf":
                self.row, self.column = arg(0, 1) - 1, arg(1, 1) - 1
            elif final == "G":
                self.column = arg(0, 1) - 1
            elif final == "d":
                self.row = arg(0, 1) - 1
            elif final == "A":
                self.row -= arg(0, 1)
            elif final == "B":
                self.row += arg(0, 1)
            elif final == "C":
                self.column += arg(0, 1)
            elif final == "D":
                self.column -= arg(0, 1)
            self.row = min(max(self.row, 0), self.rows - 1)
            self.column = min(max(self.column, 0), self.columns - 1)
        elif final == "m":
            self.spent["colours"] += length
            self.sgr(numbers or [0])
        elif final == "J":
            self.spent["clear"] += length
            mode = arg(0, 0)
            if mode in (2, 3):
                for r in range(self.rows):
                    self.erase(r, 0, self.columns)
                self.snapshot("clear")
            elif mode == 0:
                self.erase(self.row, self.column, self.columns)
                for r in range(self.row + 1, self.rows):
                    self.erase(r, 0, self.columns)
            elif mode == 1:
                for r in range(self.row):
                    self.erase(r, 0, self.columns)
                self.erase(self.row, 0, self.column + 1)
        elif final == "K":
            self.spent["clear"] += length
            mode = arg(0, 0)
            first, last = {0: (self.column, self.columns), 1: (0, self.column + 1)}.get(mode, (0, self.columns))
            self.erase(self.row, first, last)
        elif final == "n" and arg(0, 0) == 6:
            self.spent["modes and other"] += length
            self.replies += b"\x1b[%d;%dR" % (self.row + 1, self.column + 1)
        elif private and final in "hl":
            if arg(0, 0) == 25:
                self.spent["cursor shown/hidden"] += length
                if final == "h":
                    self.snapshot("frame")
            else:
                self.spent["modes and other"] += length
                if arg(0, 0) == 7:
                    self.autowrap = final == "h"
        else:
            self.spent["modes and other"] += length

    def sgr(self, numbers):
        fg, bg, flags = self.rendition
        flags = set(flags)
        i = 0
        while i < len(numbers):
            n = numbers[i] if numbers[i] is not None else 0
            if n == 0:
                fg, bg, flags = None, None, set()
            elif n in (38, 48) and i + 1 < len(numbers):
                if numbers[i + 1] == 5:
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
            elif n in (1, 2, 3, 4, 5, 7, 8, 9):
                flags.add(n)
            elif n in (21, 22, 23, 24, 25, 27, 28, 29):
                flags.discard({22: 1, 23: 3, 24: 4, 25: 5, 27: 7, 28: 8, 29: 9}.get(n, 1))
                if n == 22:
                    flags.discard(2)
            i += 1
        self.rendition = (fg, bg, frozenset(flags))


def cursor_move_length(row, column):
    """Bytes of one absolute cursor move, CSI row ; column H (1-based)."""
    return len("\x1b[%d;%dH" % (row, column))


def ideal_diff(before, after):
    """The ideal bytes of one send: each changed cell as its UTF-8 length, plus
    one cursor move per run of changed cells in a row. Returns (bytes, cells, runs)."""
    total = cells = runs = 0
    for r in range(len(after)):
        in_run = False
        for c in range(len(after[r])):
            if before[r][c] != after[r][c]:
                cells += 1
                total += len(after[r][c][0].encode("utf-8"))
                if not in_run:
                    runs += 1
                    total += cursor_move_length(r + 1, c + 1)
                in_run = True
            else:
                in_run = False
    return total, cells, runs


def changed_rows(before, after):
    return {r for r in range(len(after)) if before[r] != after[r]}


# --- running the program ---------------------------------------------------------


def run_in_pty(argv, cwd, env=None, timeout=600):
    """The program in a new 80 x 25 pseudo-terminal. Returns wall seconds, the
    program's Usage, its status and the Terminal that followed its output."""
    argv, report = measured(argv, cwd)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    child_env = dict(os.environ if env is None else env)
    child_env["TERM"] = "xterm-256color"
    child_env.pop("COLORTERM", None)
    terminal = Terminal()
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.close(master)
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            if slave > 2:
                os.close(slave)
            os.chdir(cwd)
            os.execve(argv[0], argv, child_env)
        finally:
            os._exit(127)
    os.close(slave)
    deadline = start + timeout
    while True:
        ready, _, _ = select.select([master], [], [], QUIET)
        if not ready:
            terminal.quiet()
            if time.monotonic() > deadline:
                os.killpg(pid, 9)  # the launcher and the program: the child made the group
            continue
        try:
            data = os.read(master, 65536)
        except OSError:
            break  # EIO: every end of the terminal's slave side is closed
        if not data:
            break
        terminal.feed(data)
        if terminal.replies:
            os.write(master, terminal.replies)
            terminal.replies = b""
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    terminal.quiet()
    os.close(master)
    usage, code = program_usage(report, usage, os.waitstatus_to_exitcode(status))
    return wall, usage, code, terminal


def run_plain(argv, cwd, env=None, timeout=600):
    """The program with standard output to a file. Returns wall seconds, the
    program's Usage, the status and the bytes written."""
    argv, report = measured(argv, cwd)
    out_path = os.path.join(cwd, "stdout.txt")
    with open(out_path, "wb") as out, open(os.devnull, "rb") as empty:
        start = time.monotonic()
        child = subprocess.Popen(argv, cwd=cwd, env=env, stdin=empty, stdout=out, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
        watchdog = threading.Timer(timeout, lambda: os.killpg(child.pid, 9))
        watchdog.start()
        try:
            _, status, usage = os.wait4(child.pid, 0)
        finally:
            watchdog.cancel()
        wall = time.monotonic() - start
        child.returncode = os.waitstatus_to_exitcode(status)
    with open(out_path, "rb") as f:
        written = f.read()
    usage, code = program_usage(report, usage, child.returncode)
    return wall, usage, code, written


LAUNCHER = None  # korvanti_run_measured, when built


class Usage:
    def __init__(self, maxrss_kb, user, system):
        self.ru_maxrss, self.ru_utime, self.ru_stime = maxrss_kb, user, system


def measured(argv, cwd):
    """The command line through the launcher, and the file its report goes to.
    Without the launcher the peak memory includes the driver's own image."""
    if not LAUNCHER:
        return argv, None
    report = tempfile.NamedTemporaryFile(prefix="usage-", dir=cwd, delete=False).name
    return [LAUNCHER, report] + argv, report


def program_usage(report, usage, status):
    if report is None:
        return Usage(usage.ru_maxrss, usage.ru_utime, usage.ru_stime), status
    try:
        with open(report) as f:
            code, maxrss, user, system = f.read().split()
        return Usage(int(maxrss), float(user), float(system)), int(code)
    except (OSError, ValueError):
        return Usage(float("nan"), float("nan"), float("nan")), status
    finally:
        os.unlink(report)


def cpu_seconds(usage):
    return usage.ru_utime + usage.ru_stime


def write_input(directory, lines, name=None):
    """An ANSI picture of this many short CR LF ended lines."""
    path = os.path.join(directory, name or "in-%d.ans" % lines)
    with open(path, "wb") as f:
        for k in range(lines):
            f.write(b"\x1b[1;3%dm%s\r\n" % (k % 8, (b"KORVANTI %04d " % k) * 4))
    return path


def write_full_table(directory):
    """5,000 lines of 255 bytes: a line ends at its 255th byte, so none needs a line end."""
    path = os.path.join(directory, "full-table.ans")
    with open(path, "wb") as f:
        for k in range(5000):
            line = (b"\x1b[1;3%dm" % (k % 8)) + bytes(65 + (i + k) % 26 for i in range(255))
            f.write(line[:255])
    return path


def model_seconds(lines):
    # The beep (at most 14 tones of 3/32 tick) sounds inside the 55-tick pause
    # after it, so the last tone ends before the run does and adds nothing.
    beep_ticks = BEEP_TONES_MAX * TONE_UNITS / 32
    return ((LINE_TICKS * lines + FIXED_TICKS) + max(0.0, beep_ticks - 55)) * TICK


# --- the figures --------------------------------------------------------------------


def median(values):
    return statistics.median(values) if values else float("nan")


def pacing(program, work, runs, sizes, log):
    rows = []
    for lines in sizes:
        path = write_input(work, lines)
        for mode in ("pty", "plain"):
            ratios, loads, walls = [], [], []
            for k in range(runs):
                out = os.path.join(work, "out-%s-%d.ans" % (mode, lines))
                argv = [program, path, out, "/C"]
                if mode == "pty":
                    wall, usage, status, _ = run_in_pty(argv, work)
                else:
                    wall, usage, status, _ = run_plain(argv, work)
                walls.append(wall)
                ratios.append(wall / model_seconds(lines))
                loads.append(cpu_seconds(usage) / wall)
                log("  %2d lines, %-5s run %d: %.3f s (model %.3f s), status %d, cpu %.1f ms" %
                    (lines, mode, k + 1, wall, model_seconds(lines), status, cpu_seconds(usage) * 1000))
            rows.append({"lines": lines, "mode": mode, "wall": median(walls), "model": model_seconds(lines),
                         "ratio": median(ratios), "ratio_min": min(ratios), "ratio_max": max(ratios),
                         "cpu_wall": median(loads), "cpu_wall_max": max(loads)})
    return rows


def send_figures(terminal):
    """Program bytes and ideal bytes from the clear on, send by send."""
    snaps = terminal.snapshots
    first = next((i for i, s in enumerate(snaps) if s[0] == "clear"), None)
    if first is None:
        return None
    sends = []
    for i in range(first + 1, len(snaps)):
        ideal, cells, runs = ideal_diff(snaps[i - 1][2], snaps[i][2])
        sends.append({"bytes": snaps[i][1] - snaps[i - 1][1], "ideal": ideal, "cells": cells, "runs": runs,
                      "rows": changed_rows(snaps[i - 1][2], snaps[i][2])})
    clear_ideal = len("\x1b[2J")
    ideal_total = clear_ideal + sum(s["ideal"] for s in sends)
    # Count updates: sends that change row 7 only, after the first count.
    count_sends = [s for s in sends if s["rows"] == {6}]
    updates = count_sends[1:]
    return {
        "total": terminal.bytes_seen,
        "ideal": ideal_total,
        "ratio": terminal.bytes_seen / ideal_total if ideal_total else float("nan"),
        "sends": len([s for s in sends if s["cells"]]),
        "spent": dict(terminal.spent),
        "count_update_bytes": median([s["bytes"] for s in updates]) if updates else None,
        "count_update_ideal": median([s["ideal"] for s in updates]) if updates else None,
        "count_updates": len(updates),
    }


def terminal_bytes(program, work, log):
    results = {}
    standard = write_input(work, 2, "standard.ans")
    cases = {
        "standard run (2 lines, /C)": [program, standard, os.path.join(work, "standard-out.ans"), "/C"],
        "error report (missing input)": [program, os.path.join(work, "no-such-input.ans"),
                                         os.path.join(work, "never.ans")],
    }
    for name, argv in cases.items():
        wall, _, status, terminal = run_in_pty(argv, work)
        figures = send_figures(terminal)
        log("  %s: %.2f s, status %d, %d bytes" % (name, wall, status, terminal.bytes_seen))
        results[name] = figures
    # The pace of the count: a run long enough to have many updates.
    path = write_input(work, 12, "count.ans")
    _, _, _, terminal = run_in_pty([program, path, os.path.join(work, "count-out.ans")], work)
    results["count updates (12 lines)"] = send_figures(terminal)
    return results


def memory(program, warp_lib, warp_factor, work, full, log):
    rows = []
    empty = os.path.join(work, "empty.ans")
    open(empty, "wb").close()
    largest = write_full_table(work)
    warped_env = dict(os.environ, LD_PRELOAD=warp_lib or "", KORVANTI_TIME_WARP=str(warp_factor))

    def measure(label, path, env, mode, expected_wall):
        out = os.path.join(work, "mem-out.ans")
        argv = [program, path, out, "/C"]
        timeout = max(60, expected_wall * 3)
        if mode == "pty":
            wall, usage, status, _ = run_in_pty(argv, work, env=env, timeout=timeout)
        else:
            wall, usage, status, _ = run_plain(argv, work, env=env, timeout=timeout)
        # Without the launcher ru_maxrss would hold the driver's own peak.
        rss_mb = usage.ru_maxrss / 1024 if LAUNCHER else None
        log("  %s, %s: peak %s MB, %.2f s, status %d" % (label, mode, "%.2f" % rss_mb if rss_mb else "?", wall, status))
        rows.append({"input": label, "mode": mode, "rss_mb": rss_mb, "wall": wall, "status": status})

    for mode in ("plain", "pty"):
        measure("empty input", empty, None, mode, model_seconds(0))
    if full:
        for mode in ("plain", "pty"):
            measure("5000 x 255", largest, None, mode, model_seconds(5000))
    elif warp_lib and os.path.exists(warp_lib):
        for mode in ("plain", "pty"):
            measure("empty input, clock x%d" % warp_factor, empty, warped_env, mode, model_seconds(0) / warp_factor)
            measure("5000 x 255, clock x%d" % warp_factor, largest, warped_env, mode,
                    model_seconds(5000) / warp_factor)
    else:
        rows.append({"input": "5000 x 255", "mode": "-", "rss_mb": None, "wall": None, "status": None,
                     "why": "needs korvanti_time_warp.so or --full-memory"})
    return rows


def engine(bench, log):
    if not bench or not os.path.exists(bench):
        return None
    out = tempfile.NamedTemporaryFile(prefix="korvanti-bench-", suffix=".json", delete=False)
    out.close()
    try:
        subprocess.run([bench, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                        "--benchmark_out=" + out.name, "--benchmark_out_format=json"],
                       check=False, stdout=subprocess.DEVNULL)
        with open(out.name) as f:
            data = json.load(f)
    finally:
        os.unlink(out.name)
    rows = []
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        counters = {k: v for k, v in b.items()
                    if k in ("bytes_per_send", "presents", "tones", "peak_heap_MB", "virtual_ticks")}
        rows.append({"name": b["run_name"], "real": b["real_time"], "cpu": b["cpu_time"], "unit": b["time_unit"],
                     "counters": counters, "error": b.get("error_message")})
    log("  %d benchmarks" % len(rows))
    return rows


# --- the table -----------------------------------------------------------------------


def verdict(value, target):
    if value is None or value != value:
        return "not measured"
    return "met" if value <= target else "MISSED"


def print_table(figures):
    lines = []

    def row(figure, measured, target, result):
        lines.append("%-46s %-40s %-9s %s" % (figure, measured, target, result))

    row("figure", "measured (median of the runs)", "target", "")
    row("-" * 46, "-" * 40, "-" * 9, "-" * 12)
    for p in figures.get("pacing") or []:
        label = "%d lines, %s: wall / model" % (p["lines"], p["mode"])
        row(label, "%.4f (%.3f-%.3f; %.2f s / %.2f s)" % (p["ratio"], p["ratio_min"], p["ratio_max"], p["wall"],
                                                            p["model"]),
            "<= 1.01", verdict(p["ratio"], TARGETS["wall_model"]))
        row("%d lines, %s: CPU / wall" % (p["lines"], p["mode"]),
            "%.3f %% (max %.3f %%)" % (p["cpu_wall"] * 100, p["cpu_wall_max"] * 100), "<= 1 %",
            verdict(p["cpu_wall"], TARGETS["cpu_wall"]))
    for name, b in (figures.get("bytes") or {}).items():
        if b is None:
            row(name + ": bytes", "no clear seen", "", "not measured")
            continue
        if name.startswith("count updates"):
            if b["count_update_bytes"] is not None:
                row("bytes per count update (%d updates)" % b["count_updates"],
                    "%d / %d = %.2f" % (b["count_update_bytes"], b["count_update_ideal"],
                                        b["count_update_bytes"] / b["count_update_ideal"]), "", "")
            continue
        target = "<= 1.5 x" if name.startswith("standard") else ""
        result = verdict(b["ratio"], TARGETS["bytes_ideal"]) if target else ""
        row(name + ": bytes / ideal", "%d / %d = %.2f" % (b["total"], b["ideal"], b["ratio"]), target, result)
    for m in figures.get("memory") or []:
        target = "<= 8 MB"
        measured = "%.2f MB" % m["rss_mb"] if m["rss_mb"] is not None else m.get("why", "needs korvanti_run_measured")
        row("peak RSS, %s, %s" % (m["input"], m["mode"]), measured, target, verdict(m["rss_mb"], TARGETS["rss_mb"]))
    for e in figures.get("engine") or []:
        measured = "%.3f %s" % (e["real"], e["unit"])
        if e.get("error"):
            measured = "error: " + e["error"]
        target, result = "", ""
        if e["name"].startswith("BM_SpliceLargest/fullTable/"):
            target = "<= 20 ms"
            result = verdict(e["real"] if e["unit"] == "ms" else None, TARGETS["splice_ms"])
        extra = " ".join("%s=%g" % (k, v) for k, v in e["counters"].items())
        row(e["name"].replace("/real_time", ""), measured, target, result + ("  " + extra if extra else ""))
    if figures.get("engine") is None:
        row("engine benchmarks (korvanti_bench)", "not built or not run", "", "not measured")
    print("\n".join(lines))

    for name, b in (figures.get("bytes") or {}).items():
        if b and not name.startswith("count"):
            spent = ", ".join("%s %d" % (k, v) for k, v in b["spent"].items() if v)
            print("\n%s: %d sends with changed cells; bytes by kind: %s" % (name, b["sends"], spent))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--bench")
    parser.add_argument("--warp-lib")
    parser.add_argument("--launcher", help="korvanti_run_measured, for a clean peak memory")
    parser.add_argument("--warp-factor", type=int, default=500)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--sizes", default="10,40")
    parser.add_argument("--full-memory", action="store_true",
                        help="the largest input at the real pace (about 23 minutes) instead of a faster clock")
    parser.add_argument("--skip", default="", help="comma-separated: pacing,bytes,memory,engine")
    parser.add_argument("--json", help="also write every figure here")
    args = parser.parse_args()
    skip = set(filter(None, args.skip.split(",")))
    # The runs start in a scratch directory: every path must hold from there.
    for name in ("program", "bench", "warp_lib", "launcher"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    global LAUNCHER
    LAUNCHER = args.launcher if args.launcher and os.access(args.launcher, os.X_OK) else None

    def log(text):
        print(text, file=sys.stderr, flush=True)

    figures = {}

    # One part that breaks leaves the others' figures in the table.
    def section(name, title, measure):
        if name in skip:
            return
        log(title)
        try:
            figures[name] = measure()
        except Exception as error:  # noqa: BLE001 - reported, and the table still prints
            log("  %s: not measured (%s: %s)" % (name, type(error).__name__, error))

    program_ok = os.access(args.program, os.X_OK)
    if not program_ok:
        log("korvanti is not built at %s: whole-program figures not measured" % args.program)
        skip.update({"pacing", "bytes", "memory"})
    sizes = [int(n) for n in args.sizes.split(",")]
    with tempfile.TemporaryDirectory(prefix="korvanti-runs-") as work:
        section("pacing", "run time against the tick model (%d runs each)" % args.runs,
                lambda: pacing(args.program, work, args.runs, sizes, log))
        section("bytes", "bytes to the terminal", lambda: terminal_bytes(args.program, work, log))
        section("memory", "peak memory",
                lambda: memory(args.program, args.warp_lib, args.warp_factor, work, args.full_memory, log))
    section("engine", "engine benchmarks with the virtual clock", lambda: engine(args.bench, log))
    print_table(figures)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=1, default=lambda o: sorted(o) if isinstance(o, set) else str(o))
    return 0


if __name__ == "__main__":
    sys.exit(main())
