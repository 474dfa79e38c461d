#pragma once

#include "search/PSearchProgress.h"

#include <array>
#include <optional>

// A search progress without a window: it keeps what a window would show, so that a headless
// run (the tests, the batch without a desktop) can read it, and aborts when asked to.
class PHeadlessSearchProgress : public PSearchProgress {
public:
    void SetStatus(const std::string& text) override { itsStatus = text; }
    void ClearFigures() override;
    void SetFigure(bool sense, int row, int64_t value) override;
    void SetCriterionLight(int row, Light light) override;
    void SetLevelLight(int level, Light light) override;
    void SetPairLight(Light light) override { itsPairLight = light; }
    void SetPairsFound(int64_t count) override { itsPairsFound = count; }
    void Redraw() override {}
    bool PollAbort() override;

    // The next poll answers true.
    void RequestAbort() { itsAbortRequested = true; }

    const std::string& GetStatus() const { return itsStatus; }
    std::optional<int64_t> GetFigure(bool sense, int row) const;
    Light GetCriterionLight(int row) const;
    Light GetLevelLight(int level) const;
    Light GetPairLight() const { return itsPairLight; }
    int64_t GetPairsFound() const { return itsPairsFound; }
    int64_t GetPollCount() const { return itsPolls; }

private:
    std::string itsStatus;
    std::array<std::array<std::optional<int64_t>, kRows>, 2> itsFigures{};
    std::array<Light, kRows> itsCriterionLights{};
    std::array<Light, 6> itsLevelLights{};
    Light itsPairLight = Light::kIdle;
    int64_t itsPairsFound = 0;
    int64_t itsPolls = 0;
    bool itsAbortRequested = false;
};
