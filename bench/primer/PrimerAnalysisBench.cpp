// Analysing 10,000 random 20-mers against a random 50,000-base template:
// the false priming scan by the template's word index and by the plain
// comparison of every start, and the whole analysis of a primer under the classic (0) and the
// unified (1) thermodynamic model.
#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t templateLength = 50000;
// One iteration of each benchmark handles this many primers, so CountPrimers multiplies by it; a
// loop over fewer would make its figures wrong.
constexpr std::size_t primerCount = 10000;
constexpr std::size_t primerLength = 20;

std::string RandomBases(std::mt19937& random, std::size_t length)
{
    static const char bases[] = "ACGT";
    // Both ends are included, so the index runs from 0 to 3 and never reaches the literal's
    // closing null.
    std::uniform_int_distribution<int> pick(0, 3);
    std::string text(length, 'A');
    for (char& letter : text)
        letter = bases[pick(random)];
    return text;
}

// Complements in place without reversing, so letter i pairs with letter i of the input: AACG gives
// TTGC. Anything other than A, C or G becomes A.
std::string Complement(std::string text)
{
    for (char& letter : text)
        letter = letter == 'A' ? 'T' : letter == 'C' ? 'G' : letter == 'G' ? 'C' : 'A';
    return text;
}

// Gives the analysis a template with both strands, the second made from the first, and fixed
// answers for the rest.
class BenchDocument : public PAnalysisDocument {
public:
    explicit BenchDocument(const std::string& text) : primerTemplate(text, Complement(text)) {}

    const PPrimerTemplate& GetPrimerTemplate() const override { return primerTemplate; }
    RatingWeights GetRatingWeights() const override { return {}; }
    int GetSortCriterion() const override { return 1; }
    int GetCurrentFirstBaseNumber() const override { return 1; }

private:
    PPrimerTemplate primerTemplate;
};

// One generator with a fixed seed draws the template first and then the primers, so changing
// either length or the order of the draws changes the data that timings are compared on.
struct Workload {
    Workload()
    {
        std::mt19937 random(20261214);
        document = std::make_unique<BenchDocument>(RandomBases(random, templateLength));
        for (std::size_t i = 0; i < primerCount; ++i)
            primers.push_back(RandomBases(random, primerLength));
    }

    std::unique_ptr<BenchDocument> document;
    std::vector<std::string> primers;
};

// Built at the first call and then shared, so callers fetch it before their timed loop to keep its
// making out of the measurement.
const Workload& SharedWorkload()
{
    static const Workload workload;
    return workload;
}

// Call after the timed loop, when the iteration count is complete. With 2 iterations in 4 seconds,
// 20,000 primers give 5,000 primers/s and, inverted, 0.0002 seconds a primer.
void CountPrimers(benchmark::State& state)
{
    const double primers = double(state.iterations()) * double(primerCount);
    state.counters["primers/s"] = benchmark::Counter(primers, benchmark::Counter::kIsRate);
    state.counters["time/primer"] =
        benchmark::Counter(primers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <bool indexed>
void FalsePrimingScan(benchmark::State& state)
{
    const Workload& workload = SharedWorkload();
    const PPrimerTemplate& primerTemplate = workload.document->GetPrimerTemplate();
    for (auto _ : state) {
        std::size_t sites = 0;
        for (const std::string& primer : workload.primers) {
            // The strings and the scan are made inside the timed loop for both variants, so the
            // two differ only in the search method.
            const PPrimerStrings strings(primer);
            const PFalsePrimingScan scan(strings, -1, PFalsePrimingScan::Orientations::both);
            sites += (indexed ? scan.Find(primerTemplate) : scan.FindByFullScan(primerTemplate)).size();
        }
        benchmark::DoNotOptimize(sites);
    }
    CountPrimers(state);
}

void BM_FalsePrimingScanIndexed(benchmark::State& state)
{
    FalsePrimingScan<true>(state);
}

void BM_FalsePrimingScanFullReference(benchmark::State& state)
{
    FalsePrimingScan<false>(state);
}

// Each primer is made, analysed and released in turn, as the search does.
void BM_AnalyzePrimer(benchmark::State& state)
{
    const Workload& workload = SharedWorkload();
    // The settings are shared by the whole process, so the conditions are kept here and put back
    // after the loop, lest they leak into later benchmarks.
    const AnalysisConditions before = PAnalysisSettings::Current().GetConditions();
    AnalysisConditions conditions = before;
    conditions.model = state.range(0) == 0 ? ThermodynamicModel::classic : ThermodynamicModel::unified;
    // Salt correction and ion concentrations are the same for both arguments, leaving the model as
    // the only difference.
    conditions.saltCorrection = SaltCorrection::owczarzy2008;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.0015;
    PAnalysisSettings::Current().SetConditions(conditions);
    PAnalysisSettings::Current().SetDesignDocument(workload.document.get());
    for (auto _ : state) {
        int ratings = 0;
        for (const std::string& primer : workload.primers) {
            const PCPrimer analyzed(RWCString(primer), -1, 1, 0, 1);
            ratings += analyzed.GetRating();
        }
        benchmark::DoNotOptimize(ratings);
    }
    // The settings were given a plain pointer to a document that the workload owns; it is cleared
    // here once the loop is done.
    PAnalysisSettings::Current().SetDesignDocument(nullptr);
    PAnalysisSettings::Current().SetConditions(before);
    CountPrimers(state);
}

}  // namespace

BENCHMARK(BM_FalsePrimingScanIndexed)->Unit(benchmark::kMillisecond);
// A single pass is already about 10,000 times 50,000, or 500 million, starts, so the repeat count
// is fixed at one.
BENCHMARK(BM_FalsePrimingScanFullReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AnalyzePrimer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
