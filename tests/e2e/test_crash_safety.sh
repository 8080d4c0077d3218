# A rewrite of an existing output never leaves a mixture: killed at every
# moment of its file work (SIGKILL from a preload library just before each
# call that changes a file), the old content or the new one is always there
# to be had, under the output's name or, overwriting in place, in the copy
# beside it; a termination during short writes in place waits until the new
# content is whole; a failed write in place puts the old content back.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"

shim=${KORVANTI_FAULT_SHIM:-}
[ -f "$shim" ] || fail "the fault library is not built: '$shim'"
shim_env=(env LD_PRELOAD="$shim" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

for ((i = 1; i <= 12; i++)); do printf 'new line %d\r\n' "$i"; done >NEW.ANS
for ((i = 1; i <= 12; i++)); do printf 'new line %d' "$i"; done >new.ref
printf '\r\n' >>new.ref
printf 'the OLD picture, which is longer than the new one by a good deal: %0200d\r\n' 0 >old.ref

# A fresh output in d/: with a second name (written in place), or alone
# (replaced).
fresh_output() {
  rm -rf d && mkdir d && cp old.ref d/OUT.ANS
  [ "$1" = replace ] || ln d/OUT.ANS d/OTHER.ANS
}

# The run, fast, in plain mode; its status goes to run.status.
run() {
  local status=0
  "${shim_env[@]}" KORVANTI_FAST=1 TERM=dumb "$@" "$bin" NEW.ANS d/OUT.ANS </dev/null >/dev/null 2>run.err || status=$?
  echo "$status" >run.status
}

is_old_or_new() { cmp -s "$1" old.ref || cmp -s "$1" new.ref; }

for way in in-place replace; do
  moments=0
  for ((n = 1; ; n++)); do
    [ "$n" -lt 300 ] || fail "$way: the run never completed"
    fresh_output "$way"
    # Writes cut short, so that the content goes out in several and a kill
    # falls between them.
    run KORVANTI_KILL_AT="$n" KORVANTI_SHORT_WRITES=16
    status=$(cat run.status)
    if [ "$status" = 0 ]; then
      cmp -s d/OUT.ANS new.ref || fail "$way: a whole run left $(od -c d/OUT.ANS | head -3)"
      [ "$(ls -A d | wc -l)" = "$([ "$way" = replace ] && echo 1 || echo 2)" ] || fail "$way: a whole run left $(ls -A d)"
      break
    fi
    [ "$status" = 137 ] || fail "$way, killed at call $n: status $status; $(cat run.err)"
    moments=$n
    if ! is_old_or_new d/OUT.ANS; then
      # Only in place, and only while the copy of the old content is there.
      kept=(d/OUT.ANS.korvanti-old*)
      [ "$way" = in-place ] && [ -e "${kept[0]}" ] && cmp -s "${kept[0]}" old.ref ||
        fail "$way, killed at call $n: neither the old content nor the new is left; $(ls -A d)"
    fi
    [ "$way" = replace ] || cmp -s d/OUT.ANS d/OTHER.ANS || fail "$way, killed at call $n: the two names differ"
  done
  echo "$way: killed at each of $moments moments, never a mixture"
  [ "$moments" -ge 10 ] || fail "$way: only $moments moments of file work; the loop killed nothing"
done

# In place, writes cut short and a termination in the middle: the new
# content is completed under both names, then the run ends as terminated.
fresh_output in-place
run KORVANTI_SHORT_WRITES=5 KORVANTI_SIGNAL_AT_WRITE=3
[ "$(cat run.status)" = 143 ] || fail "short writes and SIGTERM: status $(cat run.status); $(cat run.err)"
cmp -s d/OUT.ANS new.ref && cmp -s d/OTHER.ANS new.ref || fail "short writes and SIGTERM: $(od -c d/OUT.ANS | head -3)"
[ "$(ls -A d | wc -l)" = 2 ] || fail "short writes and SIGTERM left $(ls -A d)"

# Replaced, the same: the run ends between two writes and the old file stays.
fresh_output replace
run KORVANTI_SHORT_WRITES=5 KORVANTI_SIGNAL_AT_WRITE=3
[ "$(cat run.status)" = 143 ] || fail "replace, short writes and SIGTERM: status $(cat run.status)"
cmp -s d/OUT.ANS old.ref && [ "$(ls -A d | wc -l)" = 1 ] || fail "replace, SIGTERM: $(ls -A d)"

# A write that fails in place: the old content goes back, and nothing stays.
fresh_output in-place
run KORVANTI_FAIL_WRITE_AT=4 KORVANTI_SHORT_WRITES=16
[ "$(cat run.status)" = 1 ] || fail "a failed write in place: status $(cat run.status)"
grep -qF "korvanti: d/OUT.ANS: Input/output error" run.err || fail "a failed write in place said: $(cat run.err)"
cmp -s d/OUT.ANS old.ref && cmp -s d/OTHER.ANS old.ref || fail "a failed write in place: $(od -c d/OUT.ANS | head -3)"
[ "$(ls -A d | wc -l)" = 2 ] || fail "a failed write in place left $(ls -A d)"

# A fault's signal in the middle of the overwrite (SIGSEGV), which no run
# can wait out: the run says where the old content is, and it is there.
fresh_output in-place
run KORVANTI_SIGNAL_AT_WRITE=3 KORVANTI_SIGNAL=11 KORVANTI_SHORT_WRITES=16
[ "$(cat run.status)" = 139 ] || fail "SIGSEGV in place: status $(cat run.status)"
kept=$(sed -n 's/^korvanti: the old content of d\/OUT.ANS is kept in //p' run.err)
[ -n "$kept" ] && cmp -s "$kept" old.ref || fail "SIGSEGV in place said: $(cat run.err)"
