/*
 * Ties the analysis model to its windows: it opens the analysis window, runs the search that
 * window asks for and shows the result in a sites window. Control comes back through FindSites,
 * which closes the asking window before searching. The two window pointers do not own their
 * windows; ForgetWindow clears them when a window goes, so they can be tested against null.
 */
#include "enzyme_gui/PSiteAnalysisDoc.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "enzyme_gui/PPrintAnalysisDialog.h"
#include "enzyme_gui/PSiteAnalysisWindow.h"
#include "enzyme_gui/PSiteSearchProgressWindow.h"
#include "enzyme_gui/PSitesWindow.h"
#include "platform/collect/RWCollection.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"

// The parameter has been moved from by the time the list models are built, hence this->model. It
// also relies on model being declared before them, since members are initialised in declaration
// order.
PSiteAnalysisDoc::PSiteAnalysisDoc(PWR_CApplication* application, long id, PSequenceDoc& sequences,
                                   std::unique_ptr<PSiteAnalysisModel> model)
    : PWR_CDocument(application, id), model(std::move(model)), sequences(sequences),
      enzymeModel(this->model->GetEnzymes()), motifModel(this->model->GetMotifs())
{
}

PSiteAnalysisDoc::~PSiteAnalysisDoc()
{
    // The windows read the results and lists.
    CloseWindowsForGood();
}

void PSiteAnalysisDoc::SetSequence(const std::string& text)
{
    model->SetSequence(text);
}

long PSiteAnalysisDoc::GetCurrentFirstBaseNumber() const
{
    return sequences.GetFirstBaseNumber();
}

void PSiteAnalysisDoc::OpenAnalysisWindow(PEnzymeList::Kind kind)
{
    // The pointer is stored before the modal run so that ForgetWindow can match it when the window
    // closes during that run.
    analysisWindow = new PSiteAnalysisWindow(*this, true, kind);
    analysisWindow->DoModal();
}

void PSiteAnalysisDoc::FindSites(std::string_view text, PEnzymeList::Kind kind, std::int32_t offset,
                                 std::int32_t maxSites, bool openSitesWindow, PSiteAnalysisWindow& asking)
{
    // From here on the asking window must not be used. The text has to outlive it, because a
    // string_view holds no copy.
    asking.Close();
    const std::size_t items = model->GetList(kind).GetSelectedItems()->entries();
    std::unique_ptr<PSiteSearchProgressWindow> progress;
    if (PSiteSearch::ShowsProgress(text.size(), true, items))
        progress = std::make_unique<PSiteSearchProgressWindow>(this, kind, static_cast<int>(items));
    const PSiteSearch::Outcome outcome =
        model->FindSites(text, model->GetHits(kind), model->GetAbsent(kind), offset, kind, maxSites, true, progress.get());
    // Removes the progress window before a note or the sites window appears. It may be null, when
    // the search was too small to show one.
    progress.reset();
    if (!outcome.complete || !openSitesWindow)
        return;
    if (sitesWindow != nullptr)
        sitesWindow->Close();
    if (outcome.capped)
        xvt_dm_post_note(kind == PEnzymeList::enzymes ? "Showing only the first %i sites for some enzymes."
                                                      : "Showing only the first %i sites for some motifs.",
                         static_cast<int>(PSiteSearch::maxPositions));
    sitesWindow = new PSitesWindow(*this, kind);
}

void PSiteAnalysisDoc::ForgetWindow(const PWR_CWindow* window)
{
    if (window == sitesWindow)
        sitesWindow = nullptr;
    if (window == analysisWindow)
        analysisWindow = nullptr;
}

bool PSiteAnalysisDoc::CloseWindows(bool testOnly)
{
    if (testOnly) {
        for (const PWR_CWindow* window : GetWindows()) {
            if (!window->IsClosed())
                return true;
        }
        return false;
    }
    CloseAll();
    return true;
}

bool PSiteAnalysisDoc::WriteTables()
{
    for (;;) {
        RWCString error;
        if (model->SaveTables(error))
            return true;
        // The first button, Retry, is the default response and goes round again with a fresh error
        // text; another answer gives up.
        if (xvt_dm_post_ask("Retry", "Cancel", nullptr,
                            "%s\nThe file was left as it was and the edited lists are still held. Try again?",
                            error.data()) != RESP_DEFAULT)
            return false;
    }
}

void PSiteAnalysisDoc::DoCommand(long command, void* data)
{
    if (command != NULLcmd)
        PWR_CDocument::DoCommand(command, data);
}

// Print reports the search the sites window shows, whatever has been searched since.
void PSiteAnalysisDoc::DoMenuCommand(long menuItem, bool shift, bool control)
{
    // With no sites window open, the enzyme results are printed, even if the last search was for
    // motifs.
    if (menuItem == CommandIds::kPrintItem) {
        new PPrintAnalysisDialog(sitesWindow != nullptr ? sitesWindow->GetResult()
                                                        : PSiteSearchResult::Of(*model, PEnzymeList::enzymes),
                                 sequences.GetCurrentName());
        return;
    }
    if (menuItem != NULLcmd)
        PWR_CDocument::DoMenuCommand(menuItem, shift, control);
}
