# A successful run with /C in a real terminal: the count, the summary, the
# credits window, the prompt on row 17 and the spliced bytes. The picture's
# rows are one column wide, so once the terminal is back the warning about
# them takes rows 17 to 19, each line within the pane, before the shell's
# line.
source "$(dirname "$0")/lib.sh" "$1"
printf 'A\r\nB\r\n' >"$work/ART.ANS"
start_pane "'$bin' ART.ANS NEW.ANS /C"
wait_for "EXIT=" 20
expect_pane splice_run.txt
[ "$(cursor)" = "20 0" ] || fail "cursor at $(cursor), not on row 21 after the warning and the prompt line"
cmp -s "$work/NEW.ANS" <(printf '\033[2JAB\r\n') || fail "NEW.ANS holds $(od -c "$work/NEW.ANS")"
# The frame blinks in light blue on blue; the text is light cyan on blue.
tmux -L "$socket" capture-pane -p -e -t e2e | sed -n 10p | grep -qF $'\033[5m' || fail "the credits frame does not blink"
