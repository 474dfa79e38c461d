#pragma once
// Writes the messages of the aligner protocol on standard output: each one line ending in a
// line feed, in one write, so that a reader never sees part of a message.

#include <string>

class ProtocolWriter {
public:
    static constexpr const char* startBanner = "CLUSTAL W (1.7) Multiple Sequence Alignments";
    static constexpr const char* endBanner = "Clustalw terminated normally";

    // The line written for a message: every control byte, a line feed among them, becomes '?',
    // so that no text from clustalw or from the options can start a message of its own.
    static std::string LineOf(const std::string& message);

    // False once the reader has gone.
    bool Write(const std::string& message);
    bool IsReaderGone() const { return readerGone; }

private:
    bool readerGone = false;
};
