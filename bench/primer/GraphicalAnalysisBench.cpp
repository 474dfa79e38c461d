// The Graphical Sequence Analysis window on a 50,000-base sequence: each profile computed and
// its graph built and painted, in a window of its opening size and in a wide one.
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CDocument.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "primer_gui/PGraph.h"
#include "primer_gui/PGraphOwner.h"
#include "primer_gui/PGraphicalAnalysisWindow.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr std::size_t kSequenceLength = 50000;

class BenchOwner : public PGraphOwner {
public:
    BenchOwner() : document(&application, PWR_CGlobalClassLib::GetId())
    {
        std::mt19937 random(50);
        sequence.assign(kSequenceLength, 'A');
        for (char& base : sequence)
            base = "ACGT"[random() % 4];
    }

    PWR_CDocument& GetGraphDocument() override { return document; }
    PWR_CController* GetPreferencesController() const override { return nullptr; }
    const std::string& GetGraphSequence() const override { return sequence; }
    int GetFirstBaseNumber() const override { return 1; }
    int GetDefaultPrimerLength() const override { return 20; }
    bool IsAlignmentDesign() const override { return false; }
    POligoTmProfile::Conditions GetProfileConditions() const override { return {}; }

private:
    XvtApplicationScope scope;
    PWR_CApplication application;
    PWR_CDocument document;
    std::string sequence;
};

BenchOwner& TheOwner()
{
    static BenchOwner owner;
    return owner;
}

// Kind 0 GC%, 1 melting temperature, 2 stability; the second argument widens the window.
void BM_GraphicalAnalysis(benchmark::State& state)
{
    PGraphicalAnalysisWindow window(TheOwner());
    if (state.range(1) != 0)
        window.Size(PWR_CRect(0, 0, 1800, 375));
    for (auto _ : state) {
        window.SelectGraph(int(state.range(0)));
        window.DrawNow();
        benchmark::DoNotOptimize(window.GetGraph());
    }
    state.counters["columns"] = double(window.GetGraph()->GetVisibleColumns());
}
BENCHMARK(BM_GraphicalAnalysis)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"kind", "wide"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
