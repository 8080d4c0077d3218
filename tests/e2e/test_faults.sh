# Faults of the file system around a run, read from the final screen of
# plain mode: a full file system under the output, and an input that is cut
# short, replaced or removed while the program reads it.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"

# Runs the program in plain mode; its final screen goes to <name>.screen and
# its exit status to <name>.status.
plain_run() {
  local name=$1 status=0
  shift
  TERM=dumb "$bin" "$@" </dev/null >"$name.screen" 2>"$name.err" || status=$?
  echo "$status" >"$name.status"
}

expect_status() {
  [ "$(cat "$1.status")" = "$2" ] || fail "$1: status $(cat "$1.status"), not $2; $(cat "$1.err"); screen:
$(cat "$1.screen")"
}

expect_report() {
  expect_status "$1" 1
  grep -qF "$2" "$1.screen" || fail "$1: the report is not '$2'; screen:
$(cat "$1.screen")"
}

no_temporary_file() {
  ! compgen -G "$1/.korvanti-*" >/dev/null || fail "a temporary file was left in $1: $(echo "$1"/.korvanti-*)"
}

# A run takes a quarter of a second a line and then its windows' pauses, so
# the cases go side by side.
printf 'A\r\nB\r\n' >AB.ANS

# A full file system: the write fails, and neither an existing output nor an
# input given as the output loses a byte. Mounting needs root, as in CI.
full=$work/full
mkdir "$full"
if [ "$(id -u)" -ne 0 ]; then
  echo "note: not root, so no small file system is mounted and the full-disk cases are skipped"
  full=
elif ! mount -t tmpfs -o size=64k korvanti-full "$full" 2>/dev/null; then
  echo "note: mounting a tmpfs failed, so the full-disk cases are skipped"
  full=
else
  trap 'umount "$full" 2>/dev/null || true; cleanup' EXIT
  printf 'OLD\r\n' >"$full/OLD.ANS"
  printf 'PICTURE\r\n' >"$full/SAME.ANS"
  printf 'AN OLD PNG' >"$full/OLD.png"
  head -c 1M /dev/zero >"$full/filler" 2>/dev/null || true
  ! printf x 2>/dev/null >>"$full/probe" || fail "the small file system still has room"
  plain_run full-old AB.ANS "$full/OLD.ANS" /C &
  plain_run full-new AB.ANS "$full/NEW.ANS" /C &
  plain_run full-same "$full/SAME.ANS" "$full/SAME.ANS" &
fi

# An input changed while it is read: the reader takes the file in chunks of
# 64 KiB, so an input this short is in memory after the first read, and the
# run splices the bytes as they were then. A file long enough to be cut
# between two reads would take over a minute to count.
for ((i = 1; i <= 12; i++)); do printf 'line %d\r\n' "$i"; done >ORIGINAL.ANS
spliced=$(for ((i = 1; i <= 12; i++)); do printf 'line %d' "$i"; done)
printf 'new\r\n' >REPLACEMENT.ANS

# Waits until the program's descriptor on the file has moved past its start.
wait_until_read() {
  local pid=$1 file=$2 fd i
  for ((i = 0; i < 100; i++)); do
    for fd in /proc/"$pid"/fd/*; do
      [ "$(readlink "$fd" 2>/dev/null)" = "$file" ] || continue
      [ "$(awk '$1 == "pos:" { print $2 }' /proc/"$pid"/fdinfo/"${fd##*/}" 2>/dev/null)" -gt 0 ] 2>/dev/null && return 0
    done
    sleep 0.1
  done
  fail "the program never read $file"
}

changes=(cut replaced removed)
for change in "${changes[@]}"; do
  cp ORIGINAL.ANS "$change.ANS"
  (
    TERM=dumb "$bin" "$change.ANS" "$change.out" </dev/null >"$change.screen" 2>"$change.err" &
    pid=$!
    wait_until_read "$pid" "$work/$change.ANS"
    case $change in
      cut) : >"$change.ANS" ;;
      replaced) cp REPLACEMENT.ANS "$change.new" && mv "$change.new" "$change.ANS" ;;
      removed) rm "$change.ANS" ;;
    esac
    status=0
    wait "$pid" || status=$?
    echo "$status" >"$change.status"
  ) &
done
wait

if [ -n "$full" ]; then
  for name in full-old full-new full-same; do expect_report "$name" "OUTPUT File Write Error"; done
  cmp -s "$full/OLD.ANS" <(printf 'OLD\r\n') || fail "the existing output changed: $(od -c "$full/OLD.ANS" | head -n 3)"
  [ ! -e "$full/NEW.ANS" ] || fail "a new output was left on the full file system"
  cmp -s "$full/SAME.ANS" <(printf 'PICTURE\r\n') || fail "the input changed: $(od -c "$full/SAME.ANS" | head -n 3)"
  no_temporary_file "$full"
  # The PNG preview writes the rendered bytes itself and checks each write.
  png_status=0
  "$bin" --png "$full/OLD.png" AB.ANS 2>png-full.err || png_status=$?
  if grep -q "libansilove is not installed" png-full.err; then
    echo "note: libansilove is missing, so the full-disk PNG case is skipped"
  else
    [ "$png_status" = 1 ] || fail "--png onto a full disk: status $png_status; $(cat png-full.err)"
    grep -qF "korvanti: cannot write $full/OLD.png: No space left on device" png-full.err ||
      fail "--png onto a full disk said: $(cat png-full.err)"
    cmp -s "$full/OLD.png" <(printf 'AN OLD PNG') || fail "--png onto a full disk replaced the old PNG"
    ! compgen -G "$full/OLD.png.*" >/dev/null || fail "--png left a temporary file: $(echo "$full"/OLD.png.*)"
  fi
fi

for change in "${changes[@]}"; do
  expect_status "$change" 0
  cmp -s "$change.out" <(printf '%s\r\n' "$spliced") || fail "input $change: the output holds $(od -c "$change.out" | head -n 5)"
  grep -qF "LINES INPUT:    12" "$change.screen" || fail "input $change: the count is not 12; screen:
$(cat "$change.screen")"
done
cmp -s replaced.ANS REPLACEMENT.ANS || fail "the replacement input changed"
no_temporary_file "$work"
