# Every picture in examples/, spliced with /C in plain mode, gives exactly its
# spliced form, which examples/make_examples.py made by a second
# implementation of the line rules; the final screen counts the lines that
# implementation reads. The pictures fill 80 columns, so that each spliced
# form shows as drawn (skewed.ans alone does not): make_examples.py --check
# proves it with its own viewer model, which first passes its own cases.
source "$(dirname "$0")/lib.sh" "$1"
examples=$(cd "$here/../../examples" && pwd)
command -v python3 >/dev/null || fail "python3 is needed to count the lines of the examples"

pictures=()
for picture in "$examples"/*.ans; do
  case $picture in *.spliced.ans) continue ;; esac
  pictures+=("$picture")
done
[ ${#pictures[@]} -ge 4 ] || fail "only ${#pictures[@]} example pictures in $examples"

python3 "$examples/viewer_model_test.py" || fail "the examples' viewer model breaks its own cases"
# The pictures and their spliced forms are as make_examples.py draws them, and
# each spliced form shows as its picture does.
[ "$(python3 "$examples/make_examples.py" --check)" = "up to date" ] ||
  fail "the examples are not up to date: run examples/make_examples.py"

# Each run takes real time (a quarter of a second a line, then the windows'
# pauses), so the runs go side by side.
for picture in "${pictures[@]}"; do
  name=$(basename "$picture" .ans)
  cp "$picture" "$work/$name.ans"
  (
    cd "$work"
    status=0
    TERM=dumb "$bin" "$name.ans" "$name.out" /C </dev/null >"$name.screen" 2>"$name.err" || status=$?
    echo "$status" >"$name.status"
  ) &
done
wait

for picture in "${pictures[@]}"; do
  name=$(basename "$picture" .ans)
  status=$(cat "$work/$name.status")
  [ "$status" = 0 ] || fail "$name: exit status $status; stderr: $(cat "$work/$name.err"); screen:
$(cat "$work/$name.screen")"
  cmp "$work/$name.out" "$examples/$name.spliced.ans" || fail "$name: the output differs from $name.spliced.ans"
  # The check after the splice speaks only of the picture whose rows stop short.
  if [ "$name" = skewed ]; then
    grep -qx 'korvanti: warning: row 1 is 64 columns wide: it runs into row 2 once the line ends are gone' \
      "$work/$name.err" || fail "skewed: no warning of its short rows; stderr: $(cat "$work/$name.err")"
  else
    [ ! -s "$work/$name.err" ] || fail "$name: stderr: $(cat "$work/$name.err")"
  fi
  cmp -s "$work/$name.ans" "$picture" || fail "$name: the input changed"

  lines=$(python3 "$examples/make_examples.py" --count "$picture")
  digits=$lines
  if ((lines >= 1000)); then digits="${lines:0:${#lines}-3},${lines: -3}"; fi
  printf -v counted '%19sLINES INPUT: %5s' '' "$digits"
  printf -v summary '%19sLINES OUTPUT:    1' ''
  [ "$(sed -n 7p "$work/$name.screen")" = "$counted" ] ||
    fail "$name: row 7 is '$(sed -n 7p "$work/$name.screen")', not '$counted'"
  [ "$(sed -n 8p "$work/$name.screen")" = "$summary" ] ||
    fail "$name: row 8 is '$(sed -n 8p "$work/$name.screen")', not '$summary'"
done
echo "spliced ${#pictures[@]} examples"

# libansilove, written apart from korvanti and from the viewer model, as a
# second opinion (scripts/setup installs it for the tests): it must draw each
# spliced form as the viewer model draws the picture with every row put in
# place (which any viewer draws alike), and skewed.ans's otherwise.
for picture in "${pictures[@]}"; do
  name=$(basename "$picture" .ans)
  python3 "$examples/make_examples.py" --placed "$picture" >"$work/$name.placed"
  "$bin" --png "$work/$name.placed.png" "$work/$name.placed" || fail "$name: no PNG of its drawing"
  "$bin" --png "$work/$name.out.png" "$work/$name.out" || fail "$name: no PNG of its spliced form"
  if [ "$name.ans" = skewed.ans ]; then
    cmp -s "$work/$name.placed.png" "$work/$name.out.png" && fail "libansilove draws the skewed splice as drawn"
  else
    cmp -s "$work/$name.placed.png" "$work/$name.out.png" || fail "$name: libansilove draws the spliced form differently"
  fi
done
echo "libansilove draws ${#pictures[@]} spliced examples as the viewer model does"

# --fit repairs the skewed picture: libansilove draws the fitted form as the
# picture was drawn, and the check has nothing left to say.
(cd "$work" && KORVANTI_FAST=1 TERM=dumb "$bin" --fit skewed.ans skewed.fit /C </dev/null >/dev/null 2>skewed.fit.err) ||
  fail "skewed: --fit failed: $(cat "$work/skewed.fit.err")"
[ ! -s "$work/skewed.fit.err" ] || fail "skewed: --fit still warns: $(cat "$work/skewed.fit.err")"
[ "$(tr -cd '\r\n' <"$work/skewed.fit" | od -An -c | tr -d ' ')" = '\r\n' ] ||
  fail "skewed: the fitted form has line ends but the last"
"$bin" --png "$work/skewed.fit.png" "$work/skewed.fit" || fail "skewed: no PNG of its fitted form"
cmp -s "$work/skewed.placed.png" "$work/skewed.fit.png" || fail "skewed: libansilove draws the fitted form differently"
echo "the fitted skewed picture shows as drawn"
