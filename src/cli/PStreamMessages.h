#pragma once

#include "store/PMessageSink.h"

#include <ostream>
#include <string>

// The engines' messages under a subcommand: lines on standard error after the program's name.
// Errors are counted, so that the run's exit status can tell of them.
class PStreamMessages : public PMessageSink {
public:
    PStreamMessages(std::ostream& err, std::string prefix) : itsErr(err), itsPrefix(std::move(prefix)) {}

    void Note(const std::string& text) override { Say(text); }
    void Warning(const std::string& text) override { Say(text); }
    void Error(const std::string& text) override
    {
        ++itsErrors;
        Say(text);
    }
    void InternalConflict(int errorId) override { Error(InternalConflictText(errorId)); }

    int ErrorCount() const { return itsErrors; }

private:
    void Say(const std::string& text) { itsErr << itsPrefix << ": " << text << '\n'; }

    std::ostream& itsErr;
    std::string itsPrefix;
    int itsErrors = 0;
};
