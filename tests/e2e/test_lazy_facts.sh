# What a run reads of the terminal database, the locale and the converters
# depends on where its output goes: the usage screen into a file reads none of
# them; colour reads the database; a picture's frames read the locale; the C
# locale's characters come from a built-in table, not a converter.
source "$(dirname "$0")/lib.sh" "$1"
shim=${KORVANTI_CALL_LOG_SHIM:?the call log shim is built with the tests}
calls() {  # the functions noted by the run of "$@", one a line, sorted and once each
  rm -f "$work/calls"
  LD_PRELOAD=$shim ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 KORVANTI_CALL_LOG=$work/calls \
    "$@" >"$work/out" 2>/dev/null || true
  [ -e "$work/calls" ] && sort -u "$work/calls" | tr '\n' ' '
  return 0
}
printf 'A\r\nB\r\n' >"$work/ART.ANS"

got=$(calls "$bin")
[ -z "$got" ] || fail "the usage screen into a file called: $got"
grep -qF "ANSI file splicer" "$work/out" || fail "no usage screen in the file: $(head -3 "$work/out")"

got=$(LC_ALL=C.UTF-8 calls "$bin" --fast "$work/ART.ANS" "$work/NEW.ANS")
[ "$got" = "newlocale " ] || fail "a splice into a file called: '$got' (the locale, for its frames, only)"

got=$(LC_ALL=C calls "$bin" --fast "$work/ART.ANS" "$work/NEW.ANS")
[ "$got" = "newlocale " ] || fail "a splice in the C locale called: '$got' (no converter for ASCII)"

got=$(calls "$bin" --color=always --view "$work/ART.ANS")
case $got in *setupterm*) ;; *) fail "--view in colour read no terminal database: '$got'" ;; esac
