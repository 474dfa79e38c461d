#pragma once

#include "store/PMessageSink.h"

#include <string>

// Drops every message, for benchmarks and fuzzers that show nothing.
class SilentMessages : public PMessageSink {
public:
    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    void InternalConflict(int) override {}
};
