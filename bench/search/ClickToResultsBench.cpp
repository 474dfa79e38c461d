// What a user waits for: the automatic pair search on a 50,000-base real-looking template with
// the default criteria, from OK in the Search Criteria window to the filled Search Results
// window drawn, through the real windows. Beside it the parts of that path on their own: the
// search with no window, and the Search Results window opened and drawn on the same results.
#include "PTemplateMaker.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "platform/toolkit/XvtResponder.h"
#include "platform/toolkit/xvt_app.h"
#include "primer_gui/PDependentWindow.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"
#include "search/PSearchEngine.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search_gui/PSearchResultsWindow.h"
#include "store/PPreferences.h"
#include "support/HeadlessSequenceDoc.h"
#include "widgets/PCGlobalUser.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTemplateLength = 50000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The process's CPU time and page faults so far: on a shared machine the wall clock waits for
// other work, these do not.
struct Usage {
    double cpuMilliseconds = 0;
    double faults = 0;

    static Usage Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return {ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt)};
    }
};

// The program's home is the folder it starts in: a fresh one with the default criteria table.
std::string MakeHome()
{
    char pattern[] = "/tmp/vantiro-click-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("no home folder");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "data");
    std::filesystem::current_path(pattern);
    return pattern;
}

// The user's answers: "Search" to the question whether to search so many candidates.
class SearchAnyway : public XvtResponder {
public:
    int AnswerPrompt(const XvtPrompt& prompt) override
    {
        for (std::size_t i = 0; i < prompt.buttons.size(); ++i) {
            if (prompt.buttons[i] == "Search")
                return static_cast<int>(i);
        }
        throw std::runtime_error("unexpected message: " + prompt.text);
    }
    std::optional<XvtFileAnswer> AnswerFileDialog(const XvtFileRequest&) override { return std::nullopt; }
};

struct Setting {
    Setting()
    {
        XvtResponder::Install(&answers);
        if (!PSearchCriteriaFile::Save(PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()),
                                       PSearchCriteria::MakeDefault())
                 .empty())
            throw std::runtime_error("cannot write the criteria table");
        preferences.ApplyAnalysisConditions();
        PDesignSource source;
        source.sequence = PTemplateMaker::RealLooking(kTemplateLength, 7);
        source.antisense = PTemplateMaker::Complement(source.sequence);
        design = new PPrimerDesignDocument(&application, PWR_CGlobalClassLib::GetId(), source, preferences,
                                           headless.Doc());
    }

    PSearchResultsWindow* ResultsWindow() const
    {
        return dynamic_cast<PSearchResultsWindow*>(
            design->GetDoc().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
    }
    void CloseResultsWindow() const
    {
        if (PSearchResultsWindow* open = ResultsWindow()) {
            open->Close();
            xvt_app_process_pending_events();
        }
    }

    std::string home = MakeHome();
    SearchAnyway answers;
    XvtApplicationScope scope;
    PWR_CApplication application;
    HeadlessSequenceDoc headless{PSequenceDoc::kDNA};
    PPreferences preferences = PPreferences::MakeDefaults();
    PPrimerDesignDocument* design = nullptr;
};

// The home folder goes at exit; the setting stays, for its windows must not outlive the
// toolkit's own ending.
struct RemovedAtExit {
    ~RemovedAtExit() { std::filesystem::remove_all(folder); }
    std::string folder;
};

Setting& TheSetting()
{
    static Setting& setting = *new Setting;
    static const RemovedAtExit home{setting.home};
    return setting;
}

// Clicks OK in the Search Criteria window as a user would; a Search Progress window that
// stays for the user is accepted once its search has run. The click's answer, from the search
// to the Search Results window built, is timed apart from the drawing after it.
struct ClickedSearch {
    Clock::time_point clicked{};
    Clock::time_point answered{};
    Usage atClick;
    bool progressShown = false;

    void Drive(PWR_CWindow& window)
    {
        if (auto* progress = dynamic_cast<PSearchProgressWindow*>(&window)) {
            progressShown = true;
            while (!progress->HasRun())
                xvt_app_process_pending_events();
            progress->DoCommand(CommandIds::kOkCommand);
            return;
        }
        atClick = Usage::Now();
        clicked = Clock::now();
        window.DoCommand(CommandIds::kOkCommand);
        answered = Clock::now();
    }
};

void ClickToResultsDrawn(benchmark::State& state)
{
    Setting& setting = TheSetting();
    ClickedSearch search;
    PWR_CWindow::SetModalDriver([&search](PWR_CWindow& window) { search.Drive(window); });
    double progressShown = 0;
    double pairs = 0;
    double answerMs = 0;
    double cpuMs = 0;
    double faults = 0;
    for (auto _ : state) {
        search = ClickedSearch();
        new PSearchCriteriaWindow(setting.design->GetDoc());
        PSearchResultsWindow* results = setting.ResultsWindow();
        if (results == nullptr) {
            state.SkipWithError("no Search Results window");
            break;
        }
        results->DrawNow();
        const Clock::time_point drawn = Clock::now();
        const Usage used = Usage::Now();
        state.SetIterationTime(std::chrono::duration<double>(drawn - search.clicked).count());
        answerMs += Milliseconds(search.answered - search.clicked);
        cpuMs += used.cpuMilliseconds - search.atClick.cpuMilliseconds;
        faults += used.faults - search.atClick.faults;
        progressShown += search.progressShown ? 1 : 0;
        pairs = static_cast<double>(PSearchResults::Count(setting.design->GetDoc().GetResults().pairs));
        setting.CloseResultsWindow();
    }
    PWR_CWindow::SetModalDriver(nullptr);
    state.counters["pairs"] = pairs;
    state.counters["progress_shown"] = benchmark::Counter(progressShown, benchmark::Counter::kAvgIterations);
    // Until the Search Results window is built; the rest of the time is its drawing.
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void SearchWithoutWindows(benchmark::State& state)
{
    Setting& setting = TheSetting();
    for (auto _ : state) {
        PHeadlessSearchProgress progress;
        PSearchEngine engine(setting.design->GetDoc(), std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()),
                             progress);
        benchmark::DoNotOptimize(engine.Run());
    }
}

void ResultsWindowOpenedAndDrawn(benchmark::State& state)
{
    Setting& setting = TheSetting();
    PHeadlessSearchProgress progress;
    PSearchEngine engine(setting.design->GetDoc(), std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()),
                         progress);
    if (!engine.Run() || !engine.AcceptResults()) {
        state.SkipWithError("the search failed");
        return;
    }
    setting.CloseResultsWindow();
    double opened = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        setting.design->GetDoc().ShowSearchResults();
        const Clock::time_point built = Clock::now();
        setting.ResultsWindow()->DrawNow();
        opened += Milliseconds(built - start);
        state.PauseTiming();
        setting.CloseResultsWindow();
        state.ResumeTiming();
    }
    state.counters["opened_ms"] = benchmark::Counter(opened, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(ClickToResultsDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchWithoutWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(ResultsWindowOpenedAndDrawn)->Unit(benchmark::kMillisecond);
