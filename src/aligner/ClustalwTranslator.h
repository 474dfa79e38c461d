#pragma once
// Turns clustalw's report lines into the messages of the aligner protocol, and remembers what
// the end of the run needs: whether an error was told, and the last line it did not know.

#include "aligner/ProtocolMessageFit.h"

#include <optional>
#include <string>

class ClustalwTranslator {
public:
    // The longest message, its line feed included: a reader may take 80 bytes at a time.
    static constexpr std::size_t maxMessage = ProtocolMessageFit::kMaxMessage;

    // The message for one line of clustalw's output, or none.
    std::optional<std::string> Translate(const std::string& line);
    // An error message, shortened to fit.
    static std::string ErrorMessage(const std::string& text);

    bool ToldError() const { return toldError; }
    const std::string& LastUnknownLine() const { return lastUnknown; }

private:
    std::optional<std::string> TranslateKnown(const std::string& line);

    bool toldError = false;
    std::string lastUnknown;
};
