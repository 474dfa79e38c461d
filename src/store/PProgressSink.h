#pragma once

#include "store/PProgressMeter.h"

#include <memory>
#include <string>

// Opens progress windows; the window closes when the meter is destroyed.
class PProgressSink {
public:
    virtual ~PProgressSink() = default;

    virtual std::unique_ptr<PProgressMeter> Open(const std::string& title, const std::string& text,
                                                 bool withCancel) = 0;
};
