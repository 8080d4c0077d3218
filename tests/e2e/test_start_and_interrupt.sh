# The console takes over the terminal's cursor where the shell left it, and an
# interrupted run leaves the prompt below its picture.
source "$(dirname "$0")/lib.sh" "$1"

# The shell's cursor on row 25, after "prompt": rows 1-24 scroll once at the
# start and with every line of the usage screen; row 25 keeps its text.
start_pane "printf '\\n%.0s' \$(seq 24); printf prompt; '$bin'"
wait_for "EXIT=" 20
expected=$(for _ in $(seq 8); do echo; done; head -n 15 "$here/fixtures/usage.txt"; echo EXIT=0; echo prompt)
diff -u <(echo "$expected") <(capture) >&2 || fail "the usage screen from row 25 is not where the console puts it"
tmux -L "$socket" kill-server

# Ctrl+C during the count: the shell's next words start at column 1 of the
# row below the count, not in the middle of it.
for ((i = 0; i < 200; i++)); do printf 'line\r\n'; done >"$work/LONG.ANS"
start_pane "'$bin' LONG.ANS NEW.ANS"
wait_for "LINES INPUT:     2" 20
tmux -L "$socket" send-keys -t e2e C-c
wait_for "EXIT=130" 20
[ "$(capture | sed -n 8p)" = "EXIT=130" ] || fail "the status is not on row 8 below the count: $(capture | sed -n 7,8p)"
