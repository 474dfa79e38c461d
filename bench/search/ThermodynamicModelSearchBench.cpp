// The automatic PCR pair search with the default criteria on a 50,000-base template, random
// and real-looking, under the classic (0) and the unified (1) thermodynamic model with the
// Owczarzy 2008 salt correction at the default buffer.
#include "PNoDesktop.h"
#include "PTemplateMaker.h"

#include "primer/PAnalysisSettings.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "store/PPreferences.h"
#include "support/SilentMessages.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t kTemplateLength = 50000;

void ModelSearch(benchmark::State& state, bool realLooking)
{
    const std::string text = realLooking ? PTemplateMaker::RealLooking(kTemplateLength, 7)
                                         : PTemplateMaker::Random(kTemplateLength, 7);
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.thermodynamicModel = state.range(0) == 0 ? PPreferences::kClassicModel : PPreferences::kUnifiedModel;
    preferences.saltCorrection = PPreferences::kSaltOwczarzy2008;
    preferences.dntpConcentration = 0.8f;
    preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PNoDesktop desktop;
    PDesignSource source;
    source.sequence = text;
    source.antisense = PTemplateMaker::Complement(text);
    int64_t pairs = 0;
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(source, preferences, desktop, messages);
        PHeadlessSearchProgress progress;
        auto search = std::make_unique<PSearchEngine>(
            *document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
        search->Run();
        state.PauseTiming();
        pairs = static_cast<int64_t>(PSearchResults::Count(search->GetResults().pairs));
        search.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    PPreferences::MakeDefaults().ApplyAnalysisConditions();
}

}  // namespace

BENCHMARK_CAPTURE(ModelSearch, random, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelSearch, real_looking, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
