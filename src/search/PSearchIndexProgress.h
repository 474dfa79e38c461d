#pragma once

#include "store/PProgressSink.h"

class PSearchProgress;

// The reading of a search's background shown on the search's own progress: its status line
// counts the percent done, and its Abort cancels the reading.
class PSearchIndexProgress : public PProgressSink {
public:
    explicit PSearchIndexProgress(PSearchProgress& progress) : itsProgress(progress) {}

    std::unique_ptr<PProgressMeter> Open(const std::string& title, const std::string& text, bool withCancel) override;

private:
    PSearchProgress& itsProgress;
};
