"""Generated pictures in the real renderers.

  property_test.py fit TOOL KORVANTI RENDERER FIRST COUNT
      korvanti --fit of each picture shows in RENDERER as the model draws
      the picture itself.
  property_test.py explain TOOL KORVANTI RENDERER SEED
      where and how the fitted output of one picture shows otherwise.
  property_test.py warnings TOOL KORVANTI FIRST COUNT
      a splice and a fit warn exactly when their output shows, in some
      renderer, other than the model draws the picture.

Each prints its fail rate; a failure names the pictures (picture_tool
pictures DIR SEED 1 makes one again) and the first cells that differ.
Exit status 1 when any picture fails, 2 on bad usage; a renderer that is not
installed fails the run too, it is never skipped.
"""

import collections
import os
import re
import subprocess
import sys
import tempfile

import renderers

SHOWN_FAILURES = 5


def warning_kinds(report):
    """The kinds of warning in what a run wrote to standard error: each line
    under a warning without its numbers (or the warning's own line when it
    has none under it), leaving out the count of the rest and the remedy.
    Notes are not warnings."""
    kinds, under_warning, lines = set(), False, []
    for line in report.splitlines() + ["korvanti: note: end"]:
        text = line.split("korvanti:", 1)[-1]
        if text.strip().startswith(("warning:", "note:")):
            if under_warning:
                kinds |= set(lines) or {re.sub(r"\d+(-\d+)?", "N", header)}
            under_warning, header, lines = text.strip().startswith("warning:"), text.strip(), []
        elif under_warning and not text.strip().startswith(("...", "to keep it as drawn")):
            lines.append(re.sub(r"\d+(-\d+)?", "N", text.strip()))
    return sorted(kinds)


def splice(korvanti, picture, fit):
    """Splices (or fits) the picture; returns the output and its warnings' kinds."""
    output = picture + (".fit" if fit else ".bbs")
    run = subprocess.run([korvanti, "--fast", *(["--fit"] if fit else []), picture, output],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    if run.returncode != 0:
        raise RuntimeError(f"korvanti failed on {picture}: {run.stderr.decode(errors='replace')}")
    return output, warning_kinds(run.stderr.decode(errors="replace"))


class Judge:
    """The model's picture of each input, and how a renderer shows a file
    beside it."""

    def __init__(self, tool, looks):
        self.model = renderers.Model(tool)
        self.looks = looks
        self.drawn = {}

    def differences(self, renderer, picture, shown_file):
        if picture not in self.drawn:
            self.drawn[picture] = self.model.show(picture)
        as_drawn = self.looks.picture(self.drawn[picture], renderer)
        return renderers.differences(as_drawn, self.looks.picture(renderer.show(shown_file), renderer))


def name_of(picture):
    return os.path.basename(picture)


def fit_property(tool, korvanti, renderer_name, first, count):
    looks = renderers.Looks(tool)
    judge = Judge(tool, looks)
    with tempfile.TemporaryDirectory(prefix="korvanti-fit-") as directory, \
            renderers.open_renderer(renderer_name, tool, looks) as renderer:
        failures, shown = [], 0
        for picture in tool.pictures(directory, first, count):
            fitted, _ = splice(korvanti, picture, fit=True)
            if not renderer.shows(fitted):
                continue
            shown += 1
            cells = judge.differences(renderer, picture, fitted)
            if cells:
                failures.append((name_of(picture), cells[:6]))
        print(f"{renderer_name}: the fitted output shows other than drawn for {len(failures)} of {shown} pictures"
              f" ({100 * len(failures) / max(shown, 1):.1f}%; {count - shown} not this renderer's to show)")
        for name, cells in failures[:SHOWN_FAILURES]:
            print(f"  {name}: cells {cells}")
        return not failures


def explain(tool, korvanti, renderer_name, seed):
    looks = renderers.Looks(tool)
    with tempfile.TemporaryDirectory(prefix="korvanti-explain-") as directory, \
            renderers.open_renderer(renderer_name, tool, looks) as renderer:
        picture, = tool.pictures(directory, seed, 1)
        fitted, _ = splice(korvanti, picture, fit=True)
        as_drawn = looks.picture(renderers.Model(tool).show(picture), renderer)
        shown = looks.picture(renderer.show(fitted), renderer)
        blank = [("solid", 0)] * renderers.COLUMNS
        cells = renderers.differences(as_drawn, shown)
        for row, column in cells[:20]:
            drawn_row = as_drawn[row - 1] if row <= len(as_drawn) else blank
            shown_row = shown[row - 1] if row <= len(shown) else blank
            print(f"{row}:{column} drawn {drawn_row[column - 1]}, {renderer_name} {shown_row[column - 1]}")
        with open(fitted, "rb") as out:
            print("fitted:", out.read())
        return not cells


def warnings_property(tool, korvanti, first, count):
    looks = renderers.Looks(tool)
    judge = Judge(tool, looks)
    opened = []
    try:
        for name in renderers.RENDERERS:
            opened.append(renderers.open_renderer(name, tool, looks))
        silent = collections.Counter()    # no warning, yet this renderer shows it otherwise
        confirmed = collections.Counter()  # a warning class, and the renderers that show why
        needless = collections.Counter()  # a warning class where every renderer shows it as drawn
        examples = collections.defaultdict(list)
        with tempfile.TemporaryDirectory(prefix="korvanti-warnings-") as directory:
            for picture in tool.pictures(directory, first, count):
                for fit in (False, True):
                    output, warnings = splice(korvanti, picture, fit)
                    differ = [r.name for r in opened if r.shows(output) and judge.differences(r, picture, output)]
                    how = "fit" if fit else "splice"
                    what = f"{how} {name_of(picture)}"
                    if not warnings:
                        for name in differ:
                            silent[name, how] += 1
                            examples[f"no warning, yet {name} shows it otherwise"].append(what)
                    for kind in warnings:
                        (confirmed if differ else needless)[kind] += 1
                        if not differ:
                            examples[f"a needless warning: {kind}"].append(what)
        print(f"{2 * count} outputs ({count} spliced, {count} fitted)")
        for kind, number in sorted(confirmed.items()):
            print(f"  confirmed by a renderer {number}x: {kind}")
        for name in renderers.RENDERERS:
            print(f"  no warning, yet shown otherwise in {name}: {silent[name, 'splice']} spliced,"
                  f" {silent[name, 'fit']} fitted")
        for kind, number in sorted(needless.items()):
            print(f"  a warning where every renderer shows the picture as drawn {number}x: {kind}")
        for what, pictures in examples.items():
            print(f"  {what}: {', '.join(pictures[:SHOWN_FAILURES])}")
        return not silent and not needless
    finally:
        for renderer in opened:
            renderer.close()


def main(arguments):
    renderers.stop_on_terminate()
    try:
        if len(arguments) == 6 and arguments[0] == "fit" and arguments[3] in renderers.RENDERERS:
            passed = fit_property(renderers.Tool(arguments[1]), arguments[2], arguments[3], int(arguments[4]),
                                  int(arguments[5]))
        elif len(arguments) == 5 and arguments[0] == "explain" and arguments[3] in renderers.RENDERERS:
            passed = explain(renderers.Tool(arguments[1]), arguments[2], arguments[3], int(arguments[4]))
        elif len(arguments) == 5 and arguments[0] == "warnings":
            passed = warnings_property(renderers.Tool(arguments[1]), arguments[2], int(arguments[3]),
                                       int(arguments[4]))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except renderers.RendererMissing as missing:
        print(f"FAILED: {missing}", file=sys.stderr)
        return 1
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
