// Starts a program and writes what it cost when it ends: a launcher so small
// that its own image does not show in the child's memory. (A child forked
// from a large process, such as the Python driver, inherits that process's
// peak in ru_maxrss, exec or not.)
//
//   korvanti_run_measured [--phase F] [--sample-ms N] [--watch-from-ms M] [--preload LIB]
//                         REPORT PROGRAM [ARGUMENT ...]
//
// --phase F    start the program F of a tick (0 <= F < 1) after a tick boundary,
//              ticks counted on the monotonic clock as the program counts them
// --sample-ms  read the child's VmHWM and VmRSS this often (5 ms); the high-water
//              mark only grows, so a sample loses only what grows after the last one
// --watch-from-ms  from M ms after the start, watch for the child's exit without
//              sleeping, so that the launcher's own wake-up (about a tenth of a
//              millisecond here) is not counted in the end time; given a little
//              before the expected end, it costs a few milliseconds of one core
// --preload    LD_PRELOAD for the program alone: a library that warps the clock
//              must not warp the launcher's own times and samples
//
// REPORT receives one line: exit status, ru_maxrss kB, user s, system s, start
// and end on the monotonic clock in ns (fork, and the moment the child's exit
// was seen), the largest sampled VmHWM kB, the largest sampled VmRSS kB and the
// number of samples. The launcher exits with the program's status.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The program's tick: 65536 / 1193180 s, its boundaries counted from the
// clock's zero (windows/console/linux/clock.cpp).
constexpr __int128 tickNumeratorNs = 65536 * static_cast<__int128>(1'000'000'000);
constexpr __int128 tickDenominator = 1193180;

std::int64_t monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t tickStartNs(std::int64_t tick) {
    return static_cast<std::int64_t>((tick * tickNumeratorNs + tickDenominator - 1) / tickDenominator);
}

// Sleeps until `phase` of a tick after the boundary of the tick after next.
void waitForPhase(double phase) {
    const std::int64_t tick = static_cast<std::int64_t>(monotonicNs() * tickDenominator / tickNumeratorNs) + 2;
    const double tickNs = static_cast<double>(tickNumeratorNs) / static_cast<double>(tickDenominator);
    const std::int64_t at = tickStartNs(tick) + static_cast<std::int64_t>(phase * tickNs);
    const timespec deadline{static_cast<time_t>(at / 1'000'000'000), static_cast<long>(at % 1'000'000'000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

struct Memory {
    long peakHwmKb = 0;
    long peakRssKb = 0;
    int samples = 0;
};

long fieldKb(const char* status, const char* name) {
    const char* at = std::strstr(status, name);
    return at ? std::strtol(at + std::strlen(name), nullptr, 10) : 0;
}

void sample(int statusFile, Memory& memory) {
    char text[4096];
    const ssize_t length = ::pread(statusFile, text, sizeof text - 1, 0);
    if (length <= 0) return;
    text[length] = '\0';
    const long hwm = fieldKb(text, "VmHWM:");
    const long rss = fieldKb(text, "VmRSS:");
    if (hwm == 0 && rss == 0) return;  // gone, or a zombie without memory
    if (hwm > memory.peakHwmKb) memory.peakHwmKb = hwm;
    if (rss > memory.peakRssKb) memory.peakRssKb = rss;
    ++memory.samples;
}

}  // namespace

int main(int argc, char** argv) {
    double phase = -1;
    int sampleMs = 5;
    long watchFromMs = -1;
    const char* preload = nullptr;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--phase") == 0) phase = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--sample-ms") == 0) sampleMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--watch-from-ms") == 0) watchFromMs = std::atol(argv[first + 1]);
        else if (std::strcmp(argv[first], "--preload") == 0) preload = argv[first + 1];
        else break;
    }
    if (argc - first < 2 || sampleMs < 1) {
        std::fprintf(stderr,
                     "usage: %s [--phase F] [--sample-ms N] [--watch-from-ms M] [--preload LIB] REPORT PROGRAM "
                     "[ARGUMENT ...]\n",
                     argv[0]);
        return 2;
    }
    const char* reportPath = argv[first];
    if (phase >= 0) waitForPhase(phase);
    const std::int64_t startNs = monotonicNs();
    const pid_t child = ::fork();
    if (child < 0) return 127;
    if (child == 0) {
        if (preload != nullptr) ::setenv("LD_PRELOAD", preload, 1);
        ::execv(argv[first + 1], argv + first + 1);
        ::_exit(127);
    }
    // The process descriptor turns readable the moment the child exits, so
    // the sampling sleep never delays the end time.
    const int exited = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    const int statusFile = ::open(("/proc/" + std::to_string(child) + "/status").c_str(), O_RDONLY | O_CLOEXEC);
    Memory memory;
    std::int64_t endNs = 0;
    if (exited >= 0) {
        const std::int64_t watchFromNs = watchFromMs < 0 ? INT64_MAX : startNs + watchFromMs * 1'000'000;
        std::int64_t nextSampleNs = startNs + std::int64_t{sampleMs} * 1'000'000;
        for (;;) {
            const std::int64_t now = monotonicNs();
            if (now >= nextSampleNs) {
                if (statusFile >= 0) sample(statusFile, memory);
                nextSampleNs = now + std::int64_t{sampleMs} * 1'000'000;
            }
            // Until the watch begins, the wait for the exit is the sampling sleep.
            const int timeoutMs = now >= watchFromNs ? 0 : sampleMs;
            pollfd ready{exited, POLLIN, 0};
            if (::poll(&ready, 1, timeoutMs) > 0) break;
        }
        endNs = monotonicNs();
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
    }
    if (endNs == 0) endNs = monotonicNs();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::FILE* report = std::fopen(reportPath, "w")) {
        std::fprintf(report, "%d %ld %.6f %.6f %lld %lld %ld %ld %d\n", code, usage.ru_maxrss,
                     static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6,
                     static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6,
                     static_cast<long long>(startNs), static_cast<long long>(endNs), memory.peakHwmKb,
                     memory.peakRssKb, memory.samples);
        std::fclose(report);
    }
    return code;
}
