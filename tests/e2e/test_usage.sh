# No arguments: the usage screen at the terminal's cursor, status 0, and the
# terminal's modes exactly as they were.
source "$(dirname "$0")/lib.sh" "$1"
start_pane "stty -a >before; '$bin'; status=\$?; stty -a >after; (exit \$status)"
wait_for "EXIT=" 20
expect_pane usage.txt
cmp -s "$work/before" "$work/after" || fail "the terminal modes changed: $(diff "$work/before" "$work/after")"

# --help: the same usage screen, then the options, the exit statuses and the
# manual's place as plain text; status 0.
"$bin" --help </dev/null >"$work/help.txt" 2>"$work/help.err" || fail "--help: status $?"
[ ! -s "$work/help.err" ] || fail "--help wrote to standard error: $(cat "$work/help.err")"
diff -u "$here/fixtures/usage_plain.txt" <(head -n "$(wc -l <"$here/fixtures/usage_plain.txt")" "$work/help.txt") >&2 ||
  fail "--help does not begin with the usage screen"
grep -q '^Exit status:$' "$work/help.txt" || fail "--help lists no exit status"
grep -q 'man korvanti' "$work/help.txt" || fail "--help does not say where the manual is"
# The options as the list shows them: every form on the lines after "Options:".
options=$(sed -n '/^Options:$/,/^Exit status:$/p' "$work/help.txt" | sed '1d;$d' |
  awk '{ for (i = 1; i <= NF && $i ~ /^-/; i++) { sub(/,$/, "", $i); sub(/\[=.*/, "", $i); print $i } }' | sort)
[ "$(wc -l <<<"$options")" -ge 10 ] || fail "--help lists only: $options"

# The bash completion offers exactly those for a word that is only a dash.
completion="$here/../../scripts/korvanti.bash-completion"
offered=$(bash --norc -c 'source "$1"; COMP_WORDS=(korvanti -); COMP_CWORD=1; _korvanti
  printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" | sort)
[ "$offered" = "$options" ] || fail "completion and --help differ: $(diff <(echo "$offered") <(echo "$options"))"

# The README and the manual name every long option the list shows.
for option in $(grep -- '^--.' <<<"$options"); do
  grep -qF -- "\`$option" "$here/../../README.md" || fail "README.md does not name $option"
  grep -qF -- "${option//-/\\-}" "$here/../../docs/korvanti.1" || fail "the manual does not name $option"
done

# Every error report leaves its line on standard error, also when standard
# output is not a terminal.
for ((k = 0; k < 5001; k++)); do printf 'x\r\n'; done >"$work/over.ans"
expect_report() {
  local expected=$1 status=0; shift
  (cd "$work" && KORVANTI_FAST=1 "$bin" "$@" </dev/null >"$work/screen.txt" 2>"$work/report.err") || status=$?
  [ "$status" = 1 ] || fail "$*: status $status"
  grep -qF -- "$expected" "$work/report.err" || fail "$*: standard error holds [$(cat "$work/report.err")]"
  [ "$(grep -c '^korvanti: ' "$work/report.err")" = 1 ] || fail "$*: not one line: $(cat "$work/report.err")"
}
expect_report "korvanti: too many arguments" a b c d
expect_report "korvanti: an output file name is required" a
expect_report "korvanti: the input has over 5,000 lines" over.ans out.ans
[ ! -e "$work/out.ans" ] || fail "an output was written after too many lines"

# Text that cannot be written to standard output is a failure with its
# message: a picture from --view, the help list, the version, the dry run's line.
printf 'AB\r\n' >"$work/art.ans"
for run in "--view $work/art.ans" "--help" "--version" "-n $work/art.ans $work/out.ans"; do
  status=0
  # shellcheck disable=SC2086 # each run is its words
  "$bin" $run >/dev/full 2>"$work/full.err" || status=$?
  [ "$status" = 1 ] || fail "$run to /dev/full: status $status"
  grep -qF "korvanti: standard output: No space left on device" "$work/full.err" ||
    fail "$run to /dev/full: $(cat "$work/full.err")"
done
echo "usage, help, completion and error lines agree"
