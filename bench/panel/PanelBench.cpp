// Tiling panels of 400 +/- 40 base amplicons sharing 40 bases: the lambda phage genome of
// Debian's bowtie2-examples (48,502 bases; goal 2 s), the same under the unified model, and a
// seeded random sequence of 1 Mb (goal 60 s). The counters tell the coverage, the amplicons, the
// gaps by their reason, the worst in-pool cross dimer by the program
// and by ntthal (when it is installed, and not on the 1 Mb panel, whose pools hold millions of
// pairs; run once on every two primers of each pool) and the degenerate primers.

#include "RandomLetters.h"
#include "panel/PTileDesigner.h"
#include "panel/PTileProgress.h"
#include "primer/PAnalysisSettings.h"
#include "store/PPreferences.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr const char* kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";
constexpr const char* kNtthal = "/usr/bin/ntthal";

class Unwatched : public PTileProgress {
public:
    void Advance(int64_t, int64_t, const std::string&) override {}
    bool IsCancelled() override { return false; }
};

std::string LambdaLetters()
{
    const ProgramRun run = ProgramRun::Of({"zcat", kLambda});
    std::string letters;
    for (std::size_t i = run.output.find('\n'); i != std::string::npos && i < run.output.size(); ++i) {
        if (run.output[i] != '\n' && run.output[i] != '\r')
            letters += run.output[i];
    }
    return letters;
}

// ntthal's most stable dimer among every two primers of each pool, in one run reading the pairs
// from its standard input; 0 when ntthal is missing or no pair forms one.
double NtthalWorst(const PTileDesign& design, const AnalysisConditions& conditions)
{
    if (!std::filesystem::exists(kNtthal))
        return 0;
    std::string pairs;
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        const std::vector<const PTileDesign::Primer*> primers = design.PoolPrimers(pool);
        for (std::size_t i = 0; i < primers.size(); ++i) {
            for (std::size_t j = i + 1; j < primers.size(); ++j)
                pairs += primers[i]->sequence + "," + primers[j]->sequence + "\n";
        }
    }
    TemporaryFolder folder;
    const std::string input = folder.PathOf("pairs.txt");
    TemporaryFolder::WriteAll(input, pairs);
    const auto shown = [](double value) { return std::to_string(value); };
    const ProgramRun run =
        ProgramRun::Of({kNtthal, "-i", "-a", "ANY", "-mv", shown(conditions.monovalentMolar * 1000), "-dv",
                        shown(conditions.magnesiumMolar * 1000), "-n", shown(conditions.dntpMolar * 1000), "-d",
                        shown(conditions.nucleicAcidMolar * 1e9), "-t", "37"},
                       input);
    double worst = 0;
    for (std::size_t found = run.output.find("dG = "); found != std::string::npos;
         found = run.output.find("dG = ", found + 5))
        worst = std::min(worst, std::strtod(run.output.c_str() + found + 5, nullptr) / 1000);
    return worst;
}

enum class Ntthal { kChecks, kSkipped };

void Tile(benchmark::State& state, const std::string& letters, int model = PPreferences::kClassicModel,
          Ntthal ntthal = Ntthal::kChecks)
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.thermodynamicModel = model;
    preferences.ApplyAnalysisConditions();
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    const PTileReference reference("genome", letters);
    const PTileRequest request = PTileRequest::MakeDefault();
    PTileDesign design;
    for (auto _ : state) {
        PTileDesigner designer(request, reference, conditions);
        Unwatched progress;
        design = designer.Run(progress);
    }
    float worst = 0;
    for (const PTileDesign::PoolDimer& dimer : design.GetPoolDimers())
        worst = std::min(worst, dimer.freeEnergy);
    const auto degenerate = std::count_if(design.GetPrimers().begin(), design.GetPrimers().end(),
                                          [](const PTileDesign::Primer& primer) { return primer.degeneracy > 1; });
    state.counters["coverage_percent"] = design.Coverage() * 100;
    state.counters["amplicons"] = double(design.GetAmplicons().size());
    state.counters["gaps"] = double(design.GetGaps().size());
    // The gaps by their reason: 0 no primer passes, 1 only variable positions, 2 dimer conflicts,
    // 3 products with the pool.
    for (const PTileDesign::Gap& gap : design.GetGaps())
        state.counters["gaps_for_" + std::to_string(int(gap.reason))] += 1;
    state.counters["worst_dimer_dG"] = worst;
    if (ntthal == Ntthal::kChecks)
        state.counters["ntthal_worst_dG"] = NtthalWorst(design, conditions);
    state.counters["degenerate_primers"] = double(degenerate);
}

void TileLambda(benchmark::State& state)
{
    if (!std::filesystem::exists(kLambda)) {
        state.SkipWithError("lambda_virus.fa.gz is missing: install Debian's bowtie2-examples");
        return;
    }
    Tile(state, LambdaLetters());
}
BENCHMARK(TileLambda)->Iterations(1)->Unit(benchmark::kSecond);

void TileLambdaUnified(benchmark::State& state)
{
    if (!std::filesystem::exists(kLambda)) {
        state.SkipWithError("lambda_virus.fa.gz is missing: install Debian's bowtie2-examples");
        return;
    }
    Tile(state, LambdaLetters(), PPreferences::kUnifiedModel);
}
BENCHMARK(TileLambdaUnified)->Iterations(1)->Unit(benchmark::kSecond);

void TileOneMegabase(benchmark::State& state)
{
    Tile(state, RandomLetters(1000000), PPreferences::kClassicModel, Ntthal::kSkipped);
}
BENCHMARK(TileOneMegabase)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
