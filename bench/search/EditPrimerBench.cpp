// One edit in the Edit Primer window on a 50,000-base real-looking template: the primer built
// again and analysed against the whole template (false priming included), its figures,
// structures and restriction sites shown, and the window painted.
#include "PTemplateMaker.h"

#include "store/PPreferences.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "search_gui/PEditPrimerLine.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "support/HeadlessSequenceDoc.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr std::size_t kTemplateLength = 50000;
constexpr std::int32_t kPrimerPlace = 24000;

struct Setting {
    Setting()
    {
        preferences.ApplyAnalysisConditions();
        PDesignSource source;
        source.sequence = PTemplateMaker::RealLooking(kTemplateLength, 7);
        source.antisense = PTemplateMaker::Complement(source.sequence);
        text = source.sequence;
        RWCString error;
        std::unique_ptr<PSiteAnalysisModel> model = PSiteAnalysisModel::Open(RWCString(VANTIRO_HOME_DATA "/"), error);
        if (!model)
            throw std::runtime_error(error.str());
        sites = new PSiteAnalysisDoc(&application, PWR_CGlobalClassLib::GetId(), headless.Doc(), std::move(model));
        sites->SetSequence(text);
        design = new PPrimerDesignDocument(&application, PWR_CGlobalClassLib::GetId(), source, preferences,
                                           headless.Doc());
        if (!design->GetDoc().MakeCurrentPair(kPrimerPlace, kPrimerPlace + 400))
            throw std::runtime_error("no pair");
    }

    XvtApplicationScope scope;
    PWR_CApplication application;
    HeadlessSequenceDoc headless{PSequenceDoc::kDNA};
    PPreferences preferences = PPreferences::MakeDefaults();
    std::string text;
    PSiteAnalysisDoc* sites = nullptr;
    PPrimerDesignDocument* design = nullptr;
};

// The DNA line alternates between the primer and the primer with its last base changed; each
// Analyze builds, analyses and shows the line's primer and paints the window.
void EditAnalysedAndPainted(benchmark::State& state)
{
    static Setting setting;
    auto* window = new PEditPrimerWindow(*setting.design, setting.headless.Doc(), setting.sites);
    window->Show();
    const std::string primer = window->GetDnaLine()->GetText();
    std::string changed = primer;
    changed.back() = changed.back() == 'A' ? 'C' : 'A';
    bool flip = false;
    for (auto _ : state) {
        window->GetDnaLine()->SetText((flip = !flip) ? changed : primer);
        window->GetAnalyzeButton()->Enable();
        window->DoCommand(PEditPrimerWindow::kAnalyzeCommand);
        window->DrawNow();
        benchmark::DoNotOptimize(window->GetPrimer().GetTm());
    }
    const RWSortedVector* sites = window->GetPrimer().GetFalsePrimingSites();
    state.counters["false_priming_sites"] = sites != nullptr ? static_cast<double>(sites->entries()) : 0;
    state.counters["primer_length"] = static_cast<double>(window->GetPrimer().GetSequence().length());
    window->Close();
    delete window;
}

} // namespace

BENCHMARK(EditAnalysedAndPainted)->Unit(benchmark::kMillisecond);
