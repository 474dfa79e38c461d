/*
 * Keeps the latest figures and lights a search reports and hands them back through getters that
 * mirror the setters. Row and level numbers outside the arrays are dropped on writing and read
 * back as no figure or as the idle light.
 */
#include "search/PHeadlessSearchProgress.h"

void PHeadlessSearchProgress::ClearFigures()
{
    for (auto& column : itsFigures) {
        column.fill(std::nullopt);
    }
}

void PHeadlessSearchProgress::SetFigure(bool sense, int row, int64_t value)
{
    if (row >= 0 && row < kRows) {
        // Sense figures lie in the first array, anti-sense ones in the second; GetFigure must pick
        // by the same rule.
        itsFigures[sense ? 0 : 1][static_cast<size_t>(row)] = value;
    }
}

void PHeadlessSearchProgress::SetCriterionLight(int row, Light light)
{
    if (row >= 0 && row < kRows) {
        itsCriterionLights[static_cast<size_t>(row)] = light;
    }
}

void PHeadlessSearchProgress::SetLevelLight(int level, Light light)
{
    if (level >= 0 && level < static_cast<int>(itsLevelLights.size())) {
        itsLevelLights[static_cast<size_t>(level)] = light;
    }
}

bool PHeadlessSearchProgress::PollAbort()
{
    // Counts the poll that reports the abort too. The request is not reset, so later polls also
    // answer true.
    ++itsPolls;
    return itsAbortRequested;
}

std::optional<int64_t> PHeadlessSearchProgress::GetFigure(bool sense, int row) const
{
    if (row < 0 || row >= kRows) {
        return std::nullopt;
    }
    return itsFigures[sense ? 0 : 1][static_cast<size_t>(row)];
}

PSearchProgress::Light PHeadlessSearchProgress::GetCriterionLight(int row) const
{
    return row >= 0 && row < kRows ? itsCriterionLights[static_cast<size_t>(row)] : Light::kIdle;
}

PSearchProgress::Light PHeadlessSearchProgress::GetLevelLight(int level) const
{
    return level >= 0 && level < static_cast<int>(itsLevelLights.size()) ? itsLevelLights[static_cast<size_t>(level)]
                                                                          : Light::kIdle;
}
