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

pane_tty() { tmux -L "$socket" display -p -t e2e '#{pane_tty}'; }
demo_pid() { ps -o pid= --ppid "$(tmux -L "$socket" display -p -t e2e '#{pane_pid}')" | tr -d ' '; }
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
# Bytes typed on the pane that no one has read yet.
unread_input() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])' "$(pane_tty)"
}
# Waits until the demo has read keys beyond the bytes counted before they
# were sent, none is left unread, and it sleeps again waiting for more. tmux
# writes the keys of one send-keys in one piece, so once some have come all
# have.
wait_keys_taken() {
  local pid=$1 before=$2 i
  for ((i = 0; i < 200; i++)); do
    if [ "$(bytes_read "$pid")" -gt "$before" ] && [ "$(unread_input)" = 0 ] &&
      grep -q '^State:[[:space:]]*S' "/proc/$pid/status"; then return 0; fi
    sleep 0.1
  done
  fail "the demo never took the keys"
}

# Each run in a server of its own: a new server on the socket of one that is
# still shutting down would fail to start.
first_socket=$socket
run_demo() {
  local socket_file
  # The server before goes, and its socket file with it.
  if socket_file=$(tmux -L "$socket" display -p '#{socket_path}' 2>/dev/null); then
    tmux -L "$socket" kill-server
    rm -f "$socket_file"
  fi
  socket="$first_socket-$1"
  # The basic colours, whatever the test's own terminal takes.
  start_pane "COLORTERM= '$demo' $1"
}

# The demo's screen before any window, as the reference for what comes back.
run_demo scene
wait_for "EXIT=0" 20
scene=$(colours)

check_misuse() {
  local misuse=$1 fixture=$2 shown pid before
  run_demo "$misuse"
  wait_for "Press ESC" 20
  expect_pane "$fixture"
  # The box and the windows under it in their colours, while the box is up.
  diff -u "$here/fixtures/${fixture%.txt}.colours.txt" <(colours) >&2 || fail "$misuse: the colours of the box differ"
  shown=$(colours)
  pid=$(demo_pid)
  before=$(bytes_read "$pid")
  press_everything_but_escape
  # A key that closed the box or drew anything has done so once the demo
  # waits for the next one.
  wait_keys_taken "$pid" "$before"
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
