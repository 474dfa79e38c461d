// What a search works out once for its template before it judges any window, for a random
// template of 50,000 bases (the program's maximum) under the unified model: the window judge's
// tables, and the reference Tm that the stringency presets are set from.
#include "PTemplateMaker.h"
#include "search/PSearchTextsForTest.h"

#include "platform/heap/OsHeapPolicy.h"
#include "primer/POligoTmProfile.h"
#include "search/PWindowJudge.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t kTemplateLength = 50000;
constexpr int kPrimerLength = 20;

// As the program does, so that each run does not fault in afresh the blocks the last one freed.
const bool heapPolicySet = [] {
    OsHeapPolicy::KeepFreedMemory();
    return true;
}();

AnalysisConditions UnifiedConditions()
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    return conditions;
}

void WindowJudgeTables(benchmark::State& state)
{
    const PSearchTexts texts = TextsOf(PTemplateMaker::Random(kTemplateLength, 1));
    const AnalysisConditions conditions = UnifiedConditions();
    for (auto _ : state) {
        PWindowJudge judge(texts, conditions);
        benchmark::DoNotOptimize(judge);
    }
}

void ReferenceTm(benchmark::State& state)
{
    const std::string bases = PTemplateMaker::Random(kTemplateLength, 1);
    POligoTmProfile::Conditions conditions;
    conditions.thermodynamics = UnifiedConditions();
    for (auto _ : state) {
        benchmark::DoNotOptimize(POligoTmProfile::CalcOligoTm(bases, kPrimerLength, false, conditions, nullptr));
    }
}

}  // namespace

BENCHMARK(WindowJudgeTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceTm)->Unit(benchmark::kMicrosecond);
