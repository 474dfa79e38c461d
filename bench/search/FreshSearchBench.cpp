// The automatic pair search on 50,000 random bases as the first work of a fresh process, from
// the program's start to its results (vantiro_search_driver), with the page faults the
// process took by then; once with the program's heap policy and once with the C library's
// default. Faults carry from machine to machine where times do not.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

struct Run {
    double seconds = 0;
    long pairs = -1;
    long faultsAtResults = -1;
    long faultsAtExit = -1;
};

// Starts the driver with its output on a pipe and times it to the line with its results.
Run RunDriver(bool defaultPolicy)
{
    Run run;
    int channel[2];
    if (pipe(channel) != 0) {
        return run;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        const char* policy = defaultPolicy ? "--default-policy" : "--program-policy";
        execl(VANTIRO_SEARCH_DRIVER, VANTIRO_SEARCH_DRIVER, policy, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    char line[128] = {};
    std::FILE* results = fdopen(channel[0], "r");
    if (results && std::fgets(line, sizeof line, results)) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::sscanf(line, "pairs %ld faults %ld", &run.pairs, &run.faultsAtResults);
    }
    if (results) {
        std::fclose(results);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.faultsAtExit = usage.ru_minflt + usage.ru_majflt;
    }
    return run;
}

void FreshSearch(benchmark::State& state, bool defaultPolicy)
{
    Run last;
    for (auto _ : state) {
        last = RunDriver(defaultPolicy);
        if (last.pairs < 0) {
            state.SkipWithError("the search driver gave no results");
            return;
        }
        state.SetIterationTime(last.seconds);
    }
    state.counters["pairs"] = static_cast<double>(last.pairs);
    state.counters["faults_to_results"] = static_cast<double>(last.faultsAtResults);
    state.counters["faults_to_exit"] = static_cast<double>(last.faultsAtExit);
}

}  // namespace

BENCHMARK_CAPTURE(FreshSearch, program_heap_policy, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FreshSearch, default_heap_policy, true)->UseManualTime()->Unit(benchmark::kMillisecond);
