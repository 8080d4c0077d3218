# Shared pieces of the end-to-end tests: the built program runs in its own
# tmux server, in an 80 x 25 pane, and the test reads the pane back.
set -euo pipefail

bin=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
socket="korvanti-e2e-$$-$RANDOM"
# tmux keeps its sockets under TMUX_TMPDIR, and a socket's path has room for
# little over 100 bytes: a directory of their own under /tmp keeps them short,
# however long the scratch directory's name.
sockets=$(mktemp -d /tmp/kt.XXXXXX)
export TMUX_TMPDIR=$sockets

cleanup() {
  # tmux leaves its socket file behind; remove it with the server.
  local socket_file
  socket_file=$(tmux -L "$socket" display -p '#{socket_path}' 2>/dev/null) || socket_file=
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -z "$socket_file" ] || rm -f "$socket_file"
  rm -rf "$work" "$sockets"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a shell command line in a fresh 80 x 25 pane; when the program ends the
# pane shows "EXIT=<status>" where the shell's prompt would come.
start_pane() {
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "cd '$work' && $1; echo \"EXIT=\$?\"; sleep 600"
}

capture() { tmux -L "$socket" capture-pane -p -t e2e; }

# Waits until the pane shows the text; gives up after the seconds given.
wait_for() {
  local text=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    if capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  capture >&2
  fail "the pane never showed '$text'"
}

cursor() { tmux -L "$socket" display -p -t e2e '#{cursor_y} #{cursor_x}'; }

# Compares the pane with a fixture file; prints both on a difference.
expect_pane() {
  local fixture="$here/fixtures/$1"
  if ! diff -u "$fixture" <(capture) >&2; then fail "the pane differs from $1"; fi
}
