# The console takes over the terminal's cursor where the shell left it: on
# row 25, after "prompt", rows 1-24 scroll once at the start and with every
# line of the usage screen, and row 25 keeps its text.
source "$(dirname "$0")/lib.sh" "$1"
start_pane "printf '\\n%.0s' \$(seq 24); printf prompt; '$bin'"
wait_for "EXIT=" 20
expected=$(for _ in $(seq 8); do echo; done; head -n 15 "$here/fixtures/usage.txt"; echo EXIT=0; echo prompt)
diff -u <(echo "$expected") <(capture) >&2 || fail "the usage screen from row 25 is not where the console puts it"
