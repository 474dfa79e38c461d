// One alignment of 10 sequences of 1,000 bases through the adapter and clustalw: the time
// clustalw's run takes, against the program's own time around it (writing the input,
// parsing the aligner's messages, reading the CLUSTAL result). And a small alignment through
// the adapter beside clustalw run on its own: what the adapter adds, in time and in CPU.
#include "align/ClustalRun.h"
#include "align/MSAlignmentSet.h"
#include "align/PAlignRunFolder.h"
#include "align/PClustalReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kSequences = 10;
constexpr std::size_t kBases = 1000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Related sequences: one random ancestor with about one base in twenty changed in each.
std::vector<std::string> Sequences()
{
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    std::string ancestor;
    for (std::size_t i = 0; i < kBases; ++i)
        ancestor += "ACGT"[next() & 3];
    std::vector<std::string> sequences;
    for (int s = 0; s < kSequences; ++s) {
        std::string sequence = ancestor;
        for (char& base : sequence) {
            if (next() % 20 == 0)
                base = "ACGT"[next() & 3];
        }
        sequences.push_back(sequence);
    }
    return sequences;
}

// The aligner's input as the Align dialog writes it.
void WriteInput(const std::string& path, const std::vector<std::string>& sequences)
{
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < sequences.size(); ++i)
        out << ">seq" << i + 1 << "\n" << sequences[i] << "\n\n";
    out << "\n//\n";
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

// Runs the adapter and returns the lines it wrote.
std::vector<std::string> RunAligner(const std::string& inputPath, const std::string& outputPath)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = VANTIRO_ADAPTER;
    std::string input = "/INFILE=" + inputPath;
    std::string output = "/OUTFILE=" + outputPath;
    char* argv[] = {program.data(), input.data(), output.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
        throw std::runtime_error("cannot start the adapter");
    std::vector<std::string> lines(1);
    char buffer[4096];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n')
                lines.emplace_back();
            else
                lines.back() += buffer[i];
        }
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return lines;
}

// clustalw on its own, as the adapter would start it, its output dropped.
void RunClustalwAlone(const std::string& inputPath, const std::string& outputPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "/usr/bin/clustalw";
    std::string input = "-INFILE=" + inputPath;
    std::string output = "-OUTFILE=" + outputPath;
    char* argv[] = {program.data(), input.data(), output.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start clustalw");
    waitpid(child, nullptr, 0);
}

double ChildrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Four sequences of 100 bases, where clustalw's own work is a few milliseconds.
void BM_AdapterAroundSmallAlignment(benchmark::State& state)
{
    std::vector<std::string> sequences = Sequences();
    sequences.resize(4);
    for (std::string& sequence : sequences)
        sequence.resize(100);
    PAlignRunFolder run;
    WriteInput(run.GetInputPath().str(), sequences);
    double adapterMs = 0.0, aloneMs = 0.0, adapterCpuMs = 0.0, aloneCpuMs = 0.0;
    for (auto _ : state) {
        double cpu = ChildrenCpuMs();
        Clock::time_point start = Clock::now();
        RunClustalwAlone(run.GetInputPath().str(), run.GetOutputPath().str());
        aloneMs += MillisecondsSince(start);
        aloneCpuMs += ChildrenCpuMs() - cpu;
        cpu = ChildrenCpuMs();
        start = Clock::now();
        const std::vector<std::string> messages = RunAligner(run.GetInputPath().str(), run.GetOutputPath().str());
        adapterMs += MillisecondsSince(start);
        adapterCpuMs += ChildrenCpuMs() - cpu;
        if (messages.size() < 2 || messages[messages.size() - 2] != "Clustalw terminated normally")
            state.SkipWithError("the alignment failed");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["clustalw_ms"] = aloneMs / runs;
    state.counters["through_adapter_ms"] = adapterMs / runs;
    state.counters["adapter_adds_ms"] = (adapterMs - aloneMs) / runs;
    state.counters["adapter_cpu_ms"] = (adapterCpuMs - aloneCpuMs) / runs;
    state.counters["times_clustalw"] = aloneMs > 0.0 ? adapterMs / aloneMs : 0.0;
}

void BM_AlignTenSequencesOfThousandBases(benchmark::State& state)
{
    const std::vector<std::string> sequences = Sequences();
    double ownMs = 0.0;
    double alignerMs = 0.0;
    for (auto _ : state) {
        PAlignRunFolder run;
        Clock::time_point start = Clock::now();
        WriteInput(run.GetInputPath().str(), sequences);
        ownMs += MillisecondsSince(start);

        start = Clock::now();
        const std::vector<std::string> messages = RunAligner(run.GetInputPath().str(), run.GetOutputPath().str());
        alignerMs += MillisecondsSince(start);

        start = Clock::now();
        ClustalRun record(nullptr);
        for (const std::string& message : messages)
            record.ParseOutput(RWCString(message));
        RWCString error;
        std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadRunOutput(run.GetOutputPath(), "/data/", error);
        ownMs += MillisecondsSince(start);
        if (!set || set->GetRowCount() != kSequences || record.GetTotalScore() <= 0.0)
            state.SkipWithError(("the alignment failed: " + error.str()).c_str());
        benchmark::DoNotOptimize(set);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["own_ms"] = ownMs / runs;
    state.counters["aligner_ms"] = alignerMs / runs;
    state.counters["own_percent"] = alignerMs > 0.0 ? 100.0 * ownMs / alignerMs : 0.0;
}

} // namespace

BENCHMARK(BM_AlignTenSequencesOfThousandBases)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AdapterAroundSmallAlignment)->Unit(benchmark::kMillisecond)->Iterations(40);
