#pragma once

#include <cstdint>
#include <string>

// What a panel design shows while it runs and how it learns that it is cancelled. The window
// shows it in a progress dialog with Cancel; the command line on its standard error.
class PTileProgress {
public:
    virtual ~PTileProgress() = default;

    // `done` of `total` bases of the region are behind the design.
    virtual void Advance(int64_t done, int64_t total, const std::string& status) = 0;
    // True once the user asked to stop; the design stops at its next amplicon.
    virtual bool IsCancelled() = 0;
};
