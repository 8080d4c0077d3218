# The window module's error box waits for Escape. With standard input at its
# end (/dev/null, a pipe whose writer is gone) no key can ever come: the wait
# sleeps in the kernel, taking no processor time and never waking, until a
# termination signal ends the run with the box on its final screen.
source "$(dirname "$0")/lib.sh" "$1"
demo="$(dirname "$bin")/tests/window_demo/korvanti_window_demo"
[ -x "$demo" ] || fail "no window demo at $demo"
cd "$work"

# The main thread's processor time and context switches, and its state.
counts() {
  local task=/proc/$1/task/$1
  echo "$(sed 's/^.*) //' "$task/stat" | awk '{ print $12 + $13 }')" \
    "$(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")"
}
asleep() { grep -q '^State:[[:space:]]*S' "/proc/$1/task/$1/status"; }

# Waits until the demo stands still for a whole second: asleep, with the
# same time and switches at both ends. A wait that spins, or that wakes
# again and again, never does; the box's own pauses and tone end first.
expect_still() {
  local pid=$1 name=$2 before i
  for ((i = 0; i < 20; i++)); do
    before=$(counts "$pid")
    sleep 1
    if asleep "$pid" && [ "$(counts "$pid")" = "$before" ]; then return 0; fi
  done
  fail "$name: the key wait never stood still (processor ticks and switches now $(counts "$pid"), before $before)"
}

for input in null closed; do
  if [ "$input" = null ]; then
    "$demo" too-many </dev/null >"$input.screen" 2>"$input.err" &
  else
    true | "$demo" too-many >"$input.screen" 2>"$input.err" &
  fi
  pid=$!
  expect_still "$pid" "$input"
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" = 143 ] || fail "$input: status $status, not 143; $(cat "$input.err")"
  grep -qF "Press ESC" "$input.screen" || fail "$input: the run did not end in the error box:
$(cat "$input.screen")"
done
