#pragma once

#include "search/PSearchProgress.h"

#include <memory>
#include <mutex>

// A search's progress shared by threads: every call reaches the progress it wraps under the one
// lock that all the progresses of those threads share.
class PSerializedProgress : public PSearchProgress {
public:
    PSerializedProgress(std::unique_ptr<PSearchProgress> shown, std::mutex& lock);
    ~PSerializedProgress() override;
    PSerializedProgress(const PSerializedProgress&) = delete;
    PSerializedProgress& operator=(const PSerializedProgress&) = delete;

    void SetStatus(const std::string& text) override;
    void ClearFigures() override;
    void SetFigure(bool sense, int row, int64_t value) override;
    void SetCriterionLight(int row, Light light) override;
    void SetLevelLight(int level, Light light) override;
    void SetPairLight(Light light) override;
    void SetPairsFound(int64_t count) override;
    void Redraw() override;
    bool PollAbort() override;

private:
    std::unique_ptr<PSearchProgress> itsShown;
    std::mutex& itsLock;
};
