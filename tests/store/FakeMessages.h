#pragma once

#include "store/PMessageSink.h"

#include <string>
#include <vector>

// Records every message in the order posted.
class FakeMessages : public PMessageSink {
public:
    void Note(const std::string& text) override { posted.push_back("note: " + text); }
    void Warning(const std::string& text) override { posted.push_back("warning: " + text); }
    void Error(const std::string& text) override { posted.push_back("error: " + text); }
    void InternalConflict(int errorId) override { posted.push_back("conflict: " + std::to_string(errorId)); }

    std::vector<std::string> posted;
};
