#pragma once
// Makes every write of SafeFileWriter's temporary files fail with the given error while it
// lives: ENOSPC stands for a full disk, which no test can make for real.

#include "platform/collect/SafeFileWriter.h"

#include <cerrno>

class InjectedWriteFailure {
public:
    explicit InjectedWriteFailure(int errorNumber) : previous_(SafeFileWriter::ReplaceWriteCall(&Fail))
    {
        failure_ = errorNumber;
    }
    ~InjectedWriteFailure() { SafeFileWriter::ReplaceWriteCall(previous_); }
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;

private:
    static ssize_t Fail(int, const void*, std::size_t)
    {
        errno = failure_;
        return -1;
    }

    static inline int failure_ = 0;
    SafeFileWriter::WriteCall previous_;
};
