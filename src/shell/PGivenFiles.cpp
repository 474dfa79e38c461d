#include "shell/PGivenFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Enough of a file to see its layout and thousands of its letters.
constexpr std::size_t kLookedAt = 1 << 20;
constexpr std::string_view kNativeAlignmentSignature("Kestrovalindrex\0", 16);
// Nucleic-acid letters (N among them) make up at least nine in ten letters of a DNA text.
constexpr std::size_t kNucleicTenths = 9;

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

bool IsBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Extension(const std::string& path)
{
    return Upper(std::filesystem::path(path).extension().string());
}

// The kind a file's own header names, if it names one.
PGivenFiles::Kind KindNamedInHeader(const std::string& line, bool& named)
{
    named = true;
    const std::string upper = Upper(line);
    if (upper.rfind("LOCUS", 0) == 0 && upper.find(" AA ") != std::string::npos)
        return PGivenFiles::Kind::Protein;
    if (upper.rfind("LOCUS", 0) == 0 && upper.find(" BP ") != std::string::npos)
        return PGivenFiles::Kind::Dna;
    if (upper.rfind("ID ", 0) == 0 && upper.find(" AA.") != std::string::npos)
        return PGivenFiles::Kind::Protein;
    if (upper.rfind("ID ", 0) == 0 && upper.find(" BP.") != std::string::npos)
        return PGivenFiles::Kind::Dna;
    if (upper.rfind(">P1;", 0) == 0 || upper.rfind(">F1;", 0) == 0 || upper.rfind("ENTRY", 0) == 0)
        return PGivenFiles::Kind::Protein;
    for (const char* nucleic : {">DL;", ">DC;", ">RL;", ">RC;", ">N1;", ">N3;"})
        if (upper.rfind(nucleic, 0) == 0)
            return PGivenFiles::Kind::Dna;
    named = false;
    return PGivenFiles::Kind::Dna;
}

// The letters after the last marker line, as the reader takes them.
PGivenFiles::Kind KindOfLetters(const std::vector<std::string_view>& lines)
{
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string start = Upper(lines[i].substr(0, 10));
        if (start.find("ORIGIN") != std::string::npos || start.find('>') != std::string::npos ||
            start.find("SEQUENCE") != std::string::npos ||
            (start.rfind("SQ", 0) == 0 && Upper(lines[i]).find("SEQUENCE") != std::string::npos))
            first = i + 1;
    }
    std::size_t letters = 0;
    std::size_t nucleic = 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].rfind(";", 0) == 0 || lines[i].rfind("//", 0) == 0)
            continue;
        for (const unsigned char c : lines[i]) {
            if (!std::isalpha(c))
                continue;
            ++letters;
            if (std::string_view("ACGTUN").find(static_cast<char>(std::toupper(c))) != std::string_view::npos)
                ++nucleic;
        }
    }
    if (nucleic * 10 >= kNucleicTenths * letters)
        return PGivenFiles::Kind::Dna;
    return PGivenFiles::Kind::Protein;
}

} // namespace

PGivenFiles::Kind PGivenFiles::KindOf(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Kind::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return Kind::Unreadable;
    std::string text(kLookedAt, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return KindOfText(path, text);
}

PGivenFiles::Kind PGivenFiles::KindOfText(const std::string& path, std::string_view text)
{
    if (text.substr(0, kNativeAlignmentSignature.size()) == kNativeAlignmentSignature)
        return Kind::Alignment;
    const std::vector<std::string_view> lines = Lines(text);
    const auto firstLine = std::find_if_not(lines.begin(), lines.end(), IsBlank);
    if (firstLine != lines.end() && firstLine->find("CLUSTAL") != std::string_view::npos)
        return Kind::Alignment;
    for (const std::string_view line : lines) {
        bool named = false;
        const Kind kind = KindNamedInHeader(std::string(line), named);
        if (named)
            return kind;
    }
    const std::string extension = Extension(path);
    if (extension == ".PRO")
        return Kind::Protein;
    if (extension == ".SEQ" || extension == ".RNA")
        return Kind::Dna;
    return KindOfLetters(lines);
}

PGivenFiles::Plan PGivenFiles::PlanFor(const std::vector<std::string>& paths, std::size_t maxSequences)
{
    std::vector<std::pair<std::string, Kind>> files;
    for (const std::string& path : paths)
        files.emplace_back(path, KindOf(path));
    Plan plan;
    const auto isSequence = [](const auto& file) { return file.second != Kind::Alignment; };
    if (std::none_of(files.begin(), files.end(), isSequence)) {
        plan.kind = Kind::Alignment;
        for (const auto& [path, kind] : files)
            (plan.paths.empty() ? plan.paths : plan.leftOut).push_back(path);
        return plan;
    }
    const auto firstReadable = std::find_if(files.begin(), files.end(), [](const auto& file) {
        return file.second == Kind::Dna || file.second == Kind::Protein;
    });
    plan.kind = firstReadable == files.end() ? Kind::Dna : firstReadable->second;
    for (const auto& [path, kind] : files) {
        const bool joins = (kind == plan.kind || kind == Kind::Unreadable) && plan.paths.size() < maxSequences;
        (joins ? plan.paths : plan.leftOut).push_back(path);
    }
    return plan;
}

std::string PGivenFiles::LeftOutNote(const Plan& plan)
{
    std::ostringstream note;
    note << "Not opened with the others:";
    for (const std::string& path : plan.leftOut)
        note << "\n" << path;
    return note.str();
}

std::string PGivenFiles::AlignmentName(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}
