#include "search_gui/PWindowedSearchProgress.h"

#include "search/PSearchCriteria.h"
#include "search_gui/PSearchProgressWindow.h"

PWindowedSearchProgress::PWindowedSearchProgress(PPrimerDesignDoc& document)
    : window(new PSearchProgressWindow(document, nullptr))
{
    window->ShowRunning();
}

PWindowedSearchProgress::~PWindowedSearchProgress()
{
    window->Close();
}

void PWindowedSearchProgress::SetStatus(const std::string& text)
{
    window->SetStatus(text);
}

void PWindowedSearchProgress::ClearFigures()
{
    window->ClearFigures();
}

void PWindowedSearchProgress::SetFigure(bool sense, int row, int64_t value)
{
    window->SetFigure(sense, row, value);
}

void PWindowedSearchProgress::SetCriterionLight(int row, Light light)
{
    window->SetCriterionLight(row, light);
}

void PWindowedSearchProgress::SetLevelLight(int level, Light light)
{
    window->SetLevelLight(level, light);
}

void PWindowedSearchProgress::SetPairLight(Light light)
{
    window->SetPairLight(light);
}

void PWindowedSearchProgress::SetPairsFound(int64_t count)
{
    window->SetPairsFound(count);
}

void PWindowedSearchProgress::Redraw()
{
    window->Redraw();
}

bool PWindowedSearchProgress::PollAbort()
{
    return window->PollAbort();
}
