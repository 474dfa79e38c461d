#pragma once
// Reads background files, FASTA or GenBank, many records each, into a PBackgroundIndex. The
// files are read in pieces of a bounded size and a line's bases go to the index as they come,
// so neither a file larger than memory nor one whose bases stand on a single line is held
// whole; a line that holds no bases (a name, a GenBank line) may be at most kLongestTextLine
// long. Only regular files are read. A file that is not DNA is refused with the reason: a
// letter outside the IUPAC letters for DNA, or a record more than a tenth of whose letters are
// ambiguity letters other than N (a protein written in those letters).

#include "background/PBackgroundIndex.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class PProgressMeter;
class PProgressSink;

class PBackgroundReader {
public:
    enum class Outcome { kRead, kCancelled, kRefused };

    static constexpr std::size_t kLongestTextLine = std::size_t{1} << 20;
    static constexpr std::size_t kPieceSize = std::size_t{1} << 20;

    explicit PBackgroundReader(std::uint64_t maxBases = PBackgroundIndex::kMaxBases);

    // Opens its own progress window, its total the files' size.
    Outcome Read(const std::vector<std::filesystem::path>& files, PProgressSink& progress);
    // Shows the bytes read on a meter opened by the caller, and sees its Cancel, to the end.
    Outcome Read(const std::vector<std::filesystem::path>& files, PProgressMeter& meter);
    // Counts the files' bases without indexing them, refusing them as Read does, once they
    // hold more than the most; the index stays empty.
    Outcome Count(const std::vector<std::filesystem::path>& files, PProgressMeter& meter);
    // Why the files were refused, for the user.
    const std::string& Message() const { return itsMessage; }
    PBackgroundIndex& Index() { return itsIndex; }
    // The files' size in bytes, as far as they can be looked at.
    static std::uint64_t SizeOf(const std::vector<std::filesystem::path>& files);

private:
    enum class Layout { kUnknown, kFasta, kGenBank };
    // Where the reading of one file stands.
    struct FileState {
        std::string shownName;
        Layout layout = Layout::kUnknown;
        bool inBases = false;
        std::uint64_t lineNumber = 1;
        std::string line;          // the line so far, while it may be a text line
        bool lineIsBases = false;  // the rest of a long line of bases goes straight on
    };

    Outcome ReadFile(const std::filesystem::path& file, PProgressMeter& meter);
    Outcome TakePiece(FileState& state, std::string_view piece, bool endsLine);
    Outcome EndLine(FileState& state);
    // Whether the long line begun in state.line holds bases, so that it may go on unbounded.
    bool IsBasesLine(const FileState& state) const;
    Outcome TakeLine(FileState& state);
    Outcome TakeLetters(const FileState& state, std::string_view letters);
    Outcome BeginRecord(const FileState& state, const std::string& name);
    Outcome EndRecord(const FileState& state);
    Outcome ShowProgress(PProgressMeter& meter);
    Outcome Refuse(std::string message);
    std::uint64_t BasesSoFar() const { return itsCounting ? itsCounted : itsIndex.BaseCount(); }

    PBackgroundIndex itsIndex;
    std::string itsMessage;
    std::uint64_t itsMaxBases;
    bool itsCounting = false;
    std::uint64_t itsCounted = 0;
    std::uint64_t itsBytesDone = 0;
    std::uint64_t itsBytesShown = 0;
    // The letters of the record being read, and those of them that are ambiguity letters.
    std::string itsRecordName;
    std::uint64_t itsRecordLetters = 0;
    std::uint64_t itsRecordAmbiguous = 0;
};
