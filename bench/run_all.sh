#!/usr/bin/env bash
# Every benchmark figure of korvanti in one table: builds what it needs (in
# build-bench unless KORVANTI_BENCH_BUILD names another directory), runs the
# real program in a pseudo-terminal and with its output to a file, then the
# engine benchmarks, then the memory and --fast time by input shape. Takes about five minutes (--quick: a minute and a half); the runs
# keep real time. A missed figure is printed as missed; the script still ends
# with status 0.
#
#   bench/run_all.sh [--quick] [--runs N] [--sizes 1,10,40] [--full-memory]
#                    [--skip pacing,bytes,memory,engine] [--json FILE]
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANTI_BENCH_BUILD:-$here/build-bench}
# The type scripts/run builds the program with, so the figures are the user's.
build_type=${KORVANTI_BENCH_BUILD_TYPE:-RelWithDebInfo}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

if [[ ! -f $build/CMakeCache.txt ]]; then
  echo "configuring $build ($build_type)" >&2
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="$build_type" >"$log" 2>&1 || { cat "$log" >&2; }
fi
for target in korvanti korvanti_bench korvanti_time_warp korvanti_run_measured korvanti_write_capture \
  korvanti_exit_floor; do
  if ! cmake --build "$build" --target "$target" -j "$(nproc)" >"$log" 2>&1; then
    grep -m 5 -E 'error|Error' "$log" >&2
    echo "note: $target did not build; the figures that need it are not measured" >&2
  fi
done

python3 "$here/bench/measure_runs.py" \
  --program "$build/korvanti" \
  --bench "$build/bench/korvanti_bench" \
  --warp-lib "$build/bench/korvanti_time_warp.so" \
  --launcher "$build/bench/korvanti_run_measured" \
  --capture "$build/bench/korvanti_write_capture.so" \
  --exit-floor "$build/bench/korvanti_exit_floor" \
  "$@"
status=$?
if ((status != 0)); then echo "note: the driver stopped with status $status; the table above is partial" >&2; fi
# Memory and --fast time by input shape: quick, three runs a shape.
shape_runs=7
for arg in "$@"; do [[ $arg == --quick ]] && shape_runs=3; done
python3 "$here/bench/shapes.py" --program "$build/korvanti" --runs "$shape_runs" ||
  echo "note: the input shapes were not measured" >&2
exit 0
