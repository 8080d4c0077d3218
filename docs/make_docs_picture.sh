#!/usr/bin/env bash
# Makes docs/skewed-and-fitted.png for the README and the manual page:
# examples/skewed.ans spliced as it is (left, its short rows run into the
# next ones) beside the same picture spliced with --fit (right, as drawn),
# both rendered by libansilove through korvanti --png.
#
#     docs/make_docs_picture.sh [KORVANTI]      the program; build/korvanti by default
#
# It needs a korvanti with --fit and --png, libansilove (scripts/setup
# installs it) and python3.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
korvanti=$(realpath "${1:-$here/build/korvanti}")
[ -x "$korvanti" ] || { echo "no program at $korvanti: build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$here/examples/skewed.ans" "$work/skewed.ans"
# The screen goes nowhere here, so the runs skip their pacing.
(cd "$work" && KORVANTI_FAST=1 TERM=dumb "$korvanti" skewed.ans spliced.ans /C </dev/null >/dev/null)
(cd "$work" && KORVANTI_FAST=1 TERM=dumb "$korvanti" --fit skewed.ans fitted.ans /C </dev/null >/dev/null)

# A second opinion before the picture is made: the examples' own viewer
# model must find the plain splice skewed and the fitted one as drawn.
python3 - "$here/examples" "$work" <<'CHECK'
import sys
sys.path.insert(0, sys.argv[1])
import viewer_model
work = sys.argv[2]
picture, spliced, fitted = (open(f"{work}/{name}.ans", "rb").read() for name in ("skewed", "spliced", "fitted"))
if viewer_model.first_difference(picture, spliced) is None:
    sys.exit("the plain splice of skewed.ans shows as drawn: there is nothing to show")
row = viewer_model.first_difference(picture, fitted)
if row is not None:
    sys.exit(f"the fitted splice shows row {row} differently from skewed.ans")
CHECK

"$korvanti" --png "$work/spliced.png" "$work/spliced.ans"
"$korvanti" --png "$work/fitted.png" "$work/fitted.ans"
python3 "$here/docs/side_by_side.py" "$here/docs/skewed-and-fitted.png" "$work/spliced.png" "$work/fitted.png"
echo "wrote $here/docs/skewed-and-fitted.png"
