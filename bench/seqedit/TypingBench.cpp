// A keystroke in the Tarvelyn window: the edit of a 50,000-letter sequence, mirrored into its
// anti-sense strand, and the repaint of the window that follows.
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynStandaloneHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "platform/toolkit/xvt_app.h"
#include "support/HeadlessSequenceDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Editor {
    Editor()
    {
        application.OpenTaskWindow(9001, "Vantiro", "Vantiro");
        application.GetTaskWindow()->Show();
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += "ACGTTGCAAC";
        doc.GetForms().TypeIn({0, 0, text, {}, false, false});
        window = new PTarvelynWindow(doc, host);
        // In view of the task window, so that repaints really paint.
        window->Size(PWR_CRect(0, 0, 790, 590));
        // Room for one letter: the bench types one and takes it back.
        doc.GetForms().TypeIn({0, 1, {}, {}, false, false});
        window->UpdateTitleAndViews();
        window->GetSequenceView()->SetCaret(25000);
        xvt_app_process_pending_events();
    }

    XvtApplicationScope scope;
    PWR_CApplication application;
    HeadlessSequenceDoc headless{PSequenceDoc::kDNA};
    PSequenceDoc& doc = headless.Doc();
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
