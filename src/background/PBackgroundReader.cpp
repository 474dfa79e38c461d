/*
 * Feeds the letters and record marks of background files to an index, or only counts the letters,
 * one piece of a file at a time. Read and Count hand the files to ReadFile in turn, which cuts its
 * pieces at line feeds for TakePiece. Short lines gather in FileState until EndLine passes them on
 * to TakeLine; an overlong line of bases goes straight to TakeLetters. FileState lasts for one
 * file, while the base total, its limit and the byte counts run on across files. An outcome other
 * than kRead goes straight up and ends the work, a refusal leaving its reason in itsMessage.
 */
#include "background/PBackgroundReader.h"

#include "platform/collect/RegularFileInput.h"
#include "store/PProgressSink.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr std::uint64_t kProgressStep = 4u << 20;

// The first word at or after from, or an empty string when only blanks follow: ">chr1 test" from 1
// gives "chr1". The carriage return counts as a blank, so a name at the end of a CRLF line does
// not keep it.
std::string FirstWord(const std::string& text, std::size_t from)
{
    std::size_t begin = text.find_first_not_of(" \t\r", from);
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find_first_of(" \t\r", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What an IUPAC letter for DNA (or U, read as T) stands for: a base, N, or one of the ambiguity
// letters between; anything else is no DNA letter.
enum class Letter { kBase, kUnknown, kAmbiguous, kForeign };

Letter KindOf(char letter)
{
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital ('a', 0x61, becomes
    // 0x41). Other characters could be changed into letters by this, so TakeLetters asks IsLetter
    // first.
    switch (letter & ~0x20) {
    case 'A': case 'C': case 'G': case 'T': case 'U': return Letter::kBase;
    case 'N': return Letter::kUnknown;
    case 'R': case 'Y': case 'S': case 'W': case 'K': case 'M': case 'B': case 'D': case 'H': case 'V':
        return Letter::kAmbiguous;
    default: return Letter::kForeign;
    }
}

} // namespace

PBackgroundReader::PBackgroundReader(std::uint64_t maxBases) : itsMaxBases(maxBases) {}

std::uint64_t PBackgroundReader::SizeOf(const std::vector<std::filesystem::path>& files)
{
    std::uint64_t total = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(file, error);
        // A file whose size cannot be had adds nothing here; it is ReadFile that refuses it if it
        // cannot be opened.
        total += error ? 0 : size;
    }
    return total;
}

PBackgroundReader::Outcome PBackgroundReader::Read(const std::vector<std::filesystem::path>& files,
                                                   PProgressSink& progress)
{
    std::unique_ptr<PProgressMeter> meter = progress.Open("Background", "Indexing the background…", true);
    meter->SetTotal(SizeOf(files));
    return Read(files, *meter);
}

PBackgroundReader::Outcome PBackgroundReader::Read(const std::vector<std::filesystem::path>& files,
                                                   PProgressMeter& meter)
{
    if (files.empty())
        return Refuse("No background file was chosen.");
    // No base takes less than a byte of its file, so the planes never grow past this; nor past
    // the limit, where the reading stops.
    itsIndex.Reserve(std::min(SizeOf(files), itsMaxBases + 1));
    for (const std::filesystem::path& file : files) {
        Outcome outcome = ReadFile(file, meter);
        if (outcome != Outcome::kRead)
            return outcome;
    }
    // A Cancel pressed after the last step is seen here, before the caller goes on.
    meter.SetValue(itsBytesDone);
    if (!meter.IsRunning())
        return Outcome::kCancelled;
    // Asked only after the last file, since a file of nothing but N is acceptable beside one that
    // holds bases.
    if (itsIndex.HoldsOnlyUnknown())
        return Refuse("The background holds only N: there is nothing to find products in.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::Count(const std::vector<std::filesystem::path>& files,
                                                    PProgressMeter& meter)
{
    // From here on TakeLetters raises itsCounted instead of adding letters to the index, and
    // BasesSoFar reads that counter, so the limit and the test for a file without sequence work as
    // they do in Read.
    itsCounting = true;
    for (const std::filesystem::path& file : files) {
        Outcome outcome = ReadFile(file, meter);
        if (outcome != Outcome::kRead)
            return outcome;
    }
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::ReadFile(const std::filesystem::path& file, PProgressMeter& meter)
{
    RegularFileInput input;
    if (!input.Open(file.string()))
        return Refuse("The background file " + file.string() + " " + input.Error() + ".");
    // The total runs on across files, so only the difference from this start tells whether this
    // file gave any bases.
    std::uint64_t basesBefore = BasesSoFar();
    FileState state;
    state.shownName = file.string();
    std::string piece(kPieceSize, '\0');
    for (;;) {
        long count = input.Read(piece.data(), piece.size());
        if (count < 0)
            return Refuse("The background file " + file.string() + " " + input.Error() + ".");
        if (count == 0)
            break;
        std::string_view bytes(piece.data(), static_cast<std::size_t>(count));
        itsBytesDone += bytes.size();
        while (!bytes.empty()) {
            std::size_t feed = bytes.find('\n');
            // Without a line feed, find gives npos and substr takes all that is left, which stays
            // an unfinished line. So "AC\nGT" gives "AC" as a whole line and "GT" as a beginning,
            // which the next piece continues.
            Outcome outcome = TakePiece(state, bytes.substr(0, feed), feed != std::string_view::npos);
            if (outcome != Outcome::kRead)
                return outcome;
            bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
        }
        if (ShowProgress(meter) != Outcome::kRead)
            return Outcome::kCancelled;
    }
    // The last line may lack its line feed, so what was gathered of it is still taken here.
    if (!state.line.empty() || state.lineIsBases) {
        Outcome outcome = EndLine(state);
        if (outcome != Outcome::kRead)
            return outcome;
    }
    // No further header comes to close the file's last record, so its share of ambiguity letters
    // is tested here.
    Outcome ended = EndRecord(state);
    if (ended != Outcome::kRead)
        return ended;
    if (BasesSoFar() == basesBefore)
        return Refuse("The background file " + file.string() + " holds no sequence.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::TakePiece(FileState& state, std::string_view piece, bool endsLine)
{
    // Text in either layout holds no NUL, so one is enough to tell a binary file, before its bytes
    // are taken for letters.
    if (piece.find('\0') != std::string_view::npos)
        return Refuse("The background file " + state.shownName + " is not a FASTA or GenBank sequence file.");
    if (state.lineIsBases) {
        Outcome outcome = TakeLetters(state, piece);
        if (outcome != Outcome::kRead)
            return outcome;
    } else {
        state.line.append(piece);
        // The text kept so far is at most kLongestTextLine long and a piece adds at most
        // kPieceSize, so the line never passes 2 MiB before it is either handed on or refused.
        if (state.line.size() > kLongestTextLine) {
            if (!IsBasesLine(state)) {
                // The layout is settled only when a line ends, so an overlong first line still
                // finds it unknown. One that starts like a header is refused for its length, any
                // other for its format.
                if (state.layout == Layout::kUnknown && !state.line.starts_with(">") && !state.line.starts_with("LOCUS"))
                    return Refuse("The background file " + state.shownName
                                  + " is not a FASTA or GenBank sequence file.");
                return Refuse("The background file " + state.shownName + " has a line (line "
                              + std::to_string(state.lineNumber) + ") longer than "
                              + std::to_string(kLongestTextLine) + " characters that holds no bases.");
            }
            // The start of the line was held back while it might have been text; it goes first, so
            // that the letters keep their order when later pieces bypass state.line.
            Outcome outcome = TakeLetters(state, state.line);
            state.line.clear();
            state.lineIsBases = true;
            if (outcome != Outcome::kRead)
                return outcome;
        }
    }
    return endsLine ? EndLine(state) : Outcome::kRead;
}

bool PBackgroundReader::IsBasesLine(const FileState& state) const
{
    // An unknown layout counts as no bases, since the first line that is not blank has to be a
    // header.
    switch (state.layout) {
    case Layout::kFasta: return !state.line.starts_with(">");
    case Layout::kGenBank: return state.inBases && !state.line.starts_with("//");
    default: return false;
    }
}

PBackgroundReader::Outcome PBackgroundReader::EndLine(FileState& state)
{
    Outcome outcome = Outcome::kRead;
    // The letters of a long line of bases went on as they came.
    if (!state.lineIsBases && !(state.layout == Layout::kUnknown && IsBlank(state.line)))
        outcome = TakeLine(state);
    state.line.clear();
    state.lineIsBases = false;
    // Raised only after TakeLine, so that a refusal names the line it arose on; blank lines
    // skipped before the header count too.
    ++state.lineNumber;
    return outcome;
}

PBackgroundReader::Outcome PBackgroundReader::TakeLine(FileState& state)
{
    const std::string& line = state.line;
    // The first line that is not blank settles the layout for the rest of the file.
    if (state.layout == Layout::kUnknown) {
        if (line.starts_with(">"))
            state.layout = Layout::kFasta;
        else if (line.starts_with("LOCUS"))
            state.layout = Layout::kGenBank;
        else
            return Refuse("The background file " + state.shownName + " is not a FASTA or GenBank sequence file.");
    }
    if (state.layout == Layout::kFasta)
        return line.starts_with(">") ? BeginRecord(state, FirstWord(line, 1)) : TakeLetters(state, line);
    if (line.starts_with("LOCUS")) {
        // Switched off here as well as at "//", so a record that lacks its end mark does not have
        // the next one's header lines read as bases.
        state.inBases = false;
        return BeginRecord(state, FirstWord(line, 5));
    }
    // The ORIGIN line itself is not read for letters; bases start on the line after it.
    if (line.starts_with("ORIGIN"))
        state.inBases = true;
    else if (line.starts_with("//"))
        state.inBases = false;
    else if (state.inBases)
        return TakeLetters(state, line);
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::TakeLetters(const FileState& state, std::string_view letters)
{
    for (char letter : letters) {
        // Skips the position numbers and spaces of GenBank lines, and carriage returns: "1 gatc"
        // gives four letters.
        if (!IsLetter(letter))
            continue;
        Letter kind = KindOf(letter);
        if (kind == Letter::kForeign)
            return Refuse("The background file " + state.shownName + " is not DNA: record \"" + itsRecordName
                          + "\" holds '" + std::string(1, letter) + "' on line " + std::to_string(state.lineNumber)
                          + ", which is no DNA letter.");
        if (itsCounting)
            ++itsCounted;
        else
            itsIndex.AddLetter(letter);
        ++itsRecordLetters;
        itsRecordAmbiguous += kind == Letter::kAmbiguous ? 1 : 0;
    }
    // The total over all files is compared, once for each call; exactly itsMaxBases bases still
    // pass.
    if (BasesSoFar() > itsMaxBases)
        return Refuse("The background holds more than " + std::to_string(itsMaxBases)
                      + " bases, the most that can be indexed.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::BeginRecord(const FileState& state, const std::string& name)
{
    // The old record is closed before itsRecordName changes, as a refusal there has to name the
    // old one. Before a file's first record this finds both counts at zero and passes.
    Outcome ended = EndRecord(state);
    if (ended != Outcome::kRead)
        return ended;
    itsIndex.BeginRecord(name);
    itsRecordName = name;
    return Outcome::kRead;
}

// DNA holds few ambiguity letters besides N; a protein written in the letters they share holds
// many.
PBackgroundReader::Outcome PBackgroundReader::EndRecord(const FileState& state)
{
    // Copied so that the counts can start from zero for the next record whatever the test below
    // decides.
    std::uint64_t letters = itsRecordLetters, ambiguous = itsRecordAmbiguous;
    itsRecordLetters = 0;
    itsRecordAmbiguous = 0;
    itsIndex.EndRecord();
    // Multiplying avoids the rounding of a division: of 100 letters, 10 ambiguous ones pass (100 >
    // 100 is false) and 11 are refused. A record without letters passes, as 0 > 0 is false. N adds
    // to the letters but not to the ambiguous ones.
    if (ambiguous * 10 > letters)
        return Refuse("The background file " + state.shownName + " is not DNA: " + std::to_string(ambiguous) + " of the "
                      + std::to_string(letters) + " letters of record \"" + itsRecordName
                      + "\" are ambiguity letters other than N, more than one in ten.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::ShowProgress(PProgressMeter& meter)
{
    // Called after each piece, but the meter is touched, and Cancel seen, only once 4 MiB have
    // been read since the last time.
    if (itsBytesDone - itsBytesShown < kProgressStep)
        return Outcome::kRead;
    itsBytesShown = itsBytesDone;
    meter.SetValue(itsBytesDone);
    return meter.IsRunning() ? Outcome::kRead : Outcome::kCancelled;
}

PBackgroundReader::Outcome PBackgroundReader::Refuse(std::string message)
{
    // Returns kRefused itself, so that a caller can store the reason and leave in one statement.
    itsMessage = std::move(message);
    return Outcome::kRefused;
}
