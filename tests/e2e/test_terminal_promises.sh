# What a user can read back from the terminal during a run: the modes the
# program set; a screen scribbled on while the program was stopped, redrawn
# when it goes on; the layout after the pane changes size; no CPU spent while
# a pause waits with the input at its end; the usage text in plain mode.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"
for ((i = 1; i <= 400; i++)); do printf 'line %d\r\n' "$i"; done >LONG.ANS  # 100 seconds of counting

# The program as a job of an interactive shell with job control, as a user
# starts it, so that Ctrl+Z stops it and fg resumes it; its pid in a file.
# dash has no line editor and leaves the terminal's modes alone.
command -v dash >/dev/null || fail "dash is needed as the interactive shell"
start_program() {
  rm -f pid
  start_pane "PS1='$ ' dash -i"
  type_line "sh -c 'echo \$\$ >pid; exec \"\$0\" \"\$@\"' '$bin' LONG.ANS OUT.ANS $1; echo STATUS=\$?"
  wait_for "LINES INPUT:" 20
}
type_line() {
  tmux -L "$socket" send-keys -t e2e -l "$1"
  tmux -L "$socket" send-keys -t e2e Enter
}
program_pid() { cat "$work/pid"; }
pane_tty() { tmux -L "$socket" display -p -t e2e '#{pane_tty}'; }
modes() { stty -a -F "$(pane_tty)"; }

# The count the pane shows now; 0 before the first.
count_shown() {
  local n
  n=$(capture | sed -n 's/^ *LINES INPUT: *\([0-9,]*\)$/\1/p' | tr -d ,)
  echo "${n:-0}"
}

# Polls until the command succeeds; gives up after the seconds given.
wait_until() {
  local what=$1 seconds=$2 i
  shift 2
  for ((i = 0; i < seconds * 10; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  capture >&2
  fail "$what never came"
}
count_beyond() { [ "$(count_shown)" -gt "$1" ]; }
pane_lacks() { ! capture | grep -qF -- "$1"; }
pane_has() { capture | grep -qF -- "$1"; }
stopped() { grep -q '^State:[[:space:]]*T' "/proc/$(program_pid)/status"; }

# Only the count stands on the pane, on row 7, and the pane has these rows.
expect_only_the_count() {
  local rows=$1 what=$2
  capture >shown
  [ "$(wc -l <shown)" = "$rows" ] || fail "$what: the pane has $(wc -l <shown) rows, not $rows"
  sed -n 7p shown | grep -qE '^ {19}LINES INPUT: +[0-9,]+$' || fail "$what: row 7 is not the count: $(sed -n 7p shown)"
  [ -z "$(sed 7d shown | tr -d ' \n')" ] || fail "$what: more than the count shows:
$(cat shown)"
}

# --- modes, a scribble while stopped, a resize -----------------------------------
start_program ""
modes=$(modes)
for mode in -icanon -echo -ixon -icrnl; do
  grep -qw -- "$mode" <<<"$modes" || fail "during the run the terminal is not $mode: $modes"
done

# Ctrl+Z gives the terminal back; what is written on it meanwhile is gone
# once fg has sent the program on (SIGCONT).
tmux -L "$socket" send-keys -t e2e C-z
wait_until "the stop" 10 stopped
modes=$(modes)
for mode in icanon echo ixon icrnl; do
  grep -qw -- "$mode" <<<"$modes" || fail "while stopped the terminal is not $mode again: $modes"
done
printf '\033[7;1HSCRIBBLED OVER THE COUNT\033[20;5HAND BELOW IT' >"$(pane_tty)"
wait_until "the scribble" 10 pane_has "AND BELOW IT"
type_line "fg; echo STATUS=\$?"  # the line that stopped is given up
wait_until "the redraw after SIGCONT" 10 pane_lacks "SCRIBBLED"
wait_until "the count after SIGCONT" 10 pane_lacks "AND BELOW IT"
expect_only_the_count 25 "after SIGCONT"
grep -qw -- -icanon <<<"$(modes)" || fail "after SIGCONT the terminal is not raw again"

# Smaller, then larger than the screen: the screen is laid out anew for each
# size, its top left corner kept, nothing scrolled, and a scribble gone.
for size in "60 20" "100 30"; do
  read -r columns rows <<<"$size"
  printf '\033[2;1HSCRIBBLED BEFORE THE RESIZE' >"$(pane_tty)"
  wait_until "the scribble" 10 pane_has "SCRIBBLED BEFORE"
  tmux -L "$socket" resize-window -t e2e -x "$columns" -y "$rows"
  wait_until "the redraw at $columns x $rows" 10 pane_lacks "SCRIBBLED"
  before=$(count_shown)
  wait_until "the count at $columns x $rows" 10 count_beyond "$before"
  expect_only_the_count "$rows" "at $columns x $rows"
done
kill -TERM "$(program_pid)"
wait_for "STATUS=143" 10

# --- a pause with the input at its end ---------------------------------------------
# Eight counted lines are two seconds of pauses; a wait that polled the ended
# input would spend them on the CPU.
# A server of its own, the last one gone with its socket file.
socket_file=$(tmux -L "$socket" display -p '#{socket_path}')
tmux -L "$socket" kill-server
rm -f "$socket_file"
socket=$socket-ended
start_program "</dev/null"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$(program_pid)/stat"; }
from=$(count_shown)
spent=$(cpu_ticks)
wait_until "eight more lines" 20 count_beyond $((from + 8))
spent=$(($(cpu_ticks) - spent))
[ "$spent" -le 20 ] || fail "two seconds of pauses cost $spent CPU ticks"
kill -TERM "$(program_pid)"
wait_for "STATUS=143" 10

# --- the usage text in plain mode ----------------------------------------------------
"$bin" >usage.out 2>&1 </dev/null || fail "the usage run ended with status $?"
diff -u "$here/fixtures/usage_plain.txt" usage.out >&2 || fail "the plain usage text differs"
