// `vantiro pcr` and `vantiro search` against a large background, each run as a new process, as
// the command line always starts one: on a genome made once from a fixed seed with a mammal's
// repeats (support/SyntheticGenome.h), VANTIRO_BENCH_GENOME_MB megabases of it (300 unless set;
// 3100 for a human-sized one). With VANTIRO_BENCH_FOLDER set, the genome and its cache are kept
// there between runs.
//
// - FirstIndexing: `vantiro pcr` with a new cache folder, which indexes the genome;
// - PairFile: `vantiro pcr --pair-file` with 100 pairs a search of the genome's own pieces found;
// - Search: `vantiro search` of a 50 kb piece of the genome with the genome as its background,
//   and (background 0) without it.
// Each after a first run that leaves the index in the page cache. The wall time is the
// benchmark's time; the counters give the CPU time (user and system), the peak resident
// memory and the minor faults (pages mapped or touched) of the process, and the goals.

#include "ProcessCost.h"

#include "support/SyntheticGenome.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPieceLength = 50000;
constexpr int kPieces = 10;
constexpr int kPairsAPiece = 10;

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoll(value) > 0 ? static_cast<std::uint64_t>(std::atoll(value)) : otherwise;
}

// The genome, pieces of its first record, a home folder without tables (the default settings),
// the pairs and the cache folder.
class Setting {
public:
    Setting()
    {
        const std::uint64_t megabases = FromEnvironment("VANTIRO_BENCH_GENOME_MB", 300);
        const char* kept = std::getenv("VANTIRO_BENCH_FOLDER");
        itsRoot = kept != nullptr && *kept != '\0' ? fs::path(kept) / (std::to_string(megabases) + "mb-new-process")
                                                   : itsFolder.emplace().Folder();
        fs::create_directories(itsRoot / "home" / "data");
        if (!fs::exists(Genome())) {
            // Made aside first: a run stopped halfway must not leave a short genome to be kept.
            const std::string making = Genome() + ".making";
            SyntheticGenome::Write(making, megabases * 1000000, 3100);
            fs::rename(making, Genome());
        }
        CutPieces();
    }

    std::string Genome() const { return (itsRoot / "genome.fa").string(); }
    std::string Piece() const { return (itsRoot / "piece.fa").string(); }
    std::string Pieces() const { return (itsRoot / "pieces.fa").string(); }
    std::string Pairs() const { return (itsRoot / "pairs.tsv").string(); }
    std::string Output() const { return (itsRoot / "output").string(); }
    std::string Home() const { return (itsRoot / "home").string(); }
    // $XDG_CACHE_HOME/vantiro, where `vantiro search` keeps its index; `vantiro pcr` is told it.
    fs::path XdgCache() const { return itsRoot / "xdg"; }
    std::string Cache() const { return (XdgCache() / "vantiro").string(); }
    std::vector<std::string> Environment() const { return {"XDG_CACHE_HOME=" + XdgCache().string()}; }

    ProcessCost::Figures Run(std::vector<std::string> words) const
    {
        return ProcessCost::Of(std::move(words), "/dev/null", Output(), Environment());
    }
    ProcessCost::Figures PcrOfPairs() const
    {
        return Run({VANTIRO_CLI, "pcr", "--cache", Cache(), "--pair-file", Pairs(), Genome()});
    }
    ProcessCost::Figures Search(bool background) const
    {
        std::vector<std::string> words = {VANTIRO_CLI, "search", Piece(), "--home", Home()};
        if (background)
            words.insert(words.end(), {"--background", Genome()});
        return Run(words);
    }
    // The best ten pairs a search of each of ten pieces finds, once.
    bool MakePairs() const
    {
        if (fs::exists(Pairs()))
            return true;
        const std::string found = Pairs() + ".found";
        if (!ProcessCost::Of({VANTIRO_CLI, "search", Pieces(), "--home", Home(), "--pairs", "100"}, "/dev/null", found,
                             Environment())
                 .ran)
            return false;
        std::ifstream rows(found);
        std::ofstream kept(Pairs() + ".making");
        std::string row, header;
        std::getline(rows, header);
        kept << header << '\n';
        const std::vector<std::string> names = Fields(header);
        const auto columnOf = [&names](const std::string& name) {
            return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        const std::size_t sense = columnOf("sense_sequence"), antisense = columnOf("antisense_sequence");
        // Up to ten of each piece's, then the next best of any, to a hundred in all.
        std::map<std::string, int> ofPiece;
        std::vector<std::string> spare;
        int taken = 0;
        while (std::getline(rows, row)) {
            // A primer over a run of N is no primer to look for.
            const std::vector<std::string> fields = Fields(row);
            if (std::max(sense, antisense) >= fields.size()
                || (fields[sense] + fields[antisense]).find_first_not_of("ACGT") != std::string::npos)
                continue;
            if (++ofPiece[fields[0]] > kPairsAPiece) {
                spare.push_back(row);
                continue;
            }
            kept << row << '\n';
            ++taken;
        }
        for (std::size_t i = 0; taken < kPieces * kPairsAPiece && i < spare.size(); ++i, ++taken)
            kept << spare[i] << '\n';
        kept.close();
        fs::remove(found);
        fs::rename(Pairs() + ".making", Pairs());
        return true;
    }

private:
    static std::vector<std::string> Fields(const std::string& row)
    {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(row.substr(from, tab - from));
        fields.push_back(row.substr(from));
        return fields;
    }
    // Pieces of the first record, in upper case, spread over its first 100 Mbases at most.
    void CutPieces()
    {
        if (fs::exists(Pieces()))
            return;
        std::ifstream genome(Genome());
        std::string line, bases;
        std::uint64_t read = 0;
        std::getline(genome, line);
        std::ofstream pieces(Pieces()), piece(Piece());
        const std::uint64_t spacing =
            std::min<std::uint64_t>(FromEnvironment("VANTIRO_BENCH_GENOME_MB", 300) * 1000000 / 40, 10000000);
        for (int cut = 0; cut < kPieces && std::getline(genome, line) && line[0] != '>';) {
            for (char& base : line)
                base = static_cast<char>(base & ~0x20);
            bases += line;
            read += line.size();
            if (read < spacing * static_cast<std::uint64_t>(cut + 1))
                continue;
            const std::string record = ">piece" + std::to_string(cut) + "\n" + bases.substr(bases.size() - kPieceLength)
                + "\n";
            pieces << record;
            if (cut == 0)
                piece << record;
            bases.erase(0, bases.size() - kPieceLength);
            ++cut;
        }
    }

    std::optional<TemporaryFolder> itsFolder;
    fs::path itsRoot;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void Report(benchmark::State& state, const ProcessCost::Figures& figures, double goalMs)
{
    state.SetIterationTime(figures.wallMs / 1000.0);
    state.counters["cpu_ms"] = benchmark::Counter(figures.userMs + figures.systemMs, benchmark::Counter::kAvgIterations);
    state.counters["system_ms"] = benchmark::Counter(figures.systemMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_mb"] = benchmark::Counter(figures.peakResidentMb, benchmark::Counter::kAvgIterations);
    state.counters["minor_faults"] = benchmark::Counter(figures.minorFaults, benchmark::Counter::kAvgIterations);
    state.counters["major_faults"] = benchmark::Counter(figures.majorFaults, benchmark::Counter::kAvgIterations);
    if (goalMs > 0)
        state.counters["goal_ms"] = goalMs;
}

// A run whose figures are not kept: the index read into the page cache.
bool Warm(const ProcessCost::Figures& figures, benchmark::State& state)
{
    if (!figures.ran)
        state.SkipWithError("vantiro did not run");
    return figures.ran;
}

void FirstIndexing(benchmark::State& state)
{
    const Setting& setting = TheSetting();
    for (auto _ : state) {
        fs::remove_all(setting.XdgCache());
        const ProcessCost::Figures figures = setting.Run(
            {VANTIRO_CLI, "pcr", "--cache", setting.Cache(), "--forward", "ACGTTGCAAGGCTTAACGTA", "--reverse",
             "TTGACCGGTAACGTTGCAAC", setting.Genome()});
        if (!Warm(figures, state))
            return;
        state.counters["wall_s"] = figures.wallMs / 1000;
        Report(state, figures, 5 * 60 * 1000);
    }
}
BENCHMARK(FirstIndexing)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void PairFile(benchmark::State& state)
{
    const Setting& setting = TheSetting();
    if (!setting.MakePairs() || !Warm(setting.PcrOfPairs(), state))
        return;
    for (auto _ : state) {
        const ProcessCost::Figures figures = setting.PcrOfPairs();
        if (!Warm(figures, state))
            return;
        Report(state, figures, 1000);
    }
}
BENCHMARK(PairFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state)
{
    const Setting& setting = TheSetting();
    const bool background = state.range(0) != 0;
    if (!Warm(setting.Search(background), state))
        return;
    for (auto _ : state) {
        const ProcessCost::Figures figures = setting.Search(background);
        if (!Warm(figures, state))
            return;
        Report(state, figures, background ? 2000 : 0);
    }
}
BENCHMARK(Search)->ArgName("background")->Arg(1)->Arg(0)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
