#pragma once

#include "store/PMessageSink.h"

#include <string>
#include <vector>

// Records the messages that a test provokes.
class PRecordingMessages : public PMessageSink {
public:
    void Note(const std::string& text) override { notes.push_back(text); }
    void Warning(const std::string& text) override { warnings.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
    void InternalConflict(int errorId) override { conflicts.push_back(errorId); }

    std::vector<std::string> notes;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<int> conflicts;
};
