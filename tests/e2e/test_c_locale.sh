# A standard run under LC_ALL=C: not one byte of 80h or above reaches the
# terminal, and the credits frame is drawn in the terminal's line-drawing set.
source "$(dirname "$0")/lib.sh" "$1"
printf 'A\r\nB\r\n' >"$work/ART.ANS"
# The run waits for the go file, so that every byte it sends is recorded.
start_pane "while [ ! -e go ]; do sleep 0.05; done; LC_ALL=C '$bin' ART.ANS NEW.ANS /C"
tmux -L "$socket" pipe-pane -t e2e -o "cat >'$work/bytes'"
touch "$work/go"
wait_for "EXIT=" 20
# The recording lags the pane a little: wait until it holds the end too.
for ((i = 0; i < 100; i++)); do grep -qF "EXIT=" "$work/bytes" && break; sleep 0.1; done
tmux -L "$socket" pipe-pane -t e2e
grep -qF "EXIT=" "$work/bytes" || fail "the recording never saw the end of the run"
high=$(od -An -v -tx1 "$work/bytes" | tr ' ' '\n' | grep -c '^[89a-f]') || true
[ "$high" = 0 ] || fail "$high bytes of 80h or above reached the terminal"
grep -qF $'\016' "$work/bytes" || grep -qF $'\033(0' "$work/bytes" || fail "the line-drawing set was never chosen"
# The terminal holds the frame's corners and lines in its line-drawing set
# (shown as SO ... in the pane's own escapes): l q k are the top corners and line.
top=$'\016l'$(printf 'q%.0s' {1..28})k
tmux -L "$socket" capture-pane -p -e -t e2e | sed -n 10p | grep -qF "$top" ||
  fail "row 10 is not the top of the frame in the line-drawing set: $(capture | sed -n 10p)"
cmp -s "$work/NEW.ANS" <(printf '\033[2JAB\r\n') || fail "NEW.ANS holds $(od -c "$work/NEW.ANS")"
