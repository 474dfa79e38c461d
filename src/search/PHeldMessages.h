#pragma once

#include "store/PMessageSink.h"

#include <string>
#include <vector>

// The messages of a batch worker's file, held until the file's turn comes and then passed on
// in the order they came. Nobody answers a question here: the file stays as it is.
class PHeldMessages : public PMessageSink {
public:
    void Note(const std::string& text) override { itsHeld.push_back({Kind::kNote, text}); }
    void Warning(const std::string& text) override { itsHeld.push_back({Kind::kWarning, text}); }
    void Error(const std::string& text) override { itsHeld.push_back({Kind::kError, text}); }
    void InternalConflict(int errorId) override { itsHeld.push_back({Kind::kConflict, {}, errorId}); }

    void PassOn(PMessageSink& sink) const;

private:
    enum class Kind { kNote, kWarning, kError, kConflict };
    struct Held {
        Kind kind;
        std::string text;
        int errorId = 0;
    };

    std::vector<Held> itsHeld;
};
