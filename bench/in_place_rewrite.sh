#!/usr/bin/env bash
# The price of the copy an in-place rewrite keeps: wall time of a whole run
# at the fast pace in plain mode, onto an output with two names (so it is
# overwritten in place), median and least of N runs, for each program given.
#   bench/in_place_rewrite.sh OLD/korvanti NEW/korvanti
#   LINES_=8 N=21 bench/in_place_rewrite.sh ...
set -euo pipefail
n=${N:-15}
lines=${LINES_:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 1; i <= lines; i++)); do printf '%0252d\r\n' "$i"; done >"$work/BIG.ANS"
for bin in "$@"; do
  bin=$(realpath "$bin")
  times=()
  for ((r = 0; r < n; r++)); do
    rm -f "$work/OUT.ANS" "$work/OTHER.ANS"
    cp "$work/BIG.ANS" "$work/OUT.ANS"
    ln "$work/OUT.ANS" "$work/OTHER.ANS"
    sync
    start=$(date +%s%N)
    KORVANTI_FAST=1 TERM=dumb "$bin" "$work/BIG.ANS" "$work/OUT.ANS" </dev/null >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v bin="$bin" -v lines="$lines" '{ t[NR] = $1 } END {
      printf "%s, %d lines: median %.1f ms, least %.1f ms (%d runs)\n", bin, lines, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, NR }'
done
