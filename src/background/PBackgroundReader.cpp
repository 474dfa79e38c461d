#include "background/PBackgroundReader.h"

#include "store/PProgressSink.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace {

constexpr std::uint64_t kProgressStep = 4u << 20;

std::string FirstWord(const std::string& text, std::size_t from)
{
    std::size_t begin = text.find_first_not_of(" \t\r", from);
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find_first_of(" \t\r", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

std::uint64_t SizeOf(const std::filesystem::path& file)
{
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

} // namespace

PBackgroundReader::PBackgroundReader(std::uint64_t maxBases) : itsMaxBases(maxBases) {}

PBackgroundReader::Outcome PBackgroundReader::Read(const std::vector<std::filesystem::path>& files,
                                                   PProgressSink& progress)
{
    if (files.empty())
        return Refuse("No background file was chosen.");
    std::unique_ptr<PProgressMeter> meter = progress.Open("Background", "Indexing the background…", true);
    std::uint64_t total = 0;
    for (const std::filesystem::path& file : files)
        total += SizeOf(file);
    meter->SetTotal(total);
    for (const std::filesystem::path& file : files) {
        Outcome outcome = ReadFile(file, *meter);
        if (outcome != Outcome::kRead)
            return outcome;
    }
    if (itsIndex.HoldsOnlyUnknown())
        return Refuse("The background holds only N: there is nothing to find products in.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::ReadFile(const std::filesystem::path& file, PProgressMeter& meter)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Refuse("The background file " + file.string() + " cannot be read: " + std::strerror(errno) + ".");
    std::uint64_t basesBefore = itsIndex.BaseCount();
    Outcome outcome = ReadLines(in, file.string(), meter);
    if (outcome != Outcome::kRead)
        return outcome;
    if (in.bad())
        return Refuse("The background file " + file.string() + " could not be read to its end.");
    if (itsIndex.BaseCount() == basesBefore)
        return Refuse("The background file " + file.string() + " holds no sequence.");
    return Outcome::kRead;
}

PBackgroundReader::Outcome PBackgroundReader::ReadLines(std::istream& in, const std::string& shownName,
                                                        PProgressMeter& meter)
{
    Layout layout = Layout::kUnknown;
    bool inBases = false;
    std::string line;
    while (std::getline(in, line)) {
        itsBytesDone += line.size() + 1;
        if (layout == Layout::kUnknown && IsBlank(line))
            continue;
        if (line.find('\0') != std::string::npos || !TakeLine(line, layout, inBases))
            return Refuse("The background file " + shownName + " is not a FASTA or GenBank sequence file.");
        if (itsIndex.BaseCount() > itsMaxBases)
            return Refuse("The background holds more than " + std::to_string(itsMaxBases)
                          + " bases, the most that can be indexed.");
        if (itsBytesDone - itsBytesShown >= kProgressStep) {
            itsBytesShown = itsBytesDone;
            meter.SetValue(itsBytesDone);
            if (!meter.IsRunning())
                return Outcome::kCancelled;
        }
    }
    itsIndex.EndRecord();
    return Outcome::kRead;
}

bool PBackgroundReader::TakeLine(const std::string& line, Layout& layout, bool& inBases)
{
    if (layout == Layout::kUnknown) {
        if (line.starts_with(">"))
            layout = Layout::kFasta;
        else if (line.starts_with("LOCUS"))
            layout = Layout::kGenBank;
        else
            return false;
    }
    if (layout == Layout::kFasta) {
        if (line.starts_with(">"))
            itsIndex.BeginRecord(FirstWord(line, 1));
        else
            TakeLetters(line);
    } else if (line.starts_with("LOCUS")) {
        itsIndex.BeginRecord(FirstWord(line, 5));
        inBases = false;
    } else if (line.starts_with("ORIGIN")) {
        inBases = true;
    } else if (line.starts_with("//")) {
        inBases = false;
    } else if (inBases) {
        TakeLetters(line);
    }
    return true;
}

void PBackgroundReader::TakeLetters(const std::string& line)
{
    for (char letter : line)
        if (std::isalpha(static_cast<unsigned char>(letter)))
            itsIndex.AddLetter(letter);
}

PBackgroundReader::Outcome PBackgroundReader::Refuse(std::string message)
{
    itsMessage = std::move(message);
    return Outcome::kRefused;
}
