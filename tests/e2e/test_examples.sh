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
  # The check after the splice warns only of the picture whose rows stop
  # short, and names the remedy; of the others it notes that viewers which
  # wrap at once show their full rows ended by CR LF otherwise, and their
  # spliced forms as drawn.
  if [ "$name" = skewed ]; then
    [ "$(cat "$work/$name.err")" = "korvanti: warning: the output will not look as the input was drawn:
korvanti:   rows 1-7 end before column 80: each next row runs on
korvanti:   to keep it as drawn: korvanti --fit $name.ans $name.out /C" ] ||
      fail "skewed: no warning of its short rows; stderr: $(cat "$work/$name.err")"
  else
    ! grep -q warning "$work/$name.err" || fail "$name: stderr: $(cat "$work/$name.err")"
    [ "$(tail -n 1 "$work/$name.err")" = "korvanti:   the output shows as drawn in every viewer" ] ||
      fail "$name: stderr: $(cat "$work/$name.err")"
  fi
  awk 'length > 79 { exit 1 }' "$work/$name.err" || fail "$name: a line of the check is too wide: $(cat "$work/$name.err")"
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

# --png draws what --view shows, the picture as drawn: the same pixels for
# each picture, its spliced form (where that shows the same) and its drawing
# with every row put in place; libansilove alone would add a blank row under
# each full row ended by CR LF.
for picture in "${pictures[@]}"; do
  name=$(basename "$picture" .ans)
  python3 "$examples/make_examples.py" --placed "$picture" >"$work/$name.placed"
  "$bin" --png "$work/$name.placed.png" "$work/$name.placed" || fail "$name: no PNG of its drawing"
  "$bin" --png "$work/$name.png" "$work/$name.ans" || fail "$name: no PNG of the picture"
  "$bin" --png "$work/$name.out.png" "$work/$name.out" || fail "$name: no PNG of its spliced form"
  cmp -s "$work/$name.placed.png" "$work/$name.png" || fail "$name: the PNG of the picture is not the picture as drawn"
  if [ "$name.ans" = skewed.ans ]; then
    cmp -s "$work/$name.placed.png" "$work/$name.out.png" && fail "the skewed splice shows as drawn"
  else
    cmp -s "$work/$name.placed.png" "$work/$name.out.png" || fail "$name: the spliced form's PNG differs"
  fi
done
echo "--png draws ${#pictures[@]} examples and their spliced forms as drawn"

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
