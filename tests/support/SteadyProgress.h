#pragma once
// Progress windows that nobody cancels, for reading files in tests without a desktop.

#include "store/PProgressSink.h"

#include <memory>
#include <string>

class SteadyProgress : public PProgressSink {
public:
    std::unique_ptr<PProgressMeter> Open(const std::string&, const std::string&, bool) override
    {
        return std::make_unique<Meter>();
    }

private:
    class Meter : public PProgressMeter {
    public:
        void SetTotal(std::size_t) override {}
        void SetValue(std::size_t) override {}
        bool IsRunning() const override { return true; }
    };
};
