#include "store/PSequenceFileLetters.h"

#include "store/PLayoutScanner.h"
#include "store/PLineTable.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceFileRead.h"
#include "store/PSequenceLayout.h"
#include "store/PUnreadableFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

std::string LettersOf(const PLineTable& table, std::size_t first, std::size_t end, const PSequenceAlphabet& alphabet)
{
    std::string letters;
    for (std::size_t i = first; i < end && i < table.GetCount(); ++i)
        for (char c : table.GetLine(i)) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!alphabet.Contains(upper))
                continue;
            if (letters.size() == alphabet.GetLimit())
                return letters;
            letters += upper;
        }
    return letters;
}

} // namespace

PSequenceFileLetters::Outcome PSequenceFileLetters::Read(const std::string& path, PProgressSink& progress)
{
    Outcome outcome;
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        outcome.refusal = kCannotOpen;
        return outcome;
    }
    const bool html = PSequenceLayout::IsHtmlPath(path);
    const PSequenceAlphabet& dna = PSequenceAlphabet::ForKind(PSequenceAlphabet::kDNA);
    const std::istream::pos_type start = in.tellg();
    PSequenceFileRead read(html, true, PSequenceLayout::kGenBank, dna);
    const PSequenceFileRead::Outcome readOutcome = read.Read(in, progress);
    if (readOutcome != PSequenceFileRead::Outcome::kRead) {
        outcome.cancelled = readOutcome == PSequenceFileRead::Outcome::kCancelled;
        outcome.refusal = outcome.cancelled ? std::string() : PUnreadableFile::kTooLarge;
        return outcome;
    }
    PLineTable table = std::move(read.GetTable());
    PLayoutScan scan = read.GetScan();
    // Lines kept out of the first reading may hold the letters after all.
    if (read.MayNeedDroppedLines(false)) {
        in.clear();
        in.seekg(start);
        table = PLineTable::Read(in);
        scan = PLayoutScanner::Scan(table, html, true, PSequenceLayout::kGenBank);
    }
    outcome.refusal = PUnreadableFile::Reason(table);
    if (outcome.refusal.empty() && scan.markerLine == 0)
        outcome.refusal = kNoLayout;
    if (!outcome.refusal.empty())
        return outcome;
    outcome.letters = LettersOf(table, scan.markerLine, scan.lineCount, dna);
    if (outcome.letters.empty())
        outcome.refusal = PUnreadableFile::kNoLetters;
    return outcome;
}
