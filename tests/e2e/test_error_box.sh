# The window module's error box on a real terminal, from a demo program that
# turns the module's checks on. For each misuse: the box over the windows;
# cursor keys, function keys and letters leave the pane as it was; Escape
# closes the box and every window, the screen is as the demo drew it before
# its first window, text and colours, and the run ends with status 2.
source "$(dirname "$0")/lib.sh" "$1"
demo="$(dirname "$bin")/tests/window_demo/korvanti_window_demo"
[ -x "$demo" ] || fail "no window demo at $demo"

# The pane with its colours; the shell's status line without the status.
colours() { tmux -L "$socket" capture-pane -p -e -t e2e | sed 's/EXIT=[0-9]*/EXIT=/'; }

# Every kind of key the terminal can send but Escape: cursor and editing keys,
# function keys, modified keys, Alt with a letter, control keys, letters, and
# a character of code page 437 typed as UTF-8.
press_everything_but_escape() {
  tmux -L "$socket" send-keys -t e2e Up Down Left Right Home End PPage NPage IC DC \
    F1 F2 F5 F10 F11 F12 C-Up M-Left S-F3 C-F5 M-a M-O Enter Tab BSpace Space a Q 1
  tmux -L "$socket" send-keys -t e2e -l 'é€'
}

# Each run in a server of its own: a new server on the socket of one that is
# still shutting down would fail to start.
first_socket=$socket
run_demo() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  socket="$first_socket-$1"
  start_pane "'$demo' $1"
}

# The demo's screen before any window, as the reference for what comes back.
run_demo scene
wait_for "EXIT=0" 20
scene=$(colours)

check_misuse() {
  local misuse=$1 fixture=$2 shown
  run_demo "$misuse"
  wait_for "Press ESC" 20
  expect_pane "$fixture"
  shown=$(colours)
  press_everything_but_escape
  # Time for the demo to take every key; a key that closed the box or drew
  # anything would show by then.
  sleep 1
  [ "$(colours)" = "$shown" ] || fail "$misuse: a key other than Escape changed the pane"
  tmux -L "$socket" send-keys -t e2e Escape
  wait_for "EXIT=" 20
  capture | grep -qx "EXIT=2" || fail "$misuse: the run did not end with status 2"
  expect_pane error_box_after.txt
  [ "$(colours)" = "$scene" ] || fail "$misuse: the cells under the windows did not all come back"
}

check_misuse open-bad-column error_box_bad_column.txt
check_misuse too-many error_box_too_many.txt
check_misuse close-none error_box_no_windows.txt
check_misuse print-none error_box_no_windows.txt
