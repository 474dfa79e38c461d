// `vantiro tile` as the user runs it, a whole process with its default settings, 400-base
// amplicons in two pools.
//
// SarsCov2BesideArtic prints a table of the SARS-CoV-2 panel beside the ARTIC V3 and V4.1 schemes
// on the same reference: amplicons, how much the inserts cover, the primers' Tm by oligotm under
// the program's default reaction (the unified model and the preferences' ions) and under oligotm's
// own defaults, their lengths, and the worst dimer of two primers of one pool by ntthal at 37 C.
//
// The Tile rows give the CPU time of the process on SARS-CoV-2, on the lambda phage genome of
// Debian's bowtie2-examples, on a seeded random 1 Mb and on bases 1,000,001-2,000,000 of the
// Klebsiella pneumoniae MGH78578 chromosome of Debian's kleborate-examples, with the amplicons,
// the inserts' coverage and the gaps reported. A row whose genome is not installed says so.

#include "ChildProcessCpu.h"
#include "PanelFigures.h"
#include "RandomLetters.h"
#include "SchemePrimers.h"
#include "store/PPreferences.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";
constexpr const char* kKlebsiella = "/usr/share/doc/kleborate/examples/data/MGH78578.fna.xz";

std::string ArticFile(const std::string& name)
{
    return std::string(VANTIRO_ARTIC) + "/" + name;
}

// The letters of the first record of a FASTA text.
std::string FirstRecord(const std::string& fasta)
{
    std::string letters;
    std::istringstream lines(fasta);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && (line.empty() || line[0] != '>'))
        for (const char letter : line)
            if (letter != '\r')
                letters += letter;
    return letters;
}

// The reaction of the program's default preferences under the unified model, as oligotm and
// ntthal take it.
PanelFigures::Reaction ProgramReaction()
{
    const PPreferences defaults = PPreferences::MakeDefaults();
    PanelFigures::Reaction reaction;
    reaction.monovalentMm = defaults.monovalentIonConcentration;
    reaction.magnesiumMm = defaults.freeMgConcentration;
    reaction.dntpMm = defaults.dntpConcentration;
    reaction.strandNm = defaults.nucleicAcidConcentration / 1000;  // pM
    reaction.saltCorrection = defaults.saltCorrection == PPreferences::kSaltOwczarzy2004 ? 2 : 1;
    return reaction;
}

// A run of `vantiro tile` in a folder of its own, with a home folder whose data/ holds no table
// (the default settings); its messages go to a file, for the gaps they name.
class TileRun {
public:
    TileRun(const std::string& name, const std::string& letters)
    {
        fs::create_directories(folder.Folder() / "home" / "data");
        reference = letters;
        TemporaryFolder::WriteAll(folder.PathOf("reference.fa"), ">" + name + "\n" + letters + "\n");
        cpuMs = ChildProcessCpu::Of({"/bin/sh", "-c", "exec \"$@\" 2>\"$0\"", folder.PathOf("messages.txt"),
                                     VANTIRO_CLI, "tile", folder.PathOf("reference.fa"), "--home",
                                     folder.PathOf("home"), "--amplicon", "400:40", "--pools", "2", "--out",
                                     folder.PathOf("panel")},
                                    "/dev/null");
    }

    bool Succeeded() const { return cpuMs >= 0 && fs::exists(folder.PathOf("panel.primer.bed")); }
    double CpuSeconds() const { return cpuMs / 1000; }
    SchemePrimers Primers() const { return SchemePrimers::FromBed(folder.PathOf("panel.primer.bed"), reference); }
    int Gaps() const
    {
        std::istringstream lines(TemporaryFolder::ReadAll(folder.PathOf("messages.txt")));
        int gaps = 0;
        for (std::string line; std::getline(lines, line);)
            gaps += line.find(": gap at ") != std::string::npos;
        return gaps;
    }
    const std::string& Reference() const { return reference; }

private:
    TemporaryFolder folder;
    std::string reference;
    double cpuMs = -1;
};

std::string Fixed(double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Joined(const std::vector<double>& values, int decimals)
{
    std::string text;
    for (const double value : values)
        text += (text.empty() ? "" : " / ") + Fixed(value, decimals);
    return text.empty() ? "-" : text;
}

std::string TableRow(const std::string& panel, const PanelFigures& figures, const PanelFigures& atOligotmDefaults)
{
    std::vector<double> lengths(figures.lengthQuantiles.begin(), figures.lengthQuantiles.end());
    return "| " + panel + " | " + std::to_string(figures.amplicons) + " | " + Fixed(figures.insertCoverage * 100, 2) +
           " % of " + std::to_string(figures.firstInsertBase + 1) + "-" + std::to_string(figures.lastInsertBase) +
           ", " + Fixed(figures.referenceCoverage * 100, 2) + " % of the reference | " +
           Joined(figures.tmQuantiles, 1) + " | " + Joined(atOligotmDefaults.tmQuantiles, 1) + " | " +
           Joined(lengths, 0) + " | " + Fixed(figures.worstDimer, 2) + " |";
}

void SetFigures(benchmark::State& state, const std::string& prefix, const PanelFigures& figures)
{
    state.counters[prefix + "amplicons"] = double(figures.amplicons);
    state.counters[prefix + "insert_coverage_percent"] = figures.insertCoverage * 100;
    if (figures.tmQuantiles.size() == 5) {
        state.counters[prefix + "tm_min"] = figures.tmQuantiles[0];
        state.counters[prefix + "tm_median"] = figures.tmQuantiles[2];
        state.counters[prefix + "tm_max"] = figures.tmQuantiles[4];
    }
    state.counters[prefix + "worst_dimer_dG"] = figures.worstDimer;
}

void SarsCov2BesideArtic(benchmark::State& state)
{
    const std::string reference = FirstRecord(TemporaryFolder::ReadAll(ArticFile("MN908947.3.fasta")));
    const PanelFigures::Reaction program = ProgramReaction();
    const PanelFigures::Reaction oligotmDefaults;
    std::string table = "\nUnder the program's reaction: " + program.Text() + ". Beside it, oligotm's defaults: " +
                        oligotmDefaults.Text() + ". Dimers by ntthal at 37 C under the program's reaction.\n\n" +
                        "| panel | amplicons | inserts cover | primer Tm min / p10 / median / p90 / max (C) | "
                        "the same at oligotm's defaults | primer lengths min / p10 / median / p90 / max | "
                        "worst in-pool dimer (kcal/mol) |\n|---|---|---|---|---|---|---|\n";
    for (auto _ : state) {
        const TileRun run("MN908947.3", reference);
        if (!run.Succeeded()) {
            state.SkipWithError("vantiro tile failed on SARS-CoV-2");
            break;
        }
        const struct {
            std::string name;
            SchemePrimers scheme;
            std::string prefix;
        } panels[] = {
            {"`vantiro tile`, defaults", run.Primers(), ""},
            {"ARTIC V3", SchemePrimers::FromBed(ArticFile("nCoV-2019.V3.primer.bed"), reference), "v3_"},
            {"ARTIC V4.1", SchemePrimers::FromBed(ArticFile("SARS-CoV-2.V4.1.primer.bed"), reference), "v41_"},
        };
        for (const auto& panel : panels) {
            const PanelFigures figures(panel.scheme, reference, program);
            const PanelFigures atDefaults(panel.scheme, reference, oligotmDefaults, PanelFigures::Depth::kPrimers);
            table += TableRow(panel.name, figures, atDefaults) + "\n";
            SetFigures(state, panel.prefix, figures);
        }
        state.counters["cpu_s"] = run.CpuSeconds();
        std::fputs((table + "\n").c_str(), stdout);
    }
}
BENCHMARK(SarsCov2BesideArtic)->Iterations(1)->Unit(benchmark::kSecond);

void Tile(benchmark::State& state, const std::string& name, const std::string& letters)
{
    for (auto _ : state) {
        const TileRun run(name, letters);
        if (!run.Succeeded()) {
            state.SkipWithError("vantiro tile failed");
            break;
        }
        state.SetIterationTime(run.CpuSeconds());
        const PanelFigures figures(run.Primers(), run.Reference(), ProgramReaction(), PanelFigures::Depth::kCoverage);
        state.counters["cpu_s"] = run.CpuSeconds();
        state.counters["amplicons"] = double(figures.amplicons);
        state.counters["insert_coverage_percent"] = figures.insertCoverage * 100;
        state.counters["reference_coverage_percent"] = figures.referenceCoverage * 100;
        state.counters["gaps"] = run.Gaps();
    }
}

void TileSarsCov2(benchmark::State& state)
{
    Tile(state, "MN908947.3", FirstRecord(TemporaryFolder::ReadAll(ArticFile("MN908947.3.fasta"))));
}
BENCHMARK(TileSarsCov2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void TileLambda(benchmark::State& state)
{
    if (!fs::exists(kLambda)) {
        state.SkipWithError("lambda_virus.fa.gz is missing: install Debian's bowtie2-examples");
        return;
    }
    Tile(state, "lambda", FirstRecord(ProgramRun::Of({"zcat", kLambda}).output));
}
BENCHMARK(TileLambda)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void TileRandomMegabase(benchmark::State& state)
{
    Tile(state, "random", RandomLetters(1000000));
}
BENCHMARK(TileRandomMegabase)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void TileKlebsiellaMegabase(benchmark::State& state)
{
    if (!fs::exists(kKlebsiella)) {
        state.SkipWithError("MGH78578.fna.xz is missing: install Debian's kleborate-examples");
        return;
    }
    const std::string chromosome = FirstRecord(ProgramRun::Of({"xzcat", kKlebsiella}).output);
    Tile(state, "MGH78578_1000001-2000000", chromosome.substr(1000000, 1000000));
}
BENCHMARK(TileKlebsiellaMegabase)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
