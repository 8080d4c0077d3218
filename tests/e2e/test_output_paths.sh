# Output and input paths as a user meets them: descriptors and process
# substitutions, files of other users and directories one cannot write, a
# planted link, a full file system under a file written in place, a failing
# fsync, one where unnamed files are not to be had, a file named like a
# temporary file, and waits on a FIFO or a silent
# pipe that a signal ends with the terminal as it was.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"
umask 022
# An ordinary user must reach the files below.
chmod 755 "$work"

# Runs the program in plain mode, with any command before it (setpriv, env);
# the final screen goes to <name>.screen, standard error to <name>.err and
# the exit status to <name>.status.
plain_run() {
  local name=$1 status=0
  shift
  TERM=dumb "$@" </dev/null >"$name.screen" 2>"$name.err" || status=$?
  echo "$status" >"$name.status"
}

expect_status() {
  [ "$(cat "$1.status")" = "$2" ] || fail "$1: status $(cat "$1.status"), not $2; $(cat "$1.err"); screen:
$(cat "$1.screen")"
}

# The report in the window and, on standard error, the file and the reason.
expect_failure() {
  local name=$1 message=$2 line=$3
  expect_status "$name" 1
  grep -qF "$message" "$name.screen" || fail "$name: the report is not '$message'; screen:
$(cat "$name.screen")"
  [ "$(cat "$name.err")" = "$line" ] || fail "$name: standard error is '$(cat "$name.err")', not '$line'"
}

expect_bytes() {
  cmp -s "$1" <(printf "$2") || fail "$1 holds $(od -c "$1" | head -n 3)"
}

no_temporary_file() {
  ! compgen -G "$1/.korvanti-*" >/dev/null || fail "a temporary file was left in $1: $(echo "$1"/.korvanti-*)"
}

printf 'A\r\nB\r\n' >AB.ANS
spliced='AB\r\n'

# --- runs side by side in plain mode ------------------------------------------

plain_run fd3 "$bin" AB.ANS /dev/fd/3 3>fd3.out &
plain_run substitution "$bin" AB.ANS >(cat >substituted.out; touch substituted.done) &

# A failing fsync: the write error, and the old file as it was.
shim=${KORVANTI_FAULT_SHIM:-}
[ -f "$shim" ] || fail "the fault library is not built: '$shim'"
shim_env=(env LD_PRELOAD="$shim" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
mkdir fsync
printf 'OLD\r\n' >fsync/OLD.ANS
plain_run fsync "${shim_env[@]}" KORVANTI_FAIL_FSYNC=5 "$bin" AB.ANS fsync/OLD.ANS &

# A file system without unnamed files (O_TMPFILE): the temporary file has a
# name from the start, which a failed commit must take away again, for an
# existing output and a new one alike; a commit that succeeds leaves only
# the output.
no_tmpfile_env=("${shim_env[@]}" KORVANTI_NO_TMPFILE=1)
"${no_tmpfile_env[@]}" python3 -c 'import os; os.open(".", os.O_TMPFILE | os.O_WRONLY)' 2>/dev/null &&
  fail "the fault library let an unnamed file through"
mkdir named
printf 'OLD\r\n' >named/OLD.ANS
printf 'OLD\r\n' >named/KEPT.ANS
plain_run named-old "${no_tmpfile_env[@]}" KORVANTI_FAIL_FSYNC=5 "$bin" AB.ANS named/OLD.ANS &
plain_run named-new "${no_tmpfile_env[@]}" KORVANTI_FAIL_FSYNC=5 "$bin" AB.ANS named/NEW.ANS &
plain_run named-kept "${no_tmpfile_env[@]}" "$bin" AB.ANS named/KEPT.ANS &
plain_run named-fresh "${no_tmpfile_env[@]}" "$bin" AB.ANS named/FRESH.ANS &

# The names the program draws are known in advance here; the first one is
# taken by a file of the user's, which must stay as it is.
mkdir lookalike
printf 'OLD\r\n' >lookalike/OLD.ANS
for name in .korvanti-AAAAAAAA .korvanti-XXXXXX .korvanti-; do printf 'mine\n' >"lookalike/$name"; done
plain_run lookalike "${shim_env[@]}" KORVANTI_COUNTED_RANDOM=1 "$bin" AB.ANS lookalike/OLD.ANS &

privileged=
if [ "$(id -u)" -ne 0 ]; then
  echo "note: not root, so the cases of other users and of a full file system are skipped"
elif ! command -v setpriv >/dev/null; then
  echo "note: setpriv is missing, so the cases of other users are skipped"
else
  privileged=yes
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # A file anyone may write, in a directory only root may: written in place.
  mkdir rootdir
  printf 'an old picture, longer\r\n' >rootdir/SHARED.ANS
  chmod 666 rootdir/SHARED.ANS
  stat -c %i rootdir/SHARED.ANS >shared.inode
  plain_run shared "${as_nobody[@]}" "$bin" AB.ANS rootdir/SHARED.ANS &

  # A directory of the user's own: a read-only file in it is refused, a new
  # file follows the umask.
  mkdir mine
  chown nobody:nogroup mine
  printf 'READ ONLY\r\n' >mine/RO.ANS
  chown nobody:nogroup mine/RO.ANS
  chmod 444 mine/RO.ANS
  plain_run readonly "${as_nobody[@]}" "$bin" AB.ANS mine/RO.ANS &
  plain_run umask077 "${as_nobody[@]}" bash -c "umask 077 && exec '$bin' AB.ANS mine/NEW.ANS" &

  # A link another user planted in a sticky directory anyone may write, to a
  # file of root's: the program follows it exactly when the kernel lets any
  # program open it (fs.protected_symlinks).
  mkdir sticky
  chmod 1777 sticky
  printf 'SECRET\r\n' >secret
  "${as_nobody[@]}" ln -s "$work/secret" sticky/link
  if (exec 3>>sticky/link) 2>/dev/null; then followed=yes; else followed=; fi
  plain_run planted "$bin" AB.ANS sticky/link &

  # A full file system under a file with two names: the room is reserved
  # before the first byte, so the file keeps every old byte.
  full=$work/full
  mkdir "$full"
  if mount -t tmpfs -o size=64k korvanti-full "$full" 2>/dev/null; then
    trap 'umount "$full" 2>/dev/null || true; cleanup' EXIT
    for ((i = 0; i < 20; i++)); do printf '%0250d\r\n' "$i"; done >BIG.ANS
    printf 'OLD\r\n' >"$full/FIRST.ANS"
    ln "$full/FIRST.ANS" "$full/SECOND.ANS"
    head -c 1M /dev/zero >"$full/filler" 2>/dev/null || true
    ! printf x 2>/dev/null >>"$full/probe" || fail "the small file system still has room"
    plain_run inplacefull "$bin" BIG.ANS "$full/FIRST.ANS" &
  else
    echo "note: mounting a tmpfs failed, so the full-disk case is skipped"
    full=
  fi
fi

# --- waits a signal ends, one pane at a time ----------------------------------

# Each case has a session of its own, so no pane is ever taken for another;
# the first one keeps the tmux server up while the others come and go.
shopt -s inherit_errexit
tmux -L "$socket" -f /dev/null new-session -d -s keeper "sleep 600"
case_number=0
capture() { tmux -L "$socket" capture-pane -p -t "case$case_number"; }

# Starts the command in a fresh pane between two readings of the terminal's
# modes, and waits until the program sleeps in the kernel function given.
# Ctrl+C reaches the pane's shell too, which a trap keeps alive; a handler,
# unlike an ignored signal, is not passed on to the program.
start_waiting() {
  local command=$1 wait_pattern=$2 pane_pid pid= i
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s "case$case_number" \
    "trap : INT; cd '$work' && stty -g >stty.before; $command; status=\$?; stty -g >stty.after; echo \"EXIT=\$status\"; sleep 600"
  pane_pid=$(tmux -L "$socket" display -p -t "case$case_number" '#{pane_pid}')
  for ((i = 0; i < 100; i++)); do
    pid=$(pgrep -P "$pane_pid" -x korvanti || true)
    if [ -n "$pid" ] && grep -qE "$wait_pattern" /proc/"$pid"/wchan 2>/dev/null; then
      echo "$pid"
      return 0
    fi
    sleep 0.1
  done
  fail "the program never waited in $wait_pattern (pid '$pid', $(cat /proc/"$pid"/wchan 2>/dev/null))"
}

next_case() { case_number=$((case_number + 1)); }

expect_terminal_as_before() {
  wait_for "EXIT=$2" 20
  cmp -s stty.before stty.after || fail "$1: the terminal modes changed: $(cat stty.before) / $(cat stty.after)"
  rm -f stty.before stty.after
}

printf 'KEEP\r\n' >KEEP.OUT
mkfifo INPUT.FIFO OUTPUT.FIFO

next_case
pid=$(start_waiting "'$bin' INPUT.FIFO KEEP.OUT" 'wait_for_partner|fifo_open')
kill -TERM "$pid"
expect_terminal_as_before "a FIFO input without a writer" 143

next_case
pid=$(start_waiting "'$bin' AB.ANS OUTPUT.FIFO" 'wait_for_partner|fifo_open')
kill -TERM "$pid"
expect_terminal_as_before "a FIFO output without a reader" 143

# The writer stays, and no one waits for it, so only the signal can end the read.
next_case
pid=$(start_waiting "(sleep 60 &) | '$bin' /dev/stdin KEEP.OUT" 'pipe_read')
kill -INT "$pid"
expect_terminal_as_before "a silent pipe" 130

# Ctrl+C reaches the writer too, whose end may come first: either way the
# run ends as interrupted and the old output stays.
next_case
start_waiting "sleep 60 | '$bin' /dev/stdin KEEP.OUT" 'pipe_read' >/dev/null
tmux -L "$socket" send-keys -t "case$case_number" C-c
expect_terminal_as_before "Ctrl+C on a silent pipe" 130

expect_bytes KEEP.OUT 'KEEP\r\n'
no_temporary_file "$work"

# --- the side-by-side runs' results -------------------------------------------

wait
expect_status fd3 0
expect_bytes fd3.out "$spliced"
for ((i = 0; i < 50; i++)); do [ -e substituted.done ] && break; sleep 0.1; done
expect_status substitution 0
expect_bytes substituted.out "$spliced"

expect_failure fsync "OUTPUT File Write Error" "korvanti: fsync/OLD.ANS: Input/output error"
expect_bytes fsync/OLD.ANS 'OLD\r\n'
no_temporary_file fsync

expect_failure named-old "OUTPUT File Write Error" "korvanti: named/OLD.ANS: Input/output error"
expect_bytes named/OLD.ANS 'OLD\r\n'
expect_failure named-new "OUTPUT File Write Error" "korvanti: named/NEW.ANS: Input/output error"
[ ! -e named/NEW.ANS ] || fail "a failed new output without unnamed files was left"
expect_status named-kept 0
expect_bytes named/KEPT.ANS "$spliced"
expect_status named-fresh 0
expect_bytes named/FRESH.ANS "$spliced"
no_temporary_file named
[ "$(ls -A named | wc -l)" = 3 ] || fail "without unnamed files the directory holds $(ls -A named)"

expect_status lookalike 0
expect_bytes lookalike/OLD.ANS "$spliced"
for name in .korvanti-AAAAAAAA .korvanti-XXXXXX .korvanti-; do expect_bytes "lookalike/$name" 'mine\n'; done
[ "$(ls -A lookalike | wc -l)" = 4 ] || fail "the directory holds more than before: $(ls -A lookalike)"

if [ -n "$privileged" ]; then
  expect_status shared 0
  expect_bytes rootdir/SHARED.ANS "$spliced"
  [ "$(stat -c %i rootdir/SHARED.ANS)" = "$(cat shared.inode)" ] || fail "the shared file was not written in place"
  [ "$(stat -c %U rootdir/SHARED.ANS)" = root ] || fail "the shared file changed its owner"

  expect_failure readonly "OUTPUT File Not Created" "korvanti: mine/RO.ANS: Permission denied"
  expect_bytes mine/RO.ANS 'READ ONLY\r\n'

  expect_status umask077 0
  expect_bytes mine/NEW.ANS "$spliced"
  [ "$(stat -c '%U %G %a' mine/NEW.ANS)" = "nobody nogroup 600" ] ||
    fail "the new file is $(stat -c '%U %G %a' mine/NEW.ANS)"
  no_temporary_file mine

  [ -L sticky/link ] || fail "the planted link was replaced"
  if [ -n "$followed" ]; then
    expect_status planted 0
    expect_bytes secret "$spliced"
  else
    expect_failure planted "OUTPUT File Not Created" "korvanti: sticky/link: Permission denied"
    expect_bytes secret 'SECRET\r\n'
  fi

  if [ -n "$full" ]; then
    expect_failure inplacefull "OUTPUT File Write Error" "korvanti: $full/FIRST.ANS: No space left on device"
    expect_bytes "$full/FIRST.ANS" 'OLD\r\n'
    expect_bytes "$full/SECOND.ANS" 'OLD\r\n'
    no_temporary_file "$full"
  fi
fi
