# Signals during a run: Ctrl+C and every signal sent to end a process
# (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, ...) end it at once, in the
# count and in the last pauses alike, with the terminal as it was and the
# shell's next line below the picture; then the program dies of the signal,
# so the shell sees 128 + its number and stops a loop; a fault signal ends it
# with the terminal as it was, and the shell sees that signal; a resize
# redraws the screen for the new size while the pause goes on; Ctrl+Z stops
# it with the terminal given back, and fg resumes it with the screen
# redrawn, as SIGCONT does after a SIGSTOP sent from outside. Signals the
# caller ignores stay ignored; a run with no room for the tone thread
# succeeds in silence. A closed or deserted standard output loses none of
# the file work, and a file-size limit is a write failure that leaves the
# old output as it was.
source "$(dirname "$0")/lib.sh" "$1"
command -v dash >/dev/null || fail "dash is needed as the interactive shell"
cd "$work"

for ((i = 1; i <= 200; i++)); do printf 'line %d\r\n' "$i"; done >LONG.ANS  # 50 seconds of counting
# Rows of 80 columns: the splice shows as drawn, so no warning follows the
# run, only the note of how other viewers show the input.
for ((i = 1; i <= 20; i++)); do printf 'line %-75d\r\n' "$i"; done >SHORT.ANS
printf 'A\r\nB\r\n' >AB.ANS
mkdir plain
printf 'A\r\nB\r\n' >plain/AB.ANS
# Spliced, 1024 bytes of lines and then the CR LF: under a limit of 1 KiB
# the last write finds the file full and raises SIGXFSZ.
long_line=$(printf '%255s' '' | tr ' ' x)
{ for ((i = 1; i <= 4; i++)); do printf '%s\r\n' "$long_line"; done; printf 'xxxx\r\n'; } >plain/BIG.ANS
printf 'OLD\r\n' >plain/OLD.ANS

# The program runs as a job of an interactive shell with job control, as a
# user starts it, so that Ctrl+Z really stops it; the job is the program
# alone, so the shell takes the terminal back only once the program has
# stopped. dash has no line editor and leaves the terminal's modes alone,
# so what the test reads is what the program left. Each job gets a tmux
# server of its own, as a new one on the old socket could meet the old one
# still going down; the socket file goes with its server.
stop_server() {
  local socket_file
  socket_file=$(tmux -L "$socket" display -p '#{socket_path}' 2>/dev/null) || return 0
  tmux -L "$socket" kill-server
  rm -f "$socket_file"
}
trap 'stop_server; cleanup' EXIT
jobs_run=0
first_socket=$socket
# run_job INPUT [TEXT]: runs the program on INPUT, once the pane shows TEXT
# (by default the count) the test goes on. A signal that dumps core dumps none.
run_job() {
  rm -f pid stty.before OUT.ANS
  stop_server
  socket=$first_socket-$((++jobs_run))
  start_pane "PS1='$ ' dash -i"
  type_line STATUS "ulimit -c 0; stty -g >stty.before; sh -c 'echo \$\$ >pid; exec \"\$0\" \"\$@\"' '$bin' $1 OUT.ANS /C"
  wait_for "${2:-LINES INPUT:}" 20
}

# Types a command line; once it has run the shell notes the terminal's
# modes in stty.after and shows <marker>=<its status>.
type_line() {
  rm -f stty.after
  tmux -L "$socket" send-keys -t e2e -l "$2; s=\$?; stty -g >stty.after; echo $1\\=\$s"
  tmux -L "$socket" send-keys -t e2e Enter
}

program_pid() { cat "$work/pid"; }

# The command line has ended with this status and the terminal is as the
# program found it. The wait allows a resumed run to finish, yet ends well
# before a run of LONG.ANS would.
expect_ended() {
  local marker=$1 expected=$2 what=$3 status
  wait_for "$marker=" 20
  status=$(capture | sed -n "s/^.*$marker=\([0-9]*\).*\$/\1/p")
  [ "$status" = "$expected" ] || fail "$what: status $status, not $expected"
  cmp -s stty.before stty.after || fail "$what: the terminal modes changed: $(cat stty.before) -> $(cat stty.after)"
  [ "$(tmux -L "$socket" display -p -t e2e '#{cursor_flag}')" = 1 ] || fail "$what: the cursor is hidden"
  ! compgen -G '.korvanti-*' >/dev/null || fail "$what: a temporary file was left: $(echo .korvanti-*)"
}

# A program that dies of Ctrl+C makes the interactive shell drop the rest of
# its command line, so no STATUS= comes; once the program is gone the next
# line shows the status the interrupted one ended with, as AFTER=.
expect_interrupted() {
  local what=$1 pid i
  pid=$(program_pid)
  for ((i = 0; i < 200; i++)); do [ -e "/proc/$pid" ] || break; sleep 0.1; done
  [ ! -e "/proc/$pid" ] || fail "$what: the program is still there"
  type_line AFTER '(exit $?)'
  expect_ended AFTER 130 "$what"
  ! capture | grep -q "STATUS=" || fail "$what: the program did not die of the signal; the shell went on"
}

# Ctrl+C during the count: the run ends before any output exists.
run_job LONG.ANS
tmux -L "$socket" send-keys -t e2e C-c
expect_interrupted "Ctrl+C"
[ ! -e OUT.ANS ] || fail "Ctrl+C: an output file was written"

# Termination signals in the middle of the count's pauses end the run long
# before its 50 seconds are up.
for case in "TERM 143" "HUP 129" "QUIT 131"; do
  read -r signal status <<<"$case"
  run_job LONG.ANS
  kill -s "$signal" "$(program_pid)"
  expect_ended STATUS "$status" "SIG$signal"
  [ ! -e OUT.ANS ] || fail "SIG$signal: an output file was written"
done

# Every other signal that would end the process: the terminal comes back,
# then the signal does its default work, so the shell sees 128 + its number.
for signal in USR1 USR2 ALRM PROF VTALRM XCPU SYS TRAP STKFLT PWR SEGV BUS FPE ILL ABRT; do
  run_job LONG.ANS
  kill -s "$signal" "$(program_pid)"
  expect_ended STATUS "$((128 + $(kill -l "$signal")))" "SIG$signal"
  [ ! -e OUT.ANS ] || fail "SIG$signal: an output file was written"
done

# The signals sent to end a process leave the count where it stood, alone
# on its row, and the shell's next lines below it (the shell may first say
# how the job ended).
for signal in TERM USR1 ALRM; do
  run_job LONG.ANS
  kill -s "$signal" "$(program_pid)"
  expect_ended STATUS "$((128 + $(kill -l "$signal")))" "SIG$signal"
  capture | sed -n 7p | grep -qE '^ *LINES INPUT: *[0-9,]+$' || { capture >&2; fail "SIG$signal: row 7 is not the count alone"; }
  [ "$(capture | grep -n '^STATUS=' | cut -d: -f1)" -gt 7 ] || { capture >&2; fail "SIG$signal: the shell's line is not below the count"; }
done

# The program dies of Ctrl+C, so the shell stops a loop over files at the
# first one: its next command line runs at once and no second run began.
run_job LONG.ANS
tmux -L "$socket" send-keys -t e2e C-c
expect_interrupted "Ctrl+C before the loop"
rm -f pid ran.txt
tmux -L "$socket" send-keys -t e2e -l "for f in 1 2; do sh -c 'echo \$\$ >pid; exec \"\$0\" \"\$@\"' '$bin' LONG.ANS OUT.ANS /C; echo \$f >>ran.txt; done"
tmux -L "$socket" send-keys -t e2e Enter
wait_for "LINES INPUT:" 20
first=$(program_pid)
tmux -L "$socket" send-keys -t e2e C-c
for ((i = 0; i < 100; i++)); do [ -e "/proc/$first" ] || break; sleep 0.1; done
type_line LOOPED "echo loop over"
expect_ended LOOPED 0 "the line after the loop"
[ ! -e ran.txt ] || fail "Ctrl+C did not stop the loop: it went on with $(cat ran.txt)"
[ "$(program_pid)" = "$first" ] || fail "Ctrl+C did not stop the loop: a second run began"

# Ctrl+C and SIGTERM in the last pauses (the credits' and the error
# report's) end them at once: the output is complete by then.
run_job AB.ANS "KORVANTI (Ver 1.0)"
tmux -L "$socket" send-keys -t e2e C-c
expect_interrupted "Ctrl+C in the credits' pause"
cmp -s OUT.ANS <(printf '\033[2JAB\r\n') || fail "Ctrl+C in the credits' pause: the output holds $(od -c OUT.ANS)"
run_job MISSING.ANS "INPUT File Not Found!"
kill -s TERM "$(program_pid)"
expect_ended STATUS 143 "SIGTERM in the error report's pause"

# A resize in the credits' pause: the screen is drawn again for the new
# size at once, only the columns that fit and no row wrapped, and the pause
# goes on to its end.
# The window's blanks may come as no-break spaces.
credits_row() { capture | sed -n 11p | sed 's/\xc2\xa0/ /g; s/ *$//'; }
run_job AB.ANS "KORVANTI (Ver 1.0)"
tmux -L "$socket" resize-window -t e2e -x 20 -y 25
for ((i = 0; i < 30; i++)); do
  [ "$(credits_row)" = "║     KORVANTI (Ver" ] && break
  sleep 0.1
done
[ "$(credits_row)" = "║     KORVANTI (Ver" ] || { capture >&2; fail "the resized screen was not drawn again"; }
! capture | grep -q "STATUS=" || fail "the run ended before the resized screen was seen"
tmux -L "$socket" resize-window -t e2e -x 80 -y 25
expect_ended STATUS 0 "a resize in the credits' pause"

# Ctrl+Z: the shell goes on with the line as soon as the program has
# stopped (status 148) and finds its terminal as it was. fg resumes the run,
# which redraws what the shell wrote meanwhile and completes.
run_job SHORT.ANS
tmux -L "$socket" send-keys -t e2e C-z
expect_ended STATUS 148 "Ctrl+Z"
grep -q '^State:[[:space:]]*T' "/proc/$(program_pid)/status" || fail "Ctrl+Z did not stop the program"
type_line RESUMED fg
expect_ended RESUMED 0 "fg"
diff -u "$here/fixtures/signals_resumed.txt" <(capture | head -n 17) >&2 || fail "the resumed run's screen differs"
cmp -s OUT.ANS <(printf '\033[2J'; for ((i = 1; i <= 20; i++)); do printf 'line %-75d' "$i"; done; printf '\r\n') ||
  fail "the resumed run wrote $(od -c OUT.ANS | head -n 3)"

# SIGSTOP from another process, which no handler sees, and SIGCONT from
# another: the run goes on, and its next frame draws the whole screen again
# over what was written on the terminal meanwhile, here on a row the run
# leaves blank. The run's own pane, with no shell that takes the terminal.
stop_server
socket=$first_socket-$((++jobs_run))
rm -f pid OUT.ANS
start_pane "sh -c 'echo \$\$ >pid; exec \"\$0\" \"\$@\"' '$bin' SHORT.ANS OUT.ANS /C"
wait_for "LINES INPUT:" 20
kill -STOP "$(program_pid)"
for ((i = 0; i < 100; i++)); do
  grep -q '^State:[[:space:]]*T' "/proc/$(program_pid)/status" && break
  sleep 0.1
done
grep -q '^State:[[:space:]]*T' "/proc/$(program_pid)/status" || fail "SIGSTOP did not stop the program"
printf '\033[3;1HWRITTEN WHILE STOPPED' >"$(tmux -L "$socket" display -p -t e2e '#{pane_tty}')"
wait_for "WRITTEN WHILE STOPPED" 20
kill -CONT "$(program_pid)"
for ((i = 0; i < 200; i++)); do
  capture | grep -qF "WRITTEN" || break
  sleep 0.1
done
! capture | grep -qF "WRITTEN" || { capture >&2; fail "after SIGCONT what was written meanwhile is still shown"; }
wait_for "EXIT=" 20
diff -u <(head -n 16 "$here/fixtures/signals_resumed.txt") <(capture | head -n 16) >&2 ||
  fail "the run continued after SIGSTOP: its screen differs"
capture | grep -qx "EXIT=0" || fail "the run continued after SIGSTOP did not end with status 0"
cmp -s OUT.ANS <(printf '\033[2J'; for ((i = 1; i <= 20; i++)); do printf 'line %-75d' "$i"; done; printf '\r\n') ||
  fail "the run continued after SIGSTOP wrote $(od -c OUT.ANS | head -n 3)"

# The runs on a closed or deserted standard output and under the file-size
# limit need no terminal; they go side by side, in a directory of their own,
# each noting the program's status.
cd plain
(
  set +e
  { "$bin" AB.ANS CLOSED.OUT /C </dev/null >&- 2>closed.err; echo $? >closed.status; } &
  { "$bin" AB.ANS PIPED.OUT /C </dev/null 2>piped.err | true; echo "${PIPESTATUS[0]}" >piped.status; } &
  # bash counts the limit in KiB.
  { (ulimit -f 1 && exec "$bin" BIG.ANS OLD.ANS) </dev/null 2>limit.err | cat >limit.screen
    echo "${PIPESTATUS[0]}" >limit.status; } &
  # Signals the caller ignores: each arrives once the run has its own
  # handlers in (SIGTERM caught), and changes nothing.
  for case in "nohup HUP" "trap INT"; do
    read -r name signal <<<"$case"
    {
      if [ "$name" = nohup ]; then
        nohup "$bin" AB.ANS ${name^^}.OUT /C </dev/null >$name.screen 2>$name.err &
      else
        (trap '' INT && exec "$bin" AB.ANS ${name^^}.OUT /C) </dev/null >$name.screen 2>$name.err &
      fi
      pid=$!
      for ((i = 0; i < 100; i++)); do
        caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null) || break
        (( (0x${caught:-0} >> 14) & 1 )) && break
        sleep 0.05
      done
      kill -s "$signal" "$pid"
      wait "$pid"
      echo $? >$name.status
    } &
  done
  # No room for the tone thread (nor for a sanitizer's shadow memory): the
  # run keeps its time in silence, and the error report its message.
  if ! grep -qa __asan_init "$bin" && command -v prlimit >/dev/null; then
    { prlimit --as=12582912 "$bin" AB.ANS CRAMPED.OUT /C </dev/null >cramped.screen 2>cramped.err
      echo $? >cramped.status; } &
    { prlimit --as=12582912 "$bin" MISSING.ANS CRAMPED2.OUT </dev/null >cramped_error.screen 2>cramped_error.err
      echo $? >cramped_error.status; } &
  fi
  wait
)

# A closed standard output or a reader that went away costs the screen,
# not the file work: the run succeeds.
for name in closed piped; do
  [ "$(cat $name.status)" = 0 ] || fail "$name standard output: status $(cat $name.status); $(cat $name.err)"
  cmp -s ${name^^}.OUT <(printf '\033[2JAB\r\n') || fail "$name standard output: the output holds $(od -c ${name^^}.OUT)"
done
# Over the file-size limit: the write error report, and the old file stays.
[ "$(cat limit.status)" = 1 ] || fail "over the file-size limit: status $(cat limit.status); $(cat limit.err)"
grep -qF "OUTPUT File Write Error" limit.screen || fail "over the file-size limit the screen shows:
$(cat limit.screen)"
cmp -s OLD.ANS <(printf 'OLD\r\n') || fail "over the file-size limit the old output changed: $(od -c OLD.ANS | head -n 3)"
! compgen -G '.korvanti-*' >/dev/null || fail "a temporary file was left: $(echo .korvanti-*)"

for name in nohup trap; do
  [ "$(cat $name.status)" = 0 ] || fail "$name: the ignored signal ended the run with $(cat $name.status); $(cat $name.err)"
  cmp -s ${name^^}.OUT <(printf '\033[2JAB\r\n') || fail "$name: the output holds $(od -c ${name^^}.OUT)"
done
if [ -e cramped.status ]; then
  [ "$(cat cramped.status)" = 0 ] || fail "without room for the tone thread: status $(cat cramped.status); $(cat cramped.err)"
  grep -qF "KORVANTI (Ver 1.0)" cramped.screen || fail "without room for the tone thread the credits were not shown"
  cmp -s CRAMPED.OUT <(printf '\033[2JAB\r\n') || fail "without room for the tone thread: the output holds $(od -c CRAMPED.OUT)"
  [ "$(cat cramped_error.status)" = 1 ] || fail "the cramped error run: status $(cat cramped_error.status)"
  grep -qF "INPUT File Not Found!" cramped_error.screen || fail "the cramped error report lost its message"
fi
