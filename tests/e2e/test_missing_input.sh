# A missing input: the error report at the top left, its message on row 3,
# the prompt on row 10, status 1, and no output file.
source "$(dirname "$0")/lib.sh" "$1"
start_pane "'$bin' MISSING.ANS NEW.ANS"
wait_for "EXIT=" 20
expect_pane missing_input.txt
[ ! -e "$work/NEW.ANS" ] || fail "an output file was created"
