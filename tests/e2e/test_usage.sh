# No arguments: the usage screen at the terminal's cursor, status 0, and the
# terminal's modes exactly as they were.
source "$(dirname "$0")/lib.sh" "$1"
start_pane "stty -a >before; '$bin'; status=\$?; stty -a >after; (exit \$status)"
wait_for "EXIT=" 20
expect_pane usage.txt
cmp -s "$work/before" "$work/after" || fail "the terminal modes changed: $(diff "$work/before" "$work/after")"
