// Preloaded into the real program (LD_PRELOAD), this makes its monotonic
// clock run KORVANTI_TIME_WARP times as fast (100 unless set), and shortens
// every timed sleep and timer descriptor to match, so a run of 25,000 ticks
// ends in seconds. The wall clock and the date stay true. It is a measuring aid for the memory of
// long runs only; nothing timed may be read off a warped run.
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <sys/timerfd.h>
#include <time.h>

#include <cerrno>
#include <bitset>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t nsPerSecond = 1'000'000'000;
constexpr std::int64_t defaultFactor = 100;

using ClockGettime = int (*)(clockid_t, timespec*);
using Ppoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
using ClockNanosleep = int (*)(clockid_t, int, const timespec*, timespec*);
using CondClockwait = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
using TimerfdCreate = int (*)(clockid_t, int);
using TimerfdSettime = int (*)(int, int, const itimerspec*, itimerspec*);

constexpr std::size_t descriptorsTracked = 1024;

struct Warp {
    ClockGettime clockGettime = nullptr;
    Ppoll ppoll = nullptr;
    ClockNanosleep clockNanosleep = nullptr;
    CondClockwait condClockwait = nullptr;
    TimerfdCreate timerfdCreate = nullptr;
    TimerfdSettime timerfdSettime = nullptr;
    std::bitset<descriptorsTracked> monotonicTimers;  // timer descriptors on a warped clock
    std::int64_t factor = defaultFactor;
    std::int64_t originNs = 0;  // real and warped time agree here
};

Warp warp;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool isMonotonic(clockid_t clock) {
    return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE ||
           clock == CLOCK_BOOTTIME;
}

std::int64_t toNs(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * nsPerSecond + t.tv_nsec; }

timespec fromNs(std::int64_t ns) {
    if (ns < 0) ns = 0;
    return {static_cast<time_t>(ns / nsPerSecond), static_cast<long>(ns % nsPerSecond)};
}

std::int64_t realMonotonicNs() {
    timespec now{};
    warp.clockGettime(CLOCK_MONOTONIC, &now);
    return toNs(now);
}

std::int64_t warpedFromReal(std::int64_t realNs) { return warp.originNs + (realNs - warp.originNs) * warp.factor; }
// Rounded up, so a sleep never ends before its warped deadline.
std::int64_t realFromWarped(std::int64_t warpedNs) {
    return warp.originNs + (warpedNs - warp.originNs + warp.factor - 1) / warp.factor;
}
std::int64_t realLength(std::int64_t warpedNs) { return (warpedNs + warp.factor - 1) / warp.factor; }

__attribute__((constructor)) void startWarp() {
    warp.clockGettime = next<ClockGettime>("clock_gettime");
    warp.ppoll = next<Ppoll>("ppoll");
    warp.clockNanosleep = next<ClockNanosleep>("clock_nanosleep");
    warp.condClockwait = next<CondClockwait>("pthread_cond_clockwait");
    warp.timerfdCreate = next<TimerfdCreate>("timerfd_create");
    warp.timerfdSettime = next<TimerfdSettime>("timerfd_settime");
    if (const char* named = std::getenv("KORVANTI_TIME_WARP"); named != nullptr) {
        const long long factor = std::atoll(named);
        if (factor >= 1) warp.factor = factor;
    }
    warp.originNs = realMonotonicNs();
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* now) noexcept {
    // A constructor of the program itself may come before ours.
    if (warp.clockGettime == nullptr) startWarp();
    const int result = warp.clockGettime(clock, now);
    if (result == 0 && isMonotonic(clock)) *now = fromNs(warpedFromReal(toNs(*now)));
    return result;
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    if (timeout == nullptr) return warp.ppoll(fds, count, nullptr, mask);
    const timespec real = fromNs(realLength(toNs(*timeout)));
    return warp.ppoll(fds, count, &real, mask);
}

int poll(pollfd* fds, nfds_t count, int timeoutMs) {
    if (timeoutMs < 0) return warp.ppoll(fds, count, nullptr, nullptr);
    const timespec real = fromNs(realLength(static_cast<std::int64_t>(timeoutMs) * 1'000'000));
    return warp.ppoll(fds, count, &real, nullptr);
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining) {
    if (!isMonotonic(clock)) return warp.clockNanosleep(clock, flags, request, remaining);
    if (flags & TIMER_ABSTIME) {
        const timespec real = fromNs(realFromWarped(toNs(*request)));
        return warp.clockNanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &real, remaining);
    }
    const timespec real = fromNs(realLength(toNs(*request)));
    return warp.clockNanosleep(CLOCK_MONOTONIC, 0, &real, remaining);
}

int nanosleep(const timespec* request, timespec* remaining) {
    const int result = clock_nanosleep(CLOCK_MONOTONIC, 0, request, remaining);
    if (result == 0) return 0;
    errno = result;
    return -1;
}

int pthread_cond_clockwait(pthread_cond_t* cond, pthread_mutex_t* mutex, clockid_t clock,
                           const timespec* deadline) {
    if (!isMonotonic(clock)) return warp.condClockwait(cond, mutex, clock, deadline);
    const timespec real = fromNs(realFromWarped(toNs(*deadline)));
    return warp.condClockwait(cond, mutex, CLOCK_MONOTONIC, &real);
}

int timerfd_create(clockid_t clock, int flags) noexcept {
    const int descriptor = warp.timerfdCreate(clock, flags);
    if (descriptor >= 0 && static_cast<std::size_t>(descriptor) < descriptorsTracked)
        warp.monotonicTimers[static_cast<std::size_t>(descriptor)] = isMonotonic(clock);
    return descriptor;
}

// A timer descriptor on the monotonic clock fires at the real time of its
// warped deadline; its interval shrinks by the factor. (What is read back
// with timerfd_gettime stays real.)
int timerfd_settime(int descriptor, int flags, const itimerspec* value, itimerspec* old) noexcept {
    if (descriptor < 0 || static_cast<std::size_t>(descriptor) >= descriptorsTracked ||
        !warp.monotonicTimers[static_cast<std::size_t>(descriptor)])
        return warp.timerfdSettime(descriptor, flags, value, old);
    itimerspec real = *value;
    real.it_interval = fromNs(realLength(toNs(value->it_interval)));
    const bool disarm = value->it_value.tv_sec == 0 && value->it_value.tv_nsec == 0;
    if (!disarm) {
        const std::int64_t ns = toNs(value->it_value);
        real.it_value = fromNs((flags & TFD_TIMER_ABSTIME) ? realFromWarped(ns) : realLength(ns));
        if (real.it_value.tv_sec == 0 && real.it_value.tv_nsec == 0) real.it_value.tv_nsec = 1;
    }
    return warp.timerfdSettime(descriptor, flags, &real, old);
}

}  // extern "C"
