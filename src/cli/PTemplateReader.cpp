/*
 * Turns a file or standard input into named records of capital DNA letters. Read loads all the
 * bytes, then the path and the content choose the way: FASTA goes to ReadText, an HTML path to the
 * store's own reader, and other text to ReadEntries, which cuts it into entries. Standard input
 * falls back to ReadText when no entry layout is recognised. ReadText and ReadEntries both collect
 * through TakeLetters and close each record through Finish, so they share the same refusals.
 * Failures are thrown as PUsageError with the shown name in front.
 */
#include "cli/PTemplateReader.h"

#include "cli/PUsageError.h"
#include "store/PLayoutScanner.h"
#include "store/PLineTable.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceFileLetters.h"
#include "store/PSequenceLayout.h"
#include "store/PSilentProgress.h"
#include "store/PUnreadableFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const PSequenceAlphabet& Dna()
{
    return PSequenceAlphabet::ForKind(PSequenceAlphabet::kDNA);
}

std::string Where(const std::string& shownName, std::size_t line)
{
    return shownName + ":" + std::to_string(line) + ": ";
}

// Appends a line's letters; a letter of no DNA base is refused with its place.
void TakeLetters(const std::string& line, std::size_t lineNumber, const std::string& shownName, std::string& letters)
{
    for (const char letter : line) {
        const auto byte = static_cast<unsigned char>(letter);
        // Anything but a letter is dropped without complaint, so "acgt 10" gives ACGT. This also
        // disposes of the carriage return that getline leaves on lines ending in CR LF.
        if (!std::isalpha(byte))
            continue;
        // Raised to a capital before the alphabet is asked, so small letters are accepted. The
        // message shows the letter as it was typed.
        const auto upper = static_cast<char>(std::toupper(byte));
        if (!Dna().Contains(upper))
            throw PUsageError(Where(shownName, lineNumber) + "'" + std::string(1, letter) + "' is no DNA letter");
        letters += upper;
    }
}

// Checks a completed record and moves it into the list, so the caller has to assign a fresh record
// before collecting more letters. Messages name the line where the record began, not the line
// reached. A record of exactly the limit is still accepted.
void Finish(PTemplateReader::Record& record, std::size_t firstLine, const std::string& shownName,
            std::vector<PTemplateReader::Record>& records)
{
    if (record.letters.empty())
        throw PUsageError(Where(shownName, firstLine) + "the record \"" + record.name + "\" holds no DNA letters");
    if (record.letters.size() > Dna().GetLimit())
        throw PUsageError(Where(shownName, firstLine) + "the record \"" + record.name + "\" holds more than " +
                          std::to_string(Dna().GetLimit()) + " bases");
    records.push_back(std::move(record));
}

std::string FirstWord(const std::string& header)
{
    // Starts after the '>' mark, so the header must not be empty. "> seq1 human" gives "seq1", and
    // a bare ">" gives an empty name, which ReadText replaces.
    std::size_t start = 1;
    while (start < header.size() && std::isspace(static_cast<unsigned char>(header[start])))
        ++start;
    std::size_t end = start;
    while (end < header.size() && !std::isspace(static_cast<unsigned char>(header[end])))
        ++end;
    return header.substr(start, end - start);
}

// The first of the lines first .. stop that holds text, or stop.
std::size_t FirstTextLine(const std::vector<std::string>& lines, std::size_t first, std::size_t stop)
{
    while (first < stop && !PLineTable::HoldsText(lines[first]))
        ++first;
    return first;
}

}  // namespace

std::vector<PTemplateReader::Record> PTemplateReader::Read(const std::string& path, std::istream& standardInput)
{
    const std::string text = ReadWhole(path, standardInput);
    if (path == "-")
        return ReadStandardInput(text);
    return ReadFile(path, text);
}

std::string PTemplateReader::ReadWhole(const std::string& path, std::istream& standardInput)
{
    if (path == "-")
        return {std::istreambuf_iterator<char>(standardInput), std::istreambuf_iterator<char>()};
    std::error_code error;
    std::ifstream in;
    // With an error code, a missing path simply counts as no regular file instead of throwing. It
    // ends in the same message as a directory or a file that cannot be opened.
    if (std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open())
        throw PUsageError(path + ": " + PSequenceFileLetters::kCannotOpen);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<PTemplateReader::Record> PTemplateReader::ReadLines(const std::string& text, const std::string& shownName)
{
    std::vector<Record> records;
    std::istringstream lines(text);
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(lines, line)) {
        // The number is raised for every line, including those that give no record: with a blank
        // second line, the records of a three-line list are named "1" and "3".
        Record record{std::to_string(++lineNumber), {}};
        TakeLetters(line, lineNumber, shownName, record.letters);
        if (!record.letters.empty())
            records.push_back(std::move(record));
    }
    if (records.empty())
        throw PUsageError(shownName + ": holds no sequence");
    return records;
}

std::vector<PTemplateReader::Record> PTemplateReader::ReadFile(const std::string& path, const std::string& text)
{
    // Folder and extension fall away, so "data/plasmid.gb" gives "plasmid".
    const std::string plainName = std::filesystem::path(path).stem().string();
    if (IsFasta(text))
        return ReadText(text, path, plainName);
    if (PSequenceLayout::IsHtmlPath(path)) {
        PSilentProgress progress;
        // This reader opens the path itself; the text already loaded served only for the FASTA
        // test.
        PSequenceFileLetters::Outcome read = PSequenceFileLetters::Read(path, progress);
        if (!read.refusal.empty())
            throw PUsageError(path + ": " + read.refusal);
        return {Record{plainName, std::move(read.letters)}};
    }
    std::vector<Record> records = ReadEntries(text, path, plainName);
    if (records.empty())
        throw PUsageError(path + ": " + PSequenceFileLetters::kNoLayout);
    return records;
}

// Without a name to go by, plain letters are taken too.
std::vector<PTemplateReader::Record> PTemplateReader::ReadStandardInput(const std::string& text)
{
    // Blank input skips the search for entries and goes straight to ReadText, which refuses it.
    if (!IsFasta(text) && text.find_first_not_of(" \t\r\n") != std::string::npos) {
        std::vector<Record> records = ReadEntries(text, "stdin", "stdin");
        if (!records.empty())
            return records;
    }
    return ReadText(text, "stdin", "stdin");
}

std::vector<PTemplateReader::Record> PTemplateReader::ReadEntries(const std::string& text,
                                                                  const std::string& shownName,
                                                                  const std::string& plainName)
{
    const PLineTable table = PLineTable::FromBytes(text);
    if (const std::string reason = PUnreadableFile::Reason(table); !reason.empty())
        throw PUsageError(shownName + ": " + reason);
    const std::vector<std::string>& lines = table.GetLines();
    std::vector<Record> records;
    // Each pass handles one entry, with first as the index of its opening line. A new scanner is
    // made for each, so nothing found in one entry carries over to the next.
    for (std::size_t first = 0; first < lines.size();) {
        // The scanner leaves the last line, the one after the last line break, to the entry.
        PLayoutScanner scanner(false, true, PSequenceLayout::kGenBank);
        std::size_t end = first;
        while (end + 1 < lines.size() && scanner.Examine(lines[end]))
            ++end;
        const PLayoutScan scan = scanner.Result(lines.size() - first);
        // The line on which the scanner stopped is left out when the entry ended there. Otherwise
        // the entry runs to the end of the text, including the last line, which was not examined.
        const std::size_t stop = scan.entryEnded ? end : lines.size();
        // No marker line has three outcomes. Text after earlier entries is an error, text before
        // any entry returns an empty list so that the caller can decide, and a stretch without
        // text is passed over.
        if (scan.markerLine == 0) {
            const std::size_t textLine = FirstTextLine(lines, first, stop);
            if (textLine != stop && !records.empty())
                throw PUsageError(Where(shownName, textLine + 1) + "no sequence entry begins here");
            if (textLine != stop)
                return {};
        } else {
            Record record{EntryName(lines, first, first + scan.markerLine, scan.fileFormat, plainName,
                                    records.size() + 1),
                          {}};
            for (std::size_t line = first + scan.markerLine; line < stop; ++line)
                TakeLetters(lines[line], line + 1, shownName, record.letters);
            Finish(record, first + 1, shownName, records);
        }
        // Steps over the line that ended the entry. When the entry ran to the end of the text,
        // this also ends the loop.
        first = stop + 1;
    }
    // One entry is named after its file, as before a file could hold more.
    if (records.size() == 1)
        records.front().name = plainName;
    return records;
}

std::string PTemplateReader::EntryName(const std::vector<std::string>& lines, std::size_t first, std::size_t marker,
                                       int fileFormat, const std::string& plainName, std::size_t number)
{
    const PLineTable header(std::vector<std::string>(lines.begin() + std::ptrdiff_t(first),
                                                     lines.begin() + std::ptrdiff_t(marker)));
    const std::string name = PSequenceLayout::FindName(header, fileFormat).value_or(std::string());
    // An entry without a name is numbered by its place, so the second entry of "plasmids" becomes
    // "plasmids_2".
    return name.empty() ? plainName + "_" + std::to_string(number) : name;
}

bool PTemplateReader::IsFasta(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '>';
}

std::vector<PTemplateReader::Record> PTemplateReader::ReadText(const std::string& text, const std::string& shownName,
                                                               const std::string& plainName)
{
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw PUsageError(shownName + ": holds no sequence");
    std::vector<Record> records;
    std::istringstream lines(text);
    std::string line;
    std::size_t lineNumber = 0;
    std::size_t recordLine = 1;
    Record record{plainName, {}};
    bool inRecord = !IsFasta(text);
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line[0] == '>') {
            // The previous record is closed before the new header overwrites it, and the fallback
            // name below counts on that: after one finished record, a nameless header gets the
            // number 2.
            if (inRecord)
                Finish(record, recordLine, shownName, records);
            record = Record{FirstWord(line), {}};
            if (record.name.empty())
                record.name = plainName + "_" + std::to_string(records.size() + 1);
            recordLine = lineNumber;
            inRecord = true;
        } else {
            TakeLetters(line, lineNumber, shownName, record.letters);
        }
    }
    // No header follows the last record, so it is closed here.
    if (inRecord)
        Finish(record, recordLine, shownName, records);
    if (records.empty())
        throw PUsageError(shownName + ": holds no sequence");
    return records;
}
