#pragma once

#include "search/PSearchProgress.h"

class PPrimerDesignDoc;
class PSearchProgressWindow;

// A search's progress shown in a Search Progress window of its own, for a caller that runs the
// search itself (the batch search): the window opens with it and closes when it goes.
class PWindowedSearchProgress : public PSearchProgress {
public:
    explicit PWindowedSearchProgress(PPrimerDesignDoc& document);
    ~PWindowedSearchProgress() override;
    PWindowedSearchProgress(const PWindowedSearchProgress&) = delete;
    PWindowedSearchProgress& operator=(const PWindowedSearchProgress&) = delete;

    void SetStatus(const std::string& text) override;
    void ClearFigures() override;
    void SetFigure(bool sense, int row, int64_t value) override;
    void SetCriterionLight(int row, Light light) override;
    void SetLevelLight(int level, Light light) override;
    void SetPairLight(Light light) override;
    void SetPairsFound(int64_t count) override;
    void Redraw() override;
    bool PollAbort() override;

    PSearchProgressWindow& GetWindow() const { return *window; }

private:
    PSearchProgressWindow* window;
};
