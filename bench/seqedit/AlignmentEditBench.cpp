// A gap typed into a row of a 20 x 5,000 alignment in the Tarvelyn window and taken out again
// with Backspace: the keystroke's edit, the consensus kept up to date for the columns in view,
// and the repaint of what the edit changed.
#include "seqedit_gui/PAlignmentEditView.h"
#include "seqedit_gui/PTarvelynStandaloneHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/XvtApplicationScope.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dwin.h"
#include "support/HeadlessSequenceDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

// Related rows: one random ancestor with about one position in ten changed or gapped.
std::unique_ptr<MSAlignmentSet> Alignment(std::size_t count, std::size_t columns)
{
    std::mt19937 random(4711);
    std::string ancestor;
    for (std::size_t i = 0; i < columns; ++i)
        ancestor += "ACGT"[random() % 4];
    RWOrdered rows;
    for (std::size_t row = 0; row < count; ++row) {
        std::string sequence = ancestor;
        for (char& c : sequence) {
            if (random() % 10 == 0)
                c = "ACGT-"[random() % 5];
        }
        rows.append(new PMSCollectableSeq(RWCString("row" + std::to_string(row)), sequence));
    }
    auto set = std::make_unique<MSAlignmentSet>(rows);
    set->SetPath("/bench/alignment.aln");
    return set;
}

struct Editor {
    Editor()
    {
        application.OpenTaskWindow(9001, "Vantiro", "Vantiro");
        application.GetTaskWindow()->Show();
        doc.TakeAlignment(Alignment(20, 5000), "bench", PFileLocation{});
        window = new PTarvelynWindow(doc, host);
        // In view of the task window, so that repaints really paint.
        window->Size(PWR_CRect(0, 0, 790, 590));
        window->RefreshAlignmentView();
        window->DrawNow();
        xvt_app_process_pending_events();
    }

    XvtApplicationScope scope;
    PWR_CApplication application;
    HeadlessSequenceDoc headless{PSequenceDoc::kDNA};
    PSequenceDoc& doc = headless.Doc();
    PTarvelynStandaloneHost host;
    PTarvelynWindow* window = nullptr;
};

void GapEditWithRepaint(benchmark::State& state)
{
    static Editor editor;
    PAlignmentEditView& view = *editor.window->GetAlignmentView();
    MSAlignmentSet& set = *editor.doc.GetAlignmentSet();
    view.GoToColumn(view.GetFirstVisibleColumn() + 5);
    for (int i = 0; i < 2; ++i)
        view.DoKey(PWR_CKey(0, K_DOWN));
    for (auto _ : state) {
        view.DoKey(PWR_CKey(' ', ' '));
        xvt_dwin_update(editor.window->GetPort());
        view.DoKey(PWR_CKey(K_BS, K_BS));
        xvt_dwin_update(editor.window->GetPort());
    }
    state.SetItemsProcessed(2 * state.iterations());
    benchmark::DoNotOptimize(set.GetMajorityConsensus());
}

} // namespace

BENCHMARK(GapEditWithRepaint)->Unit(benchmark::kMillisecond);
