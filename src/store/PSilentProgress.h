#pragma once

#include "store/PProgressSink.h"

#include <memory>
#include <string>

// Progress of reading files where nobody watches (a subcommand, a test): shown nowhere, never
// cancelled.
class PSilentProgress : public PProgressSink {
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
