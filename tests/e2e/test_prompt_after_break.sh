# Ctrl+C during the count: the shell's next words start at column 1 of the
# row below the count, not in the middle of it. Ctrl+C reaches the pane's
# shell too, which a trap keeps alive to show the status of the program
# that died of it.
source "$(dirname "$0")/lib.sh" "$1"
for ((i = 0; i < 200; i++)); do printf 'line\r\n'; done >"$work/LONG.ANS"
start_pane "trap : INT; '$bin' LONG.ANS NEW.ANS"
# Any count will do: under load a poll can miss a given number.
wait_for "LINES INPUT:" 20
tmux -L "$socket" send-keys -t e2e C-c
wait_for "EXIT=130" 20
[ "$(capture | sed -n 8p)" = "EXIT=130" ] || fail "the status is not on row 8 below the count: $(capture | sed -n 7,8p)"
