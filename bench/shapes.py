#!/usr/bin/env python3
"""Peak memory and --fast time of korvanti on input shapes up to the 5,000-line limit.

For each shape: the peak RSS of a --fast splice, a --fast --fit splice and
--view, as GNU time reports it (the kernel's ru_maxrss: the VmHWM the process
ended with; taken from a small launcher, since a child forked from this
script would count the script's own memory before its exec); and the wall time of the --fast splice against
`tr -d '\\r\\n'` writing the same file followed by an fsync of it, the two run
in turn, the median of each and the median of the ratios pair by pair.

  bench/shapes.py --program build/korvanti [--runs 7] [--json FILE]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
TIME = "/usr/bin/time"  # GNU time
RSS_TARGET_MIB = 6
FAST_TARGET_RATIO = 2


def art_line(number, length):
    """A line of art: a colour, then blocks, shades and letters."""
    line = "\x1b[1;3%dm" % (number % 8)
    glyphs = "\xdb\xb1abcdefgh"
    k = 0
    while len(line) < length:
        line += glyphs[k % len(glyphs)]
        k += 1
    return line[:length]


SHAPES = {
    "empty": lambda: "",
    "8 lines": lambda: "".join(art_line(k, 60) + "\r\n" for k in range(8)),
    "5000 x 255": lambda: "".join(art_line(k, 255) for k in range(5000)),
    "5000 x 254 + CR LF": lambda: "".join(art_line(k, 254) + "\r\n" for k in range(5000)),
    "5000 short rows": lambda: "".join(art_line(k, 20) + "\r\n" for k in range(5000)),
    "LF-heavy (5000 x 120 X LF)": lambda: "".join("X\n" * 120 + "\r\n" for _ in range(5000)),
    "far move (17 bytes)": lambda: "\x1b[65535;1HX\r\nY\r\n",
    "5000 far moves up": lambda: "".join("\x1b[%d;1HX\r\n" % (65535 - k) for k in range(5000)),
}

MODES = {
    "splice": lambda program, src, out: [program, "--fast", src, out],
    "--fit": lambda program, src, out: [program, "--fast", "--fit", src, out],
    "--view": lambda program, src, out: [program, "--view", src],
}


def wall(argv):
    """Wall seconds of one run."""
    start = time.perf_counter()
    subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_rss(argv, work):
    """The peak RSS in bytes of one run."""
    report = os.path.join(work, "time.txt")
    subprocess.run([TIME, "-f", "%M", "-o", report] + argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(report) as f:
        return int(f.read().split()[-1]) * 1024


def tr_and_fsync(src, out):
    """tr -d '\\r\\n' into the file, then the file made durable, as the splice makes its output."""
    start = time.perf_counter()
    with open(src, "rb") as given, open(out, "wb") as written:
        subprocess.run(["tr", "-d", "\\r\\n"], stdin=given, stdout=written, check=True)
        os.fsync(written.fileno())
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--json")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(TIME, os.X_OK):
        print("%s (GNU time, Debian package time) is needed for the memory figures" % TIME, file=sys.stderr)
        return 1
    figures = []
    # On the disk, not in /dev/shm: the fsync is part of what is timed.
    with tempfile.TemporaryDirectory(prefix="korvanti-shapes-", dir=os.environ.get("TMPDIR", "/tmp")) as work:
        out = os.path.join(work, "out.ans")
        for shape, make in SHAPES.items():
            src = os.path.join(work, "in.ans")
            with open(src, "wb") as f:
                f.write(make().encode("latin-1"))
            row = {"shape": shape, "bytes": os.path.getsize(src)}
            for mode, argv in MODES.items():
                row[mode] = max(peak_rss(argv(program, src, out), work) for _ in range(3)) / MIB
            ours, theirs, ratios = [], [], []
            wall(MODES["splice"](program, src, out))  # warm-up
            for _ in range(args.runs):
                a = wall(MODES["splice"](program, src, out))
                b = tr_and_fsync(src, out)
                ours.append(a)
                theirs.append(b)
                ratios.append(a / b)
            row.update(fast_ms=statistics.median(ours) * 1000, tr_ms=statistics.median(theirs) * 1000,
                       ratio=statistics.median(ratios))
            figures.append(row)
            print("  %s done" % shape, file=sys.stderr, flush=True)
    print("%-28s %10s %9s %9s %9s %10s %12s %8s" % ("shape", "bytes", "splice", "--fit", "--view", "--fast",
                                                 "tr + fsync", "ratio"))
    for r in figures:
        worst = max(r["splice"], r["--fit"], r["--view"])
        print("%-28s %10d %7.2f M %7.2f M %7.2f M %7.1f ms %9.1f ms %7.2f x  %s %s" % (
            r["shape"], r["bytes"], r["splice"], r["--fit"], r["--view"], r["fast_ms"], r["tr_ms"], r["ratio"],
            "rss met" if worst <= RSS_TARGET_MIB else "rss MISSED",
            "fast met" if r["ratio"] <= FAST_TARGET_RATIO else "fast MISSED"))
    print("peak RSS in MiB (ru_maxrss, the largest of 3 runs); targets <= %d MiB, --fast <= %d x tr + fsync" %
          (RSS_TARGET_MIB, FAST_TARGET_RATIO))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
