# The tones on ALSA's default device, caught in a file: ALSA reads the
# user's configuration, so a run whose HOME holds an .asoundrc that sends the
# default device into a file leaves there every sample it played. Then a run
# with no device and one without the library: both keep time in silence and
# ring the terminal's bell once for the burst instead, and no message of
# ALSA's reaches the screen; in plain mode (into a file or a pipe, or on a
# terminal of type dumb) no bell rings at all. The runs go on side by side, each in a
# home of its own; the terminal runs are under script, which gives them a
# pseudo terminal and keeps every byte they sent to it.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"

# ALSA's library and its configuration files, which catching the sound needs.
alsa_present() {
  python3 -c 'import ctypes; ctypes.CDLL("libasound.so.2")' 2>/dev/null && [ -e /usr/share/alsa/alsa.conf ]
}
if ! alsa_present; then
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: libasound2 is not installed and only root can install it"; exit 0; }
  echo "installing libasound2"
  apt-get update -qq >/dev/null
  # Debian 13 ships the library as libasound2t64.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libasound2t64 >/dev/null 2>&1 ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libasound2 >/dev/null
  alsa_present || fail "libasound2 did not install"
fi

# Without the library: every dlopen of libasound fails, as where it is not
# installed. LD_LIBRARY_PATH cannot hide a library the system's own paths
# hold, so the program's dlopen is answered here instead.
cat >hide.c <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <string.h>

void* dlopen(const char* file, int mode) {
    void* (*next)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    return file != NULL && strstr(file, "libasound") != NULL ? NULL : next(file, mode);
}
EOF
cc -shared -fPIC -o hide.so hide.c || fail "cannot build the library hider"

to_file='pcm.!default { type file slave.pcm null file "OUT.raw" format raw }'
no_device='pcm.!default { type hw card NoSuchCard }'

# A beep's tones last 5 ms each and follow one another only when each is
# queued before the last has ended; on a loaded machine a run held up in
# between, preempted or waiting for the terminal to take its output, would
# split the beep in two. Where the system allows it, each run and the
# terminal it writes to take the CPU before every ordinary process.
launch=()
if chrt -f 1 true 2>/dev/null; then launch=(chrt -f 1); fi

# run NAME ASOUNDRC MODE ARGUMENTS...: in NAME/ with HOME there; notes the
# status in NAME/status. MODE is terminal (under script), dumb (the same
# with TERM=dumb), plain (standard output into a file) or pipe (into a pipe).
run() {
  local name=$1 asoundrc=$2 mode=$3
  shift 3
  mkdir "$name"
  printf '%s\n' "$asoundrc" >"$name/.asoundrc"
  printf 'A\r\nB\r\n' >"$name/ART.ANS"
  (
    cd "$name"
    export HOME=$PWD XDG_CONFIG_HOME=$PWD TERM=xterm
    set +e
    case $mode in
      terminal) "${launch[@]}" script -qefc "$(printf '%q ' "$bin" "$@")" typescript </dev/null >/dev/null 2>&1 ;;
      dumb) TERM=dumb "${launch[@]}" script -qefc "$(printf '%q ' "$bin" "$@")" typescript </dev/null >/dev/null 2>&1 ;;
      plain) "${launch[@]}" "$bin" "$@" </dev/null >screen 2>errors ;;
      pipe) "${launch[@]}" "$bin" "$@" </dev/null 2>errors | cat >screen ;;
    esac
    echo $? >status
  )
}

run error "$to_file" terminal MISSING.ANS NEW.ANS &
run credits "$to_file" plain ART.ANS NEW.ANS &
run no_device "$no_device" terminal MISSING.ANS NEW.ANS &
# The library hidden under a configuration that would catch any sound.
LD_PRELOAD=$work/hide.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  run no_library "$to_file" terminal ART.ANS NEW.ANS &
# Plain mode has no bell to ring: the error report's tone and the credits'
# beep into a file and a pipe, and a terminal of type dumb.
run plain_error "$no_device" plain MISSING.ANS NEW.ANS &
run pipe_credits "$no_device" pipe ART.ANS NEW.ANS &
run dumb_error "$no_device" dumb MISSING.ANS NEW.ANS &
LD_PRELOAD=$work/hide.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  run plain_no_library "$to_file" plain ART.ANS NEW.ANS &
wait

# What the run sent to its terminal, file or pipe.
shown() { if [ -e "$1/typescript" ]; then cat "$1/typescript"; else cat "$1/screen"; fi; }
bells() { shown "$1" | tr -cd '\a' | wc -c; }
status() { cat "$1/status"; }

# The error report's 110 Hz tone of 7 ticks, 0.38448 s; the device took it,
# so the bell stayed silent.
[ "$(status error)" = 1 ] || fail "the error run ended with status $(status error)"
python3 "$here/tone_check.py" error/OUT.raw tone 110 224 || fail "the error report's tone"
[ "$(bells error)" = 0 ] || fail "the bell rang $(bells error) times beside the sound"

# The credits window's beep, and not a word from ALSA.
[ "$(status credits)" = 0 ] || fail "the successful run ended with status $(status credits)"
python3 "$here/tone_check.py" credits/OUT.raw beep || fail "the credits window's beep"
# The picture's short rows are the program's own warning; nothing else may
# reach standard error.
[ -z "$(grep -v '^korvanti: ' credits/errors)" ] ||
  fail "the successful run wrote to standard error: $(cat credits/errors)"

# No device: the report as ever, one bell for the tone's burst, and ALSA's
# complaints about the missing card kept off the screen.
[ "$(status no_device)" = 1 ] || fail "without a device the run ended with status $(status no_device)"
grep -qF "INPUT File Not Found!" no_device/typescript || fail "without a device the report was not shown"
[ "$(bells no_device)" = 1 ] || fail "without a device the bell rang $(bells no_device) times, not once"
! grep -q "ALSA lib" no_device/typescript || fail "ALSA's messages reached the terminal: $(grep -ao "ALSA lib.*" no_device/typescript | head -3)"

# No library: the whole run, credits and all, one bell for the beep, and no
# sound anywhere.
[ "$(status no_library)" = 0 ] || fail "without the library the run ended with status $(status no_library)"
grep -qF "KORVANTI (Ver 1.0)" no_library/typescript || fail "without the library the credits were not shown"
cmp -s no_library/NEW.ANS <(printf 'AB\r\n') || fail "without the library NEW.ANS holds $(od -c no_library/NEW.ANS)"
[ "$(bells no_library)" = 1 ] || fail "without the library the bell rang $(bells no_library) times, not once"
[ ! -e no_library/OUT.raw ] || fail "the library was not hidden: the run played into OUT.raw"

# Plain mode: the whole run as ever, and not one BEL among its bytes.
for case in "plain_error 1 INPUT File Not Found!" "pipe_credits 0 KORVANTI (Ver 1.0)" \
  "dumb_error 1 INPUT File Not Found!" "plain_no_library 0 KORVANTI (Ver 1.0)"; do
  read -r name expected text <<<"$case"
  [ "$(status "$name")" = "$expected" ] || fail "$name: the run ended with status $(status "$name")"
  shown "$name" | grep -qF "$text" || fail "$name: '$text' was not shown: $(shown "$name")"
  [ "$(bells "$name")" = 0 ] || fail "$name: plain mode rang the bell $(bells "$name") times"
done
