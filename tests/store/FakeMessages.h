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
    bool Confirm(const std::string& text, const std::string& yes, const std::string& no) override
    {
        posted.push_back("ask: " + text + " [" + yes + "/" + no + "]");
        return confirms;
    }

    bool confirms = false;

    std::vector<std::string> posted;
};
