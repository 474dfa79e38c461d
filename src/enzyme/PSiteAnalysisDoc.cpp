#include "enzyme/PSiteAnalysisDoc.h"

#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"

PSiteAnalysisDoc::PSiteAnalysisDoc(PWR_CApplication* application, long id, PSequenceDoc& sequences,
                                   std::unique_ptr<PSiteAnalysisModel> model)
    : PWR_CDocument(application, id), model(std::move(model)), sequences(sequences),
      enzymeModel(this->model->GetEnzymes()), motifModel(this->model->GetMotifs())
{
}

PSiteAnalysisDoc::~PSiteAnalysisDoc()
{
    // The windows read the results and lists; they go first.
    while (!GetWindows().empty())
        delete GetWindows().back();
}

void PSiteAnalysisDoc::SetSequence(const std::string& text)
{
    model->SetSequence(text.c_str(), static_cast<std::int32_t>(text.size()));
}

long PSiteAnalysisDoc::GetCurrentFirstBaseNumber() const
{
    return sequences.GetFirstBaseNumber();
}

void PSiteAnalysisDoc::GetSegmentText(PTextField& numbers, PTextField& second, PTextField& stretch, long first,
                                      long count) const
{
    sequences.GetSegmentText(numbers, second, stretch, first, count, nullptr, false);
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

void PSiteAnalysisDoc::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd)
        PWR_CDocument::DoMenuCommand(menuItem, shift, control);
}
