// A keystroke in the Tarvelyn window: the edit of a 50,000-letter sequence, mirrored into its
// anti-sense strand, and the repaint of the window that follows.
#include "seqedit/PSequenceTextView.h"
#include "seqedit/PTarvelynStandaloneHost.h"
#include "seqedit/PTarvelynWindow.h"

#include "app/PLineTable.h"
#include "app/PMessageSink.h"
#include "app/PProgressSink.h"
#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "app/PSequenceDocHost.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "platform/toolkit/xvt_app.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class QuietMessages : public PMessageSink {
public:
    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    void InternalConflict(int) override {}
};

class NoProgress : public PProgressSink {
public:
    std::unique_ptr<PProgressMeter> Open(const std::string&, const std::string&, bool) override { return nullptr; }
};

class BenchHost : public PSequenceDocHost {
public:
    bool GetSeqFileFlag() const override { return false; }
    void SetSeqFileFlag(bool) override {}
    void UpdateMenus() override {}
    std::string GetDefaultFolder() const override { return "/tmp"; }
    bool AskSaveFile(PFileLocation&) override { return false; }
    PSequenceWindow* CreateSequenceWindow(PSequenceDoc&) override { return nullptr; }
    void OpenImportWindow(PSequenceDoc&, PLineTable&, std::size_t, PSequence*) override {}
    bool IsAppendingToDesign() const override { return false; }
    void AppendToDesign(const std::string&) override {}
    void MarkDependentDocuments() override {}
    void ReleaseDependentDocuments() override {}
    bool SaveAlignment() override { return true; }
};

struct Editor {
    Editor()
    {
        application.OpenTaskWindow(9001, "Vantiro", "Vantiro");
        application.GetTaskWindow()->Show();
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += "ACGTTGCAAC";
        doc.SetCurrentName("bench");
        doc.SetViewText(0, text);
        doc.SetOriginalKind(PSequenceDoc::kDNA);
        doc.SetShownKind(PSequenceDoc::kDNA);
        window = new PTarvelynWindow(doc, host);
        // In view of the task window, so that repaints really paint.
        window->Size(PWR_CRect(0, 0, 790, 590));
        // Room for one letter: the bench types one and takes it back.
        doc.SetViewText(0, text.substr(1));
        window->UpdateTitleAndViews();
        window->GetSequenceView()->SetCaret(25000);
        xvt_app_process_pending_events();
    }

    XvtApplicationScope scope;
    PWR_CApplication application;
    BenchHost docHost;
    QuietMessages messages;
    NoProgress progress;
    PSequenceDoc doc{docHost, messages, progress};
    PTarvelynStandaloneHost host;
    PTarvelynWindow* window = nullptr;
};

void KeystrokeWithRepaint(benchmark::State& state)
{
    static Editor editor;
    PSequenceTextView& view = *editor.window->GetSequenceView();
    for (auto _ : state) {
        view.DoKey(PWR_CKey('G', 'G'));
        editor.window->DrawNow();
        view.DoKey(PWR_CKey(K_BS, K_BS));
        editor.window->DrawNow();
    }
    state.SetItemsProcessed(2 * state.iterations());
    benchmark::DoNotOptimize(editor.doc.GetViewText(0).size());
}

} // namespace

BENCHMARK(KeystrokeWithRepaint)->Unit(benchmark::kMillisecond);
