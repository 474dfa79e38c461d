// The automatic PCR pair search with the default criteria on a 50,000-base real-looking template,
// without a background and with a 5,000,000-base background (the template and random host
// bases) whose pairs are rated down: the background's index is in memory, as it is from the
// second search of a session on, so the difference is the check of the pairs.
#include "cli/PHeadlessDesignHost.h"
#include "PTemplateMaker.h"

#include "background/PLoadedBackground.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "store/PPreferences.h"
#include "store/PSilentProgress.h"
#include "support/SilentMessages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t kTemplateLength = 50000;
constexpr std::size_t kBackgroundLength = 5000000;

// A folder of the run's own holding the background file and the index cache.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantiro-bench-XXXXXX").string();
        itsPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(itsPath, ignored);
    }
    std::filesystem::path Path() const { return itsPath; }

private:
    std::filesystem::path itsPath;
};

void BackgroundSearch(benchmark::State& state)
{
    const bool withBackground = state.range(0) != 0;
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.ApplyAnalysisConditions();
    const std::string text = PTemplateMaker::RealLooking(kTemplateLength, 7);
    BenchFolder folder;
    const std::filesystem::path file = folder.Path() / "host.fa";
    std::ofstream(file) << ">plasmid\n" << text << "\n>host\n"
                        << PTemplateMaker::Random(kBackgroundLength - kTemplateLength, 11) << "\n";
    PLoadedBackground backgrounds(folder.Path() / "cache");
    PSilentProgress silent;
    backgrounds.Obtain({file}, silent);

    PSearchCriteria criteria = PSearchCriteria::MakeDefault();
    if (withBackground) {
        criteria.offTarget.files = {file.string()};
        criteria.offTarget.action = POffTargetSettings::kRateDown;
    }
    SilentMessages messages;
    PHeadlessDesignHost desktop{nullptr};
    PDesignSource source;
    source.sequence = text;
    source.antisense = PTemplateMaker::Complement(text);
    int64_t pairs = 0;
    for (auto _ : state) {
        auto document = std::make_unique<PPrimerDesignDoc>(source, preferences, desktop, messages);
        PHeadlessSearchProgress progress;
        auto search = std::make_unique<PSearchEngine>(*document, std::make_unique<PSearchCriteria>(criteria), progress);
        search->UseBackgrounds(backgrounds);
        search->Run();
        state.PauseTiming();
        pairs = static_cast<int64_t>(PSearchResults::Count(search->GetResults().pairs));
        search.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}

}  // namespace

BENCHMARK(BackgroundSearch)->ArgName("background")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
