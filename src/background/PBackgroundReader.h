#pragma once
// Reads background files, FASTA or GenBank, many records each, line by line into a
// PBackgroundIndex, so that a file larger than memory as text still fits as two bits a base.

#include "background/PBackgroundIndex.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

class PProgressMeter;
class PProgressSink;

class PBackgroundReader {
public:
    enum class Outcome { kRead, kCancelled, kRefused };

    explicit PBackgroundReader(std::uint64_t maxBases = PBackgroundIndex::kMaxBases);

    Outcome Read(const std::vector<std::filesystem::path>& files, PProgressSink& progress);
    // Why the files were refused, for the user.
    const std::string& Message() const { return itsMessage; }
    PBackgroundIndex& Index() { return itsIndex; }

private:
    enum class Layout { kUnknown, kFasta, kGenBank };

    Outcome ReadFile(const std::filesystem::path& file, PProgressMeter& meter);
    Outcome ReadLines(std::istream& in, const std::string& shownName, PProgressMeter& meter);
    bool TakeLine(const std::string& line, Layout& layout, bool& inBases);
    void TakeLetters(const std::string& line);
    Outcome Refuse(std::string message);

    PBackgroundIndex itsIndex;
    std::string itsMessage;
    std::uint64_t itsMaxBases;
    std::uint64_t itsBytesDone = 0;
    std::uint64_t itsBytesShown = 0;
};
