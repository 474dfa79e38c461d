#pragma once
// What an aligner run needs of the window that watches it: whether the user has aborted the
// run, and the handling of one notification (ClustalRunCode).

#include <cstdint>

class PAlignRunObserver {
public:
    virtual ~PAlignRunObserver() = default;
    virtual std::int16_t IsAborted() const = 0;
    // 1 when the window took the notification.
    virtual std::int16_t PollRun(std::int32_t code) = 0;
};
