// The automatic PCR pair search with the default criteria on templates of 1,000, 10,000 and
// 50,000 bases (the program's maximum), random and real-looking, and at 50,000 under each
// thermodynamic model: from the Primer Design command's document to the end of the run, on one core;
// and the ratio of the search's time under the unified model to that under the classic one.
#include "cli/PHeadlessDesignHost.h"
#include "PTemplateMaker.h"

#include "platform/heap/OsHeapPolicy.h"

#include "store/PPreferences.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "support/SilentMessages.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <thread>
#include <time.h>

namespace {

// The program keeps freed memory in its heap from its start; so does the bench, or glibc would
// give the search's blocks back after each run and fault them in again in the next.
const bool heapPolicySet = [] {
    OsHeapPolicy::KeepFreedMemory();
    return true;
}();

PPreferences DefaultPreferences()
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.ApplyAnalysisConditions();
    return preferences;
}

struct SearchOutcome {
    int64_t pairs = 0;
    int32_t level = 0;
};

// Times the search of the text under the preferences, from the document to the end of the run.
SearchOutcome TimeSearches(benchmark::State& state, const std::string& text, const PPreferences& preferences)
{
    SilentMessages messages;
    PHeadlessDesignHost desktop{nullptr};
    SearchOutcome outcome;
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
        outcome.pairs = static_cast<int64_t>(PSearchResults::Count(search->GetResults().pairs));
        outcome.level = search->GetCriteria()->stringency;
        search.reset();
        document.reset();
        state.ResumeTiming();
    }
    return outcome;
}

std::string TemplateOf(std::size_t length, bool realLooking)
{
    return realLooking ? PTemplateMaker::RealLooking(length, 7) : PTemplateMaker::Random(length, 7);
}

void PairSearch(benchmark::State& state, bool realLooking)
{
    const SearchOutcome outcome =
        TimeSearches(state, TemplateOf(static_cast<std::size_t>(state.range(0)), realLooking), DefaultPreferences());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pairs"] = static_cast<double>(outcome.pairs);
    state.counters["stringency"] = outcome.level;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 50,000 bases under the classic (0) and the unified (1) model with the Owczarzy 2008 salt
// correction at the default buffer.
void ModelSearch(benchmark::State& state, bool realLooking)
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.thermodynamicModel = state.range(0) == 0 ? PPreferences::kClassicModel : PPreferences::kUnifiedModel;
    preferences.saltCorrection = PPreferences::kSaltOwczarzy2008;
    preferences.dntpConcentration = 0.8f;
    preferences.ApplyAnalysisConditions();
    const SearchOutcome outcome = TimeSearches(state, TemplateOf(50000, realLooking), preferences);
    state.counters["pairs"] = static_cast<double>(outcome.pairs);
    PPreferences::MakeDefaults().ApplyAnalysisConditions();
}

PPreferences ModelPreferences(int model)
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.thermodynamicModel = model;
    preferences.saltCorrection = PPreferences::kSaltOwczarzy2008;
    preferences.dntpConcentration = 0.8f;
    return preferences;
}

// One search of the text under the preferences, in CPU seconds of this thread.
double SearchSeconds(const std::string& text, PPreferences preferences)
{
    preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PHeadlessDesignHost desktop{nullptr};
    PDesignSource source;
    source.sequence = text;
    source.antisense = PTemplateMaker::Complement(text);
    auto document = std::make_unique<PPrimerDesignDoc>(source, preferences, desktop, messages);
    PHeadlessSearchProgress progress;
    auto search = std::make_unique<PSearchEngine>(
        *document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
    timespec start{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    search->Run();
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// The search on a thread of its own, so that no figure kept on a thread by an earlier run helps it.
double FreshThreadSearchSeconds(const std::string& text, const PPreferences& preferences)
{
    double seconds = 0;
    std::thread([&] { seconds = SearchSeconds(text, preferences); }).join();
    return seconds;
}

// The 50,000-base search under the unified model, structures by alignment, beside the same
// search under the classic model in the same run: the ratio of their CPU times.
void ModelRatio(benchmark::State& state, bool realLooking)
{
    const std::string text = TemplateOf(50000, realLooking);
    double classic = 0;
    double unified = 0;
    for (auto _ : state) {
        classic += FreshThreadSearchSeconds(text, ModelPreferences(PPreferences::kClassicModel));
        unified += FreshThreadSearchSeconds(text, ModelPreferences(PPreferences::kUnifiedModel));
    }
    const double runs = double(state.iterations());
    state.counters["classic_ms"] = classic / runs * 1000;
    state.counters["unified_ms"] = unified / runs * 1000;
    state.counters["unified_over_classic"] = classic > 0 ? unified / classic : 0;
    PPreferences::MakeDefaults().ApplyAnalysisConditions();
}

}  // namespace

BENCHMARK_CAPTURE(PairSearch, random, false)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PairSearch, real_looking, true)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelSearch, random, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelSearch, real_looking, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelRatio, random, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModelRatio, real_looking, true)->Unit(benchmark::kMillisecond);
