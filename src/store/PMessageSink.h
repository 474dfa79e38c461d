#pragma once

#include <string>

// Where the sequence store's messages go: modal message boxes in the program, a recorder in
// the tests. The texts arrive fully formatted.
class PMessageSink {
public:
    virtual ~PMessageSink() = default;

    virtual void Note(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Error(const std::string& text) = 0;
    // The internal-conflict message, an error box.
    virtual void InternalConflict(int errorId) = 0;
    // Asks before a file is replaced: true for the first button. Where nobody can answer, the
    // file stays as it is.
    virtual bool Confirm(const std::string& /*text*/, const std::string& /*yes*/, const std::string& /*no*/)
    {
        return false;
    }

    // The one text of the internal-conflict message, wherever it is shown.
    static std::string InternalConflictText(int errorId)
    {
        return "A minor program conflict occurred, Error Id #" + std::to_string(errorId) +
               ". Please contact technical support and tell them what you were doing when it happened.";
    }
};
