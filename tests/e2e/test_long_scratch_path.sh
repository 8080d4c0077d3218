# An end-to-end test whose scratch directories have long names, as a test
# runner may give them: the tmux sockets stay short, and the test passes.
source "$(dirname "$0")/lib.sh" "$1"
long=$work
while [ "${#long}" -lt 200 ]; do long=$long/scratch-directory-with-a-long-name; done
mkdir -p "$long"
TMPDIR=$long TMUX_TMPDIR=$long bash "$here/test_missing_input.sh" "$bin" >"$work/out" 2>&1 ||
  fail "with scratch directories of ${#long} bytes: $(cat "$work/out")"
