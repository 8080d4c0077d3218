#!/usr/bin/env python3
"""Whole-program figures for korvanti: run time against the tick model, the
end of a run after its last tick boundary, bytes to the terminal against the
cheapest encoding, sampled peak memory, and the engine's figures from
korvanti_bench, printed as one table.

The program runs for real: each input line waits 5 ticks, the credits 36 and
55 more, so a 40-line run takes about 16 s. A missed figure is reported, never
turned into a failing exit status.
"""

import argparse
import fcntl
import json
import os
import random
import re
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ideal_bytes  # noqa: E402 - next to this file

# The program's tick, 65536 / 1193180 s, its boundaries counted from the
# monotonic clock's zero, as windows/console/linux/clock.cpp counts them.
TICK_NUMERATOR_NS = 65536 * 10**9
TICK_DENOMINATOR = 1193180
TICK = TICK_NUMERATOR_NS / TICK_DENOMINATOR / 1e9  # seconds
LINE_TICKS = 5
FIXED_TICKS = 36 + 55  # before and after the credits
ROWS, COLUMNS = 25, 80
COUNT_ROW = 6  # 0-based: the row "LINES INPUT:" counts on

TARGETS = {
    "wall_model": 0.01,  # |wall / model - 1|
    "cpu_wall": 0.005,
    "lateness_ms": 0.5,  # median
    "bytes_ideal": 1.05,  # standard run
    "count_update_bytes": 8,
    "rss_mb": 6.0,  # 5,000 x 255
    "splice_ms": 20.0,
}

LAUNCHER = None  # korvanti_run_measured
CAPTURE = None  # korvanti_write_capture.so


def tick_at(ns):
    return ns * TICK_DENOMINATOR // TICK_NUMERATOR_NS


def tick_start_ns(tick):
    return -(-tick * TICK_NUMERATOR_NS // TICK_DENOMINATOR)


def model_ticks(lines):
    # The credits beep (at most 14 tones of 3/32 tick) sounds inside the
    # 55-tick pause after it, so it adds nothing to the run.
    return LINE_TICKS * lines + FIXED_TICKS


def model_seconds(lines):
    return model_ticks(lines) * TICK


# The program counts its ticks from its first look at the clock, after the
# loader and its start-up: at most this long after the launcher's fork.
START_UP_NS = 3_000_000


def model_seconds_from(start_ns, end_ns, lines):
    """The model of a run started at start_ns: its waits end on tick
    boundaries, the last one model_ticks after the tick it started in. A run
    started just before a boundary may first see the clock after it; then its
    ticks count from the next one, whichever of the two the run's end is nearer."""
    ends = [tick_start_ns(tick_at(at) + model_ticks(lines)) for at in (start_ns, start_ns + START_UP_NS)]
    return (min(ends, key=lambda end: abs(end_ns - end)) - start_ns) / 1e9


# --- running the program ---------------------------------------------------------


class Run:
    """What one run cost, as korvanti_run_measured saw it."""

    def __init__(self, report):
        fields = report.split()
        self.status, self.maxrss_kb = int(fields[0]), int(fields[1])
        self.cpu = float(fields[2]) + float(fields[3])
        self.start_ns, self.end_ns = int(fields[4]), int(fields[5])
        self.hwm_kb, self.rss_kb, self.samples = int(fields[6]), int(fields[7]), int(fields[8])
        self.wall = (self.end_ns - self.start_ns) / 1e9
        # From the last tick boundary before the exit to the exit.
        self.lateness_ms = (self.end_ns - tick_start_ns(tick_at(self.end_ns))) / 1e6
        self.ticks = tick_at(self.end_ns) - tick_at(self.start_ns)
        self.writes = []  # the program's writes to the terminal, with a capture
        self.terminal_bytes = 0
        self.onlcr = True


def launch(argv, cwd, phase, sample_ms, preload, watch_from=None):
    report = tempfile.NamedTemporaryFile(prefix="usage-", dir=cwd, delete=False).name
    command = [LAUNCHER, "--sample-ms", str(sample_ms)]
    if watch_from is not None:
        command += ["--watch-from-ms", str(max(0, int(watch_from * 1000)))]
    if preload:
        command += ["--preload", " ".join(preload)]
    if phase is not None:
        command += ["--phase", "%.6f" % phase]
    return command + [report] + argv, report


def finish(report):
    try:
        with open(report) as f:
            return Run(f.read())
    finally:
        os.unlink(report)


def run_in_pty(argv, cwd, env=None, timeout=600, phase=None, capture=False, sample_ms=5, preload=(), watch_from=None):
    """The program in a new 80 x 25 pseudo-terminal; with capture, every write
    it made to the terminal is kept (korvanti_write_capture.so). From
    watch_from seconds on, the launcher watches for the end without sleeping."""
    preload = list(preload) + ([CAPTURE] if capture else [])
    command, report = launch(argv, cwd, phase, sample_ms, preload, watch_from)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    child_env = dict(os.environ if env is None else env)
    child_env["TERM"] = "xterm-256color"
    child_env.pop("COLORTERM", None)
    log = None
    if capture:
        log = tempfile.NamedTemporaryFile(prefix="writes-", dir=cwd, delete=False).name
        child_env["KORVANTI_WRITE_LOG"] = log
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
            os.execve(command[0], command, child_env)
        finally:
            os._exit(127)
    os.close(slave)
    # A terminal of our own answers what the program may ask (the cursor's place).
    answering = ideal_bytes.Terminal(ROWS, COLUMNS, onlcr=True)
    received, onlcr_seen = 0, set()
    killer = threading.Timer(timeout, lambda: os.killpg(pid, 9))
    killer.start()
    try:
        while True:
            select.select([master], [], [], 1.0)
            try:
                data = os.read(master, 65536)
                onlcr_seen.add(bool(termios.tcgetattr(master)[1] & termios.ONLCR))
            except OSError:
                break  # EIO: every end of the terminal's slave side is closed
            if not data:
                break
            received += len(data)
            answering.feed(data)
            if answering.replies:
                os.write(master, answering.replies)
                answering.replies = b""
    finally:
        killer.cancel()
    os.waitpid(pid, 0)
    os.close(master)
    run = finish(report)
    run.terminal_bytes = received
    # The program's own line feeds keep the column only where it turned ONLCR off.
    run.onlcr = all(onlcr_seen) if onlcr_seen else True
    if log:
        run.writes = [w[2] for w in ideal_bytes.read_write_log(log)]
        os.unlink(log)
    return run


def run_plain(argv, cwd, env=None, timeout=600, phase=None, sample_ms=5, preload=(), watch_from=None):
    """The program with standard output to a file."""
    command, report = launch(argv, cwd, phase, sample_ms, list(preload), watch_from)
    with open(os.path.join(cwd, "stdout.txt"), "wb") as out, open(os.devnull, "rb") as empty:
        child = subprocess.Popen(command, cwd=cwd, env=env, stdin=empty, stdout=out, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
        try:
            child.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(child.pid, 9)
            child.wait()
    return finish(report)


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


# --- the figures --------------------------------------------------------------------


def median(values):
    return statistics.median(values) if values else float("nan")


def pacing(program, work, runs, sizes, log):
    """Runs started at random phases of a tick: wall / model, CPU / wall, and
    the lateness of the exit after the last tick boundary."""
    rows = []
    for lines in sizes:
        path = write_input(work, lines)
        for mode in ("pty", "plain"):
            measured = []
            for k in range(runs):
                phase = random.random()
                argv = [program, path, os.path.join(work, "out-%s-%d.ans" % (mode, lines)), "/C"]
                # The run ends at the earliest a tick before its model's whole ticks.
                run = (run_in_pty if mode == "pty" else run_plain)(argv, work, phase=phase, sample_ms=50,
                                                                    watch_from=model_seconds(lines) - TICK - 0.005)
                run.model = model_seconds_from(run.start_ns, run.end_ns, lines)
                measured.append(run)
                log("  %2d lines, %-5s run %d, phase %.2f: %.4f s (model from this start %.4f s, whole ticks %.4f s), "
                    "%d ticks, %.2f ms after the boundary, status %d, cpu %.1f ms" %
                    (lines, mode, k + 1, phase, run.wall, run.model, model_seconds(lines), run.ticks, run.lateness_ms,
                     run.status, run.cpu * 1000))
            ratios = [r.wall / r.model for r in measured]
            rows.append({"lines": lines, "mode": mode, "runs": runs, "wall": median([r.wall for r in measured]),
                         "model": median([r.model for r in measured]), "ratio": median(ratios), "ratio_min": min(ratios),
                         "ratio_max": max(ratios), "cpu_wall": median([r.cpu / r.wall for r in measured]),
                         "cpu_wall_max": max(r.cpu / r.wall for r in measured),
                         "lateness_ms": [r.lateness_ms for r in measured],
                         "ticks": sorted({r.ticks for r in measured})})
    return rows


SEQUENCE = re.compile(rb"\x1b\[([?]?)([0-9;]*)([@-~])|\x1b[^\[]|[\x00-\x1f\x7f]|[^\x00-\x1f\x7f\x1b]+")


def exit_floor(floor_program, work, runs, log):
    """The end of a run of korvanti_exit_floor after its tick boundary: what
    the machine itself takes to wake a program, end it and tell its parent."""
    lateness = []
    for k in range(runs):
        run = run_plain([floor_program], work, sample_ms=50, watch_from=1.995)
        log("  exit floor, run %d: %.2f ms after the boundary" % (k + 1, run.lateness_ms))
        lateness.append(run.lateness_ms)
    return lateness


def bytes_by_kind(writes):
    """Where the program's bytes went: text, moves, colours, the cursor's
    showing and hiding, erases, modes and the rest."""
    spent = {}
    for data in writes:
        for m in SEQUENCE.finditer(data):
            piece = m.group(0)
            if m.group(3):
                final = m.group(3)
                if m.group(1) and m.group(2) == b"25":
                    kind = "cursor shown/hidden"
                elif m.group(1):
                    kind = "modes"
                else:
                    kind = {b"m": "colours", b"J": "erase", b"K": "erase"}.get(
                        final, "moves" if final in b"HfGdABCD`" else "other")
            elif piece in (b"\r", b"\n", b"\x08"):
                kind = "moves"
            elif piece[:1] == b"\x1b" or len(piece) == 1 and piece < b" ":
                kind = "other"
            else:
                kind = "text"
            spent[kind] = spent.get(kind, 0) + len(piece)
    return spent


def priced_run(run, name, log):
    priced = ideal_bytes.price_writes(run.writes, ROWS, COLUMNS, run.onlcr)
    figures = ideal_bytes.summary(priced)
    figures["terminal_bytes"] = run.terminal_bytes
    figures["spent"] = bytes_by_kind(run.writes)
    if figures["bytes"] != run.terminal_bytes:
        log("  %s: the capture holds %d bytes, the terminal received %d: some write went past it" %
            (name, figures["bytes"], run.terminal_bytes))
    # Count updates: writes that change the count's row alone, after the first.
    updates = [p for p in priced if p["rows"] == {COUNT_ROW}][1:]
    if updates:
        figures["count_updates"] = len(updates)
        figures["count_update_bytes"] = median([p["bytes"] for p in updates])
        figures["count_update_max"] = max(p["bytes"] for p in updates)
        figures["count_update_ideal"] = median([p["ideal"] for p in updates])
    log("  %s: status %d, %d writes, %d bytes, cheapest %d" % (name, run.status, figures["writes"], figures["bytes"],
                                                               figures["ideal"]))
    return figures


def terminal_bytes(program, work, long_lines, log):
    standard = write_input(work, 2, "standard.ans")
    longer = write_input(work, long_lines, "long.ans")
    # The C locale draws the frames from the terminal's line-drawing set.
    c_locale = dict(os.environ, LC_ALL="C")
    cases = {
        "standard run (2 lines, /C)": ([program, standard, os.path.join(work, "standard-out.ans"), "/C"], None),
        "standard run, C locale (2 lines, /C)":
            ([program, standard, os.path.join(work, "standard-out.ans"), "/C"], c_locale),
        "error report (missing input)": ([program, os.path.join(work, "no-such-input.ans"),
                                          os.path.join(work, "never.ans")], None),
        "%d lines, /C" % long_lines: ([program, longer, os.path.join(work, "long-out.ans"), "/C"], None),
    }
    return {name: priced_run(run_in_pty(argv, work, env=env, capture=True), name, log)
            for name, (argv, env) in cases.items()}


def memory(program, warp_lib, warp_factor, work, full, quick, log):
    rows = []
    empty = os.path.join(work, "empty.ans")
    open(empty, "wb").close()
    largest = write_full_table(work)
    warped_env = dict(os.environ, KORVANTI_TIME_WARP=str(warp_factor))

    def measure(label, path, env, mode, expected_wall):
        argv = [program, path, os.path.join(work, "mem-out.ans"), "/C"]
        timeout = max(60, expected_wall * 3)
        preload = [warp_lib] if env is warped_env else []
        run = (run_in_pty if mode == "pty" else run_plain)(argv, work, env=env, timeout=timeout, sample_ms=1,
                                                           preload=preload)
        log("  %s, %s: sampled VmHWM %.2f MB (%d samples), ru_maxrss %.2f MB, %.2f s, status %d" %
            (label, mode, run.hwm_kb / 1024, run.samples, run.maxrss_kb / 1024, run.wall, run.status))
        rows.append({"input": label, "mode": mode, "hwm_mb": run.hwm_kb / 1024 if run.samples else None,
                     "rss_mb": run.rss_kb / 1024, "maxrss_mb": run.maxrss_kb / 1024, "samples": run.samples,
                     "wall": run.wall, "status": run.status})

    warp = warp_lib and os.path.exists(warp_lib)
    if not quick:
        for mode in ("plain", "pty"):
            measure("empty input", empty, None, mode, model_seconds(0))
    if full:
        for mode in ("plain", "pty"):
            measure("5000 x 255", largest, None, mode, model_seconds(5000))
    elif warp:
        for mode in ("plain", "pty"):
            measure("empty input, clock x%d" % warp_factor, empty, warped_env, mode, model_seconds(0) / warp_factor)
            measure("5000 x 255, clock x%d" % warp_factor, largest, warped_env, mode,
                    model_seconds(5000) / warp_factor)
    else:
        rows.append({"input": "5000 x 255", "mode": "-", "hwm_mb": None,
                     "why": "needs korvanti_time_warp.so or --full-memory"})
    return rows


def engine(bench, repetitions, log):
    if not bench or not os.path.exists(bench):
        return None
    out = tempfile.NamedTemporaryFile(prefix="korvanti-bench-", suffix=".json", delete=False)
    out.close()
    try:
        run = subprocess.run([bench, "--benchmark_repetitions=%d" % repetitions, "--benchmark_out=" + out.name,
                              "--benchmark_out_format=json"] +
                             (["--benchmark_report_aggregates_only=true"] if repetitions > 1 else []),
                             check=False, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # The splices the benchmarks run report on standard error as a run
        # does, thousands of times; only the harness's own lines are shown.
        for line in run.stderr.decode(errors="replace").splitlines():
            if not line.startswith("korvanti:"):
                log("  " + line)
        with open(out.name) as f:
            data = json.load(f)
    finally:
        os.unlink(out.name)
    rows = []
    for b in data.get("benchmarks", []):
        if repetitions > 1 and b.get("aggregate_name") != "median":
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


def lines_label(lines):
    return "%d line%s" % (lines, "" if lines == 1 else "s")


def print_table(figures):
    lines = []

    def row(figure, measured, target, result):
        lines.append("%-52s %-44s %-10s %s" % (figure, measured, target, result))

    row("figure", "measured", "target", "")
    row("-" * 52, "-" * 44, "-" * 10, "-" * 12)
    pacing_rows = figures.get("pacing") or []
    for p in pacing_rows:
        row("%s, %s: wall / model" % (lines_label(p["lines"]), p["mode"]),
            "%.4f (%.4f-%.4f; %.3f s / %.3f s)" % (p["ratio"], p["ratio_min"], p["ratio_max"], p["wall"], p["model"]),
            "1 +- 1 %", verdict(max(abs(p["ratio_min"] - 1), abs(p["ratio_max"] - 1)), TARGETS["wall_model"]))
    for p in pacing_rows:
        row("%s, %s: CPU / wall" % (lines_label(p["lines"]), p["mode"]),
            "%.3f %% (max %.3f %%)" % (p["cpu_wall"] * 100, p["cpu_wall_max"] * 100), "<= 0.5 %",
            verdict(p["cpu_wall"], TARGETS["cpu_wall"]))
    lateness = [x for p in pacing_rows for x in p["lateness_ms"]]
    if lateness:
        row("end of run after the last tick boundary", "median %.3f ms, max %.3f ms (%d runs)" %
            (median(lateness), max(lateness), len(lateness)), "<= 0.5 ms", verdict(median(lateness),
                                                                                 TARGETS["lateness_ms"]))
    floor = figures.get("exit_floor")
    if floor:
        row("the same, a program that only waits and exits", "median %.3f ms, max %.3f ms (%d runs)" %
            (median(floor), max(floor), len(floor)), "", "the floor")
    for name, b in (figures.get("bytes") or {}).items():
        standard = name.startswith("standard")
        row(name + ": bytes / cheapest", "%d / %d = %.3f" % (b["bytes"], b["ideal"], b["ratio"]),
            "<= 1.05 x" if standard else "", verdict(b["ratio"], TARGETS["bytes_ideal"]) if standard else "")
        if "count_update_bytes" in b:
            row("one count update (%s, %d updates)" % (name, b["count_updates"]),
                "median %g bytes (max %d), cheapest %g" % (b["count_update_bytes"], b["count_update_max"],
                                                           b["count_update_ideal"]),
                "<= 8 bytes", verdict(b["count_update_bytes"], TARGETS["count_update_bytes"]))
    for m in figures.get("memory") or []:
        largest = m["input"].startswith("5000")
        if m.get("hwm_mb") is None:
            row("peak RSS (sampled), %s, %s" % (m["input"], m["mode"]), m.get("why", "no sample"),
                "<= 6 MB" if largest else "", "not measured")
            continue
        row("peak RSS (sampled), %s, %s" % (m["input"], m["mode"]),
            "%.2f MB (ru_maxrss %.2f MB)" % (m["hwm_mb"], m["maxrss_mb"]), "<= 6 MB" if largest else "",
            verdict(m["hwm_mb"], TARGETS["rss_mb"]) if largest else "")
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
    if "engine" in figures and figures["engine"] is None:
        row("engine benchmarks (korvanti_bench)", "not built", "", "not measured")
    print("\n".join(lines))
    for name, b in (figures.get("bytes") or {}).items():
        spent = ", ".join("%s %d" % (k, v) for k, v in sorted(b["spent"].items(), key=lambda kv: -kv[1]))
        print("\n%s: %d writes; the program's bytes by kind: %s" % (name, b["writes"], spent))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--bench")
    parser.add_argument("--warp-lib")
    parser.add_argument("--exit-floor", help="korvanti_exit_floor, for the machine's own end of a run")
    parser.add_argument("--launcher", required=True, help="korvanti_run_measured")
    parser.add_argument("--capture", help="korvanti_write_capture.so, for the byte figures")
    parser.add_argument("--warp-factor", type=int, default=500)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--sizes", default="1,10,40")
    parser.add_argument("--quick", action="store_true",
                        help="fewer and shorter runs: 1 and 10 lines twice, 10 lines for the bytes, one engine pass")
    parser.add_argument("--full-memory", action="store_true",
                        help="the largest input at the real pace (about 23 minutes) instead of a faster clock")
    parser.add_argument("--skip", default="", help="comma-separated: pacing,bytes,memory,engine")
    parser.add_argument("--json", help="also write every figure here")
    args = parser.parse_args()
    skip = set(filter(None, args.skip.split(",")))
    if args.quick:
        args.runs, args.sizes = min(args.runs, 2), "1,10"
    # The runs start in a scratch directory: every path must hold from there.
    for name in ("program", "bench", "warp_lib", "launcher", "capture", "exit_floor"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    global LAUNCHER, CAPTURE
    LAUNCHER, CAPTURE = args.launcher, args.capture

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

    if not (os.access(args.program, os.X_OK) and os.access(args.launcher, os.X_OK)):
        log("korvanti or korvanti_run_measured is not built: whole-program figures not measured")
        skip.update({"pacing", "bytes", "memory"})
    if not (args.capture and os.path.exists(args.capture)):
        log("korvanti_write_capture.so is not built: byte figures not measured")
        skip.add("bytes")
    sizes = [int(n) for n in args.sizes.split(",")]
    with tempfile.TemporaryDirectory(prefix="korvanti-runs-") as work:
        section("pacing", "run time against the tick model (%d runs each, random phases)" % args.runs,
                lambda: pacing(args.program, work, args.runs, sizes, log))
        if "pacing" not in skip and args.exit_floor and os.access(args.exit_floor, os.X_OK):
            section("exit_floor", "a program that only waits for a tick boundary and exits (%d runs)" % (
                args.runs * len(sizes)), lambda: exit_floor(args.exit_floor, work, args.runs * len(sizes), log))
        section("bytes", "bytes to the terminal, write by write",
                lambda: terminal_bytes(args.program, work, 10 if args.quick else 40, log))
        section("memory", "peak memory, sampled",
                lambda: memory(args.program, args.warp_lib, args.warp_factor, work, args.full_memory, args.quick,
                               log))
    section("engine", "engine benchmarks with the virtual clock",
            lambda: engine(args.bench, 1 if args.quick else 5, log))
    print_table(figures)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=1, default=lambda o: sorted(o) if isinstance(o, set) else str(o))
    return 0


if __name__ == "__main__":
    sys.exit(main())
