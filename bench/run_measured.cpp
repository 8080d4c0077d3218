// Starts a program and writes its resource use when it ends: a launcher so
// small that its own image does not show in the child's peak memory. (A
// child forked from a large process, such as the Python driver, inherits that
// process's peak in ru_maxrss, exec or not.)
//
//   korvanti_run_measured REPORT PROGRAM [ARGUMENT ...]
//
// REPORT receives one line: exit status, peak resident kB, user s, system s.
// The launcher exits with the program's status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REPORT PROGRAM [ARGUMENT ...]\n", argv[0]);
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) return 127;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::FILE* report = std::fopen(argv[1], "w")) {
        std::fprintf(report, "%d %ld %.6f %.6f\n", code, usage.ru_maxrss,
                     static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6,
                     static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6);
        std::fclose(report);
    }
    return code;
}
