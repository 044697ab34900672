// A fresh `ovranik-cli` process from start to exit, for the benchmarks.
// `CPU_ms` is the process's own CPU time (user and system, every thread),
// which a busy machine does not inflate as it does the wall time. The
// including program defines OVRANIK_CLI, the tool's path.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace bench {

inline double cpu_djece_ms() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Runs the tool with `argumenti` once an iteration, its standard output
// discarded.
inline void proces(benchmark::State& state, std::vector<const char*> argumenti) {
    argumenti.insert(argumenti.begin(), OVRANIK_CLI);
    argumenti.push_back(nullptr);
    posix_spawn_file_actions_t akcije;
    posix_spawn_file_actions_init(&akcije);
    posix_spawn_file_actions_addopen(&akcije, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double prije = cpu_djece_ms();
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, OVRANIK_CLI, &akcije, nullptr,
                        const_cast<char* const*>(argumenti.data()), environ) != 0) {
            state.SkipWithError("ovranik-cli se ne pokreće");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ovranik-cli nije uspio");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&akcije);
    state.counters["CPU_ms"] =
        benchmark::Counter(cpu_djece_ms() - prije, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
