// The Search Results window over 1,000 pairs and 5,000 sense primers: opening it and sorting
// the sense list, and the repaint of one scroll step.
#include "PWindowBenchSetting.h"

#include "common/CommandIds.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultList.h"
#include "search_gui/PSearchResultGrid.h"
#include "search_gui/PSearchResultsWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::size_t kTemplateLength = 20000;
constexpr int kSensePrimers = 5000;
constexpr int kPairs = 1000;

struct Setting : PWindowBenchSetting {
    Setting() : PWindowBenchSetting(kTemplateLength, 3)
    {
        document = std::make_unique<PPrimerDesignDoc>(source, preferences, desktop, messages);
        PSearchResults results;
        results.sense = std::make_unique<PResultList>();
        results.antisense = std::make_unique<PResultList>();
        results.pairs = std::make_unique<PResultList>();
        for (int i = 0; i < kSensePrimers; ++i)
            results.sense->insert(new PCPrimer(i * 3, 18 + i % 5, source.sequence, int16_t{1}, int16_t{0}, int16_t{0}));
        for (int i = 0; i < kPairs / 20; ++i)
            results.antisense->insert(
                new PCPrimer(600 + i * 40, 20, source.antisense, int16_t{0}, int16_t{0}, int16_t{0}));
        for (int p = 0; p < kPairs; ++p) {
            auto* sense = static_cast<PCPrimer*>(results.sense->at(std::size_t(p / 50)));
            auto* antisense = static_cast<PCPrimer*>(results.antisense->at(std::size_t(p % 50)));
            results.pairs->insert(new PPair(sense, antisense));
        }
        document->AcceptSearchResults(std::move(results));
    }

    std::unique_ptr<PPrimerDesignDoc> document;
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void BM_OpenAndSortSensePrimers(benchmark::State& state)
{
    Setting& setting = TheSetting();
    for (auto _ : state) {
        auto* window = new PSearchResultsWindow(nullptr, *setting.document, PWR_CRect(20, 20, 400, 400), nullptr);
        window->DoCommand(CommandIds::kShowSenseResultsCommand);
        window->DoCommand(CommandIds::kSortByTmCommand);
        benchmark::DoNotOptimize(window->GetGrid());
        delete window;
    }
}
BENCHMARK(BM_OpenAndSortSensePrimers)->Unit(benchmark::kMillisecond);

void BM_ScrollRepaint(benchmark::State& state)
{
    Setting& setting = TheSetting();
    auto* window = new PSearchResultsWindow(nullptr, *setting.document, PWR_CRect(20, 20, 400, 400), nullptr);
    window->DoCommand(CommandIds::kShowSenseResultsCommand);
    PSearchResultGrid& grid = *window->GetGrid();
    long position = 0;
    for (auto _ : state) {
        position = (position + 7) % kSensePrimers;
        grid.VScroll(SC_THUMB, static_cast<UNITS>(position));
        window->DrawNow();
    }
    delete window;
}
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
