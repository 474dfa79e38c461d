// The automatic pair search on 50,000 random bases as the first work of a fresh process, from
// the program's start to its results (vantiro_search_driver), with the page faults the
// process took by then; once with the program's heap policy and once with the C library's
// default. Faults carry from machine to machine where times do not. Beside it the CPU time of
// the whole process against primer3_core picking pairs on the same template, alternately.
#include "PTemplateMaker.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long pairs = -1;
    long faultsAtResults = -1;
    long faultsAtExit = -1;
    double cpuMs = 0;
    long peakKiB = 0;
};

double CpuMs(const rusage& usage)
{
    const auto ms = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Both programs start the same way, so that neither child's CPU holds a copy of the
// benchmark's address space: posix_spawn, the given file actions, waited for by the caller.
pid_t Spawn(const char* program, std::vector<std::string> arguments, const posix_spawn_file_actions_t& actions)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, program, &actions, nullptr, argv.data(), environ) == 0 ? child : -1;
}

// Starts the driver with its output on a pipe and times it to the line with its results.
Run RunDriver(bool defaultPolicy)
{
    Run run;
    int channel[2];
    if (pipe(channel) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = Spawn(VANTIRO_SEARCH_DRIVER,
                              {VANTIRO_SEARCH_DRIVER, defaultPolicy ? "--default-policy" : "--program-policy"}, actions);
    posix_spawn_file_actions_destroy(&actions);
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
        run.cpuMs = CpuMs(usage);
        run.peakKiB = usage.ru_maxrss;
    }
    return run;
}

// primer3_core picking pairs of 18 to 22 bases with products of 100 to 500 bases, as the
// default criteria do, on the driver's template; its input comes from a file and its
// output is dropped. Returns its CPU time, or a negative one when it could not run.
double RunPrimer3(const std::string& inputPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t child = Spawn("/usr/bin/primer3_core", {"/usr/bin/primer3_core"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return CpuMs(usage);
}

std::string WritePrimer3Input()
{
    const std::string path = "/tmp/vantiro-primer3-" + std::to_string(getpid()) + ".txt";
    std::FILE* input = std::fopen(path.c_str(), "w");
    if (input == nullptr)
        return {};
    std::fprintf(input,
                 "SEQUENCE_ID=template\nSEQUENCE_TEMPLATE=%s\nPRIMER_TASK=generic\nPRIMER_PICK_LEFT_PRIMER=1\n"
                 "PRIMER_PICK_RIGHT_PRIMER=1\nPRIMER_MIN_SIZE=18\nPRIMER_OPT_SIZE=20\nPRIMER_MAX_SIZE=22\n"
                 "PRIMER_PRODUCT_SIZE_RANGE=100-500\n=\n",
                 PTemplateMaker::Random(50000, 7).c_str());
    std::fclose(input);
    return path;
}

// Faults and times vary from run to run (where the heap starts, the machine's load): the
// counters are medians.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void FreshSearch(benchmark::State& state, bool defaultPolicy)
{
    long pairs = 0;
    std::vector<double> faultsAtResults, faultsAtExit, peakMiB;
    for (auto _ : state) {
        const Run run = RunDriver(defaultPolicy);
        if (run.pairs < 0) {
            state.SkipWithError("the search driver gave no results");
            return;
        }
        state.SetIterationTime(run.seconds);
        pairs = run.pairs;
        faultsAtResults.push_back(static_cast<double>(run.faultsAtResults));
        faultsAtExit.push_back(static_cast<double>(run.faultsAtExit));
        peakMiB.push_back(static_cast<double>(run.peakKiB) / 1024.0);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["faults_to_results"] = Median(faultsAtResults);
    state.counters["faults_to_exit"] = Median(faultsAtExit);
    state.counters["peak_MiB"] = Median(peakMiB);
}

void CpuAgainstPrimer3(benchmark::State& state)
{
    const std::string input = WritePrimer3Input();
    std::vector<double> ours, theirs;
    long peakKiB = 0;
    for (auto _ : state) {
        const Run run = RunDriver(false);
        const double primer3 = RunPrimer3(input);
        if (run.pairs < 0 || primer3 < 0) {
            state.SkipWithError("the search driver or primer3_core did not run");
            break;
        }
        ours.push_back(run.cpuMs);
        theirs.push_back(primer3);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    std::remove(input.c_str());
    const double cpuMs = Median(ours);
    const double primer3CpuMs = Median(theirs);
    state.counters["cpu_ms"] = cpuMs;
    state.counters["primer3_cpu_ms"] = primer3CpuMs;
    state.counters["times_primer3"] = primer3CpuMs > 0 ? cpuMs / primer3CpuMs : 0;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

}  // namespace

BENCHMARK_CAPTURE(FreshSearch, program_heap_policy, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FreshSearch, default_heap_policy, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CpuAgainstPrimer3)->Iterations(15)->Unit(benchmark::kMillisecond);
