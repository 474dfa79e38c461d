// The automatic PCR pair search on the 50,000-base real-looking template, headless and in the
// Search Progress window side by side: what the window adds, how long the search goes between
// repaints, and how long an abort takes to stop it.
#include "PWindowBenchSetting.h"

#include "common/CommandIds.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search_gui/PSearchProgressWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTemplateLength = 50000;

struct Setting : PWindowBenchSetting {
    Setting() : PWindowBenchSetting(kTemplateLength, 7) {}
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

std::unique_ptr<PSearchCriteria> PairCriteria()
{
    return std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
}

// The window as the search sees it, timing the gaps between the repaints it lets happen and,
// when asked, pressing abort once the first strand's candidates are counted.
class TimedWindow : public PSearchProgressWindow {
public:
    TimedWindow(PPrimerDesignDoc& document, bool abortEarly)
        : PSearchProgressWindow(document, PairCriteria()), abortEarly(abortEarly)
    {
    }

    bool PollAbort() override
    {
        const bool aborted = PSearchProgressWindow::PollAbort();
        NoteRepaint();
        return aborted;
    }
    void Redraw() override
    {
        PSearchProgressWindow::Redraw();
        NoteRepaint();
    }
    void SetFigure(bool sense, int row, int64_t value) override
    {
        PSearchProgressWindow::SetFigure(sense, row, value);
        if (abortEarly && row == 0 && abortedAt == Clock::time_point{}) {
            abortedAt = Clock::now();
            DoCommand(CommandIds::kAbortSearchCommand);
        }
    }

    void Run()
    {
        Show();
        lastRepaint = Clock::now();
        DoCommand(CommandIds::kRunSearchCommand);
        stoppedAt = Clock::now();
        NoteGap(stoppedAt);
    }

    bool abortEarly;
    Clock::time_point abortedAt{};
    Clock::time_point stoppedAt{};
    Clock::duration longestGap{};

private:
    void NoteRepaint()
    {
        if (GetRepaintCount() == repaintsSeen)
            return;
        repaintsSeen = GetRepaintCount();
        NoteGap(Clock::now());
    }
    void NoteGap(Clock::time_point now)
    {
        longestGap = std::max(longestGap, now - lastRepaint);
        lastRepaint = now;
    }

    long repaintsSeen = 0;
    Clock::time_point lastRepaint{};
};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void HeadlessSearch(benchmark::State& state)
{
    Setting& setting = TheSetting();
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(setting.source, setting.preferences, setting.desktop,
                                                           setting.messages);
        PHeadlessSearchProgress progress;
        PSearchEngine engine(*document, PairCriteria(), progress);
        benchmark::DoNotOptimize(engine.Run());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void WindowSearch(benchmark::State& state)
{
    Setting& setting = TheSetting();
    double repaints = 0;
    double longestGap = 0;
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(setting.source, setting.preferences, setting.desktop,
                                                           setting.messages);
        auto* window = new TimedWindow(*document, false);
        window->Run();
        state.PauseTiming();
        repaints = static_cast<double>(window->GetRepaintCount());
        longestGap = std::max(longestGap, Milliseconds(window->longestGap));
        window->Close();
        delete window;
        document.reset();
        state.ResumeTiming();
    }
    state.counters["repaints"] = repaints;
    state.counters["longest_gap_ms"] = longestGap;
}

void AbortToStop(benchmark::State& state)
{
    Setting& setting = TheSetting();
    double longest = 0;
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(setting.source, setting.preferences, setting.desktop,
                                                           setting.messages);
        auto* window = new TimedWindow(*document, true);
        window->Run();
        state.PauseTiming();
        longest = std::max(longest, Milliseconds(window->stoppedAt - window->abortedAt));
        window->Close();
        delete window;
        document.reset();
        state.ResumeTiming();
    }
    state.counters["abort_to_stop_ms"] = longest;
}

} // namespace

BENCHMARK(HeadlessSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(AbortToStop)->Unit(benchmark::kMillisecond);
