#pragma once

#include "store/PMessageSink.h"

// The sequence store's messages as the toolkit's modal message boxes.
class PMessageBoxes : public PMessageSink {
public:
    void Note(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    void InternalConflict(int errorId) override;
    bool Confirm(const std::string& text, const std::string& yes, const std::string& no) override;
};
