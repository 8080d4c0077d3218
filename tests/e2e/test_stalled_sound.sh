# A sound device that stalls costs a run little time and never its end. The
# device here is a stand-in for ALSA, answering the program's dlopen of the
# library: it takes every sample and never plays any (a stream that never
# drains), or takes a buffer's worth and then no more (a device that
# stopped), or never comes back from opening (a server that hangs). Each run
# goes on in plain mode, side by side.
source "$(dirname "$0")/lib.sh" "$1"
cd "$work"

cat >stalled.c <<'CEOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The library asked for is this one: its symbols are found through the
   program's global scope, where the preload put them. */
void* dlopen(const char* file, int mode) {
    void* (*next)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    return file != NULL && strstr(file, "libasound") != NULL ? next(NULL, mode) : next(file, mode);
}

static long held;  /* samples taken and never played */
static int stalls(const char* mode) { return strcmp(getenv("STALL") ? getenv("STALL") : "", mode) == 0; }
static long takes(void) { return stalls("full") ? 4800 : -1; }

int snd_lib_error_set_handler(void* handler) { (void)handler; return 0; }
int snd_pcm_open(void** pcm, const char* name, int stream, int mode) {
    (void)name; (void)stream; (void)mode;
    while (stalls("open")) pause();
    *pcm = &held;
    return 0;
}
int snd_pcm_set_params(void* p, int f, int a, unsigned c, unsigned r, int s, unsigned l) {
    (void)p; (void)f; (void)a; (void)c; (void)r; (void)s; (void)l;
    return 0;
}
int snd_pcm_sw_params_malloc(void** parameters) { *parameters = malloc(8); return 0; }
void snd_pcm_sw_params_free(void* parameters) { free(parameters); }
int snd_pcm_sw_params_current(void* pcm, void* parameters) { (void)pcm; (void)parameters; return 0; }
int snd_pcm_sw_params_set_start_threshold(void* pcm, void* parameters, unsigned long frames) {
    (void)pcm; (void)parameters; (void)frames;
    return 0;
}
int snd_pcm_sw_params(void* pcm, void* parameters) { (void)pcm; (void)parameters; return 0; }
long snd_pcm_writei(void* pcm, const void* frames, unsigned long count) {
    (void)pcm; (void)frames;
    long room = takes() < 0 ? (long)count : takes() - held;
    if (room <= 0) return -EAGAIN;
    if ((long)count < room) room = (long)count;
    held += room;
    return room;
}
int snd_pcm_recover(void* pcm, int error, int silent) { (void)pcm; (void)silent; return error; }
int snd_pcm_delay(void* pcm, long* frames) { (void)pcm; *frames = held; return 0; }
int snd_pcm_prepare(void* pcm) { (void)pcm; return 0; }
int snd_pcm_drop(void* pcm) { (void)pcm; return 0; }
int snd_pcm_close(void* pcm) { (void)pcm; return 0; }
CEOF
cc -shared -fPIC -o stalled.so stalled.c -ldl || fail "cannot build the stalled device"

printf 'A\r\nB\r\n' >ART.ANS
# run NAME STALL ARGUMENTS...: in the background, in NAME/; notes the status
# in NAME/status and the seconds the run took in NAME/seconds.
run() {
  local name=$1 stall=$2
  shift 2
  mkdir "$name"
  cp ART.ANS "$name/"
  (
    cd "$name"
    set +e
    start=$(date +%s%N)
    STALL=$stall LD_PRELOAD=$work/stalled.so ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
      "$bin" "$@" </dev/null >screen 2>errors &
    echo $! >pid
    wait $!
    echo $? >status
    echo $(( ($(date +%s%N) - start) / 1000000000 )) >seconds
  ) &
}

run undrained never ART.ANS NEW.ANS
run stopped full MISSING.ANS NEW.ANS
run terminated never ART.ANS NEW.ANS
run hung open ART.ANS NEW.ANS

# The terminated run gets SIGTERM after its beep went to the device that
# never plays it: 2.2 seconds after the output is written the credits have
# beeped and the last pause runs. It must be gone within a second.
for ((i = 0; i < 200; i++)); do [ -s terminated/NEW.ANS ] && break; sleep 0.1; done
[ -s terminated/NEW.ANS ] || fail "the terminated run never wrote its output"
sleep 2.2
kill -TERM "$(cat terminated/pid)"
for ((i = 0; i < 10; i++)); do [ -e terminated/status ] && break; sleep 0.1; done
[ -e terminated/status ] || fail "SIGTERM did not end the run on a stalled device within a second"
wait

[ "$(cat terminated/status)" = 143 ] || fail "the terminated run ended with status $(cat terminated/status)"
# A normal run takes 5.3 seconds; the stall may add at most one.
[ "$(cat undrained/status)" = 0 ] || fail "on a device that never drains the run ended with $(cat undrained/status)"
[ "$(cat undrained/seconds)" -le 6 ] || fail "on a device that never drains the run took $(cat undrained/seconds) s"
cmp -s undrained/NEW.ANS <(printf 'AB\r\n') || fail "on a device that never drains NEW.ANS holds $(od -c undrained/NEW.ANS)"
# The error report: its tone stalls after a buffer's worth, the message and
# the pause go on.
[ "$(cat stopped/status)" = 1 ] || fail "on a device that stopped the error run ended with $(cat stopped/status)"
grep -qF "INPUT File Not Found!" stopped/screen || fail "on a device that stopped the report showed: $(cat stopped/screen)"
[ "$(cat stopped/seconds)" -le 3 ] || fail "on a device that stopped the error run took $(cat stopped/seconds) s"
# A device that never opens is given up as none: the run keeps its time.
[ "$(cat hung/status)" = 0 ] || fail "on a device that never opens the run ended with $(cat hung/status)"
[ "$(cat hung/seconds)" -le 6 ] || fail "on a device that never opens the run took $(cat hung/seconds) s"
cmp -s hung/NEW.ANS <(printf 'AB\r\n') || fail "on a device that never opens NEW.ANS holds $(od -c hung/NEW.ANS)"
