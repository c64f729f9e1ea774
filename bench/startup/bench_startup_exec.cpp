// Starts a program of the start-up benchmark with LEDZ_FIRST_FRAME_NS set to
// the moment it is executed, so that each side's first frame (FirstFrame.h)
// is timed from its own exec: neither the benchmark's fork nor its QProcess
// machinery counts, and the same process goes on as the program (its pid is
// the program's). Plain C++ with no library but the C one, so that the
// processor time it adds to the program's own (exec keeps the process's
// clock) is a fraction of a millisecond, alike for both sides.
//
//   bench_startup_exec PROGRAM [ARGS...]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup_exec PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char ns[32];
    std::snprintf(ns, sizeof ns, "%lld",
                  static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    setenv("LEDZ_FIRST_FRAME_NS", ns, 1);
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "bench_startup_exec: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
