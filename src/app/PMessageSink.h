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
    // "A minor program conflict occurred, Error Id #%i." with its request to call support.
    virtual void InternalConflict(int errorId) = 0;
};
