#pragma once

#include <cstdint>
#include <string>

// What the primer search shows while it runs and how it learns of an abort. The Search
// Progress window implements it; a headless run uses PHeadlessSearchProgress.
class PSearchProgress {
public:
    enum class Light { kIdle, kRunning, kDone };

    // Result rows: 0 Total Possible, 1 Tm, 2 GC%, 3 Degeneracy, 4 3' End Stability,
    // 5 GC Clamp, 6 Redundancy, 7 Repeats/Runs, 8 Dimer/Hairpin, 9 False Priming,
    // 10 Optimal Primers.
    static constexpr int kRows = 11;

    virtual ~PSearchProgress() = default;

    virtual void SetStatus(const std::string& text) = 0;
    // Empties the figures of both strand columns.
    virtual void ClearFigures() = 0;
    virtual void SetFigure(bool sense, int row, int64_t value) = 0;
    // Rows 1 to 10 carry a light.
    virtual void SetCriterionLight(int row, Light light) = 0;
    // Levels 0 (Very High) to 5 (Manual).
    virtual void SetLevelLight(int level, Light light) = 0;
    virtual void SetPairLight(Light light) = 0;
    virtual void SetPairsFound(int64_t count) = 0;
    virtual void Redraw() = 0;
    // Lets pending events run; true once the user has asked to abort.
    virtual bool PollAbort() = 0;
};
