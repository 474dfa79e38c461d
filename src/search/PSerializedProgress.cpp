#include "search/PSerializedProgress.h"

PSerializedProgress::PSerializedProgress(std::unique_ptr<PSearchProgress> shown, std::mutex& lock)
    : itsShown(std::move(shown)), itsLock(lock)
{
}

PSerializedProgress::~PSerializedProgress()
{
    std::lock_guard hold(itsLock);
    itsShown.reset();
}

void PSerializedProgress::SetStatus(const std::string& text)
{
    std::lock_guard hold(itsLock);
    itsShown->SetStatus(text);
}

void PSerializedProgress::ClearFigures()
{
    std::lock_guard hold(itsLock);
    itsShown->ClearFigures();
}

void PSerializedProgress::SetFigure(bool sense, int row, int64_t value)
{
    std::lock_guard hold(itsLock);
    itsShown->SetFigure(sense, row, value);
}

void PSerializedProgress::SetCriterionLight(int row, Light light)
{
    std::lock_guard hold(itsLock);
    itsShown->SetCriterionLight(row, light);
}

void PSerializedProgress::SetLevelLight(int level, Light light)
{
    std::lock_guard hold(itsLock);
    itsShown->SetLevelLight(level, light);
}

void PSerializedProgress::SetPairLight(Light light)
{
    std::lock_guard hold(itsLock);
    itsShown->SetPairLight(light);
}

void PSerializedProgress::SetPairsFound(int64_t count)
{
    std::lock_guard hold(itsLock);
    itsShown->SetPairsFound(count);
}

void PSerializedProgress::Redraw()
{
    std::lock_guard hold(itsLock);
    itsShown->Redraw();
}

bool PSerializedProgress::PollAbort()
{
    std::lock_guard hold(itsLock);
    return itsShown->PollAbort();
}
