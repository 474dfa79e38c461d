#pragma once

#include "app/PMessageSink.h"

#include <string>

// Drops every message: the benchmarks show nothing.
class PSilentMessages : public PMessageSink {
public:
    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    void InternalConflict(int) override {}
};
