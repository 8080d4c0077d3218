# The README and the manual say what the program does: the warning example
# is what the program prints, every cause of a warning and every signal that
# ends a run is named, the manual has the sections and the synopsis a user
# looks for, and the install lines work without sudo.
source "$(dirname "$0")/lib.sh" "$1"
root=$(cd "$here/../.." && pwd)
readme="$root/README.md"
manual_source="$root/docs/korvanti.1"
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual_source" 2>/dev/null | sed 's/‐/-/g' >"$work/manual.txt"
manual="$work/manual.txt"
# Both documents as one paragraph each, so a phrase may break across lines.
flat() { tr '\n' ' ' <"$1" | tr -s ' '; }
readme_text=$(flat "$readme")
manual_text=$(flat "$manual")
says() { # says DOCUMENT PHRASE WHAT
  local text
  if [ "$1" = README ]; then text=$readme_text; else text=$manual_text; fi
  grep -qF -- "$2" <<<"$text" || fail "the $1 does not say $3 ('$2')"
}

# The warning example in the README is the program's own output.
example=$(sed -n '/^\$ korvanti examples\/skewed.ans \/tmp\/skewed.bbs \/C$/,/^```$/p' "$readme" | sed '1d;$d')
[ -n "$example" ] || fail "the README has no warning example for examples/skewed.ans"
mkdir -p "$work/examples"
cp "$root/examples/skewed.ans" "$work/examples/"
printed=$(cd "$work" && TERM=dumb KORVANTI_FAST=1 "$bin" examples/skewed.ans "$work/skewed.bbs" /C 2>&1 >/dev/null)
[ "$printed" = "${example//\/tmp\/skewed.bbs/$work/skewed.bbs}" ] ||
  fail "the README's warning example differs from the program's:
$example
---
$printed"

# Every cause of a warning the check knows is named in both documents.
declare -A cause_phrase=(
  [shortRow]="ends short of column 80" [cursorOnLastColumn]="cursor back on column 80"
  [blankRows]="blank rows" [moveAfterFullRow]="begins with a cursor move"
  [carriageReturnOnly]="ended by CR alone" [brokenSequence]="unfinished escape sequence")
kinds=$(sed -n 's/^ *case Kind::\([A-Za-z]*\):.*/\1/p' "$root/art/splice_check.cpp" | sort -u)
[ -n "$kinds" ] || fail "no causes found in art/splice_check.cpp"
for kind in $kinds; do
  phrase=${cause_phrase[$kind]:-}
  [ -n "$phrase" ] || fail "the check knows a cause '$kind' that this test (and so the documents) does not"
  says README "$phrase" "the cause $kind"
  says manual "$phrase" "the cause $kind"
done
says README "LF alone" "the cause of LF line ends"
says manual "LF alone" "the cause of LF line ends"

# Every signal that ends a run as Ctrl+C does is named, with its status.
terminations=$(sed -n 's/^ *{SIG\([A-Z0-9]*\), onTermination,.*/\1/p' "$root/windows/console/linux/signals.cpp")
[ -n "$terminations" ] || fail "no termination signals found in signals.cpp"
for signal in $terminations; do
  [ "$signal" = INT ] && continue  # Ctrl+C
  says README "SIG$signal" "that SIG$signal ends a run as Ctrl+C does"
  says manual "SIG$signal" "that SIG$signal ends a run as Ctrl+C does"
done
for signal in TERM HUP QUIT USR1 ALRM; do
  status=$((128 + $(kill -l "$signal")))
  says README "SIG$signal $status" "the status of SIG$signal"
  says manual "$status for SIG$signal" "the status of SIG$signal"
done
says README "dies of the signal" "that the program dies of the signal"
says manual "dies of the signal" "that the program dies of the signal"

# The manual's sections, synopsis and environment.
for section in SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS" BUGS "REPORTING BUGS" "SEE ALSO"; do
  grep -q "^$section\$" "$manual" || fail "the manual has no $section section"
done
synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' "$manual" | tr '\n' ' ')
for form in "-h|--help" "-V|--version" "[--fast]" "[--]" "[--color[=auto|always|never]]" "[/C]"; do
  grep -qF -- "$form" <<<"$synopsis" || fail "the manual's SYNOPSIS lacks $form: $synopsis"
done
environment=$(sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' "$manual")
for variable in TERM COLORTERM KORVANTI_FAST LANG LC_ALL LC_CTYPE HOME WT_SESSION; do
  grep -qw -- "$variable" <<<"$environment" || fail "the manual's ENVIRONMENT lacks $variable"
done
says manual "overwritten in place" "when the output is written in place"
says manual "a bare --color means --color=always" "what a bare --color does"
says README 'a bare `--color` means `--color=always`' "what a bare --color does"

# Install lines: none needs sudo, a user's prefix, a staged install, the
# program alone; and scripts/run builds where the README says.
! grep -nE '^(sudo|.*[;&|] *sudo) ' "$readme" || fail "the README asks for sudo"
says README "cmake --install build --prefix ~/.local" "how a user installs"
says README "DESTDIR=/tmp/stage cmake --install build --prefix /usr" "how to stage an install"
says README "-DBUILD_TESTING=OFF && cmake --build build --target korvanti" "how to build only the program"
grep -qF -- '-B "$here/build"' "$root/scripts/run" && grep -qF 'exec "$here/build/korvanti"' "$root/scripts/run" ||
  fail "scripts/run no longer builds build/korvanti"
says README '`scripts/run` builds the program the same way (RelWithDebInfo) as `build/korvanti`' \
  "where scripts/run puts the program"
grep -q 'DCMAKE_BUILD_TYPE=RelWithDebInfo' "$root/scripts/run" || fail "scripts/run no longer builds RelWithDebInfo"
echo "the README and the manual say what the program does"
