#pragma once
// Writes the messages of the aligner protocol on standard output: each one line ending in a
// line feed, in one write, so that a reader never sees part of a message.

#include <string>

class ProtocolWriter {
public:
    static constexpr const char* startBanner = "CLUSTAL W (1.7) Multiple Sequence Alignments";
    static constexpr const char* endBanner = "Clustalw terminated normally";

    // False once the reader has gone.
    bool Write(const std::string& message);
    bool IsReaderGone() const { return readerGone; }

private:
    bool readerGone = false;
};
