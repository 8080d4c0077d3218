# A count in a terminal that takes a title (tmux, TERM=tmux-256color): the
# pane's title shows the count, its total and the time left while the cells
# stay the usual ones, and the title the pane had comes back at the end.
source "$(dirname "$0")/lib.sh" "$1"
for ((i = 1; i <= 20; i++)); do printf 'line %-75d\r\n' "$i"; done >"$work/ART.ANS"
start_pane "printf '\\033]2;before\\007'; TERM=tmux-256color '$bin' ART.ANS OUT.ANS"
title() { tmux -L "$socket" display -p -t e2e '#{pane_title}'; }
for ((i = 0; i < 100; i++)); do
  [[ $(title) == "korvanti: "*" of 20 lines, "*" left" ]] && break
  sleep 0.1
done
[[ $(title) == "korvanti: "*" of 20 lines, "*" left" ]] || fail "the title never showed the count: '$(title)'"
capture | sed -n 7p | grep -qE '^ *LINES INPUT: *[0-9]+$' || { capture >&2; fail "the count is not on row 7"; }
wait_for "EXIT=0" 30
[ "$(title)" = before ] || fail "the title after the run is '$(title)', not the one before it"
echo "the title carried the count and came back"
