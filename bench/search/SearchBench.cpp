// The automatic PCR pair search with the default criteria on templates of 1,000, 10,000 and
// 50,000 bases (the program's maximum), random and real-looking: from the Primer Design
// command's document to the end of the run, on one core.
#include "PNoDesktop.h"
#include "PTemplateMaker.h"

#include "store/PPreferences.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "support/SilentMessages.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

PPreferences DefaultPreferences()
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.ApplyAnalysisConditions();
    return preferences;
}

void PairSearch(benchmark::State& state, bool realLooking)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = realLooking ? PTemplateMaker::RealLooking(length, 7) : PTemplateMaker::Random(length, 7);
    const PPreferences preferences = DefaultPreferences();
    SilentMessages messages;
    PNoDesktop desktop;
    int64_t pairs = 0;
    int32_t level = 0;
    PDesignSource source;
    source.sequence = text;
    source.antisense = PTemplateMaker::Complement(text);
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(source, preferences, desktop, messages);
        PHeadlessSearchProgress progress;
        auto search = std::make_unique<PSearchEngine>(
            *document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
        search->Run();
        // The results stay with the document in the program; freeing them is not the search's time.
        state.PauseTiming();
        pairs = static_cast<int64_t>(PSearchResults::Count(search->GetResults().pairs));
        level = search->GetCriteria()->stringency;
        search.reset();
        document.reset();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["stringency"] = level;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK_CAPTURE(PairSearch, random, false)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PairSearch, real_looking, true)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
