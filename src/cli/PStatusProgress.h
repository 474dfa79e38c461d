#pragma once

#include "search/PHeadlessSearchProgress.h"

#include <ostream>
#include <string>

// A search's progress under a subcommand: its status lines go to the stream given (standard
// error when that is a terminal), or nowhere.
class PStatusProgress : public PHeadlessSearchProgress {
public:
    explicit PStatusProgress(std::ostream* shown) : itsShown(shown) {}

    void SetStatus(const std::string& text) override
    {
        PHeadlessSearchProgress::SetStatus(text);
        if (itsShown != nullptr && !text.empty())
            *itsShown << text << '\n';
    }

private:
    std::ostream* itsShown;
};
