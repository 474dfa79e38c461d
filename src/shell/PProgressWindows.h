#pragma once

#include "store/PProgressSink.h"

// Opens progress windows for the sequence store's long operations.
class PProgressWindows : public PProgressSink {
public:
    std::unique_ptr<PProgressMeter> Open(const std::string& title, const std::string& text, bool withCancel) override;
};
