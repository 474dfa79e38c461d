#include "store/PSaveFormat.h"

#include "store/PEmblWriter.h"
#include "store/PEntryFacts.h"
#include "store/PFastaWriter.h"
#include "store/PFeatureTable.h"
#include "store/PGenBankWriter.h"
#include "store/PLineTable.h"
#include "store/PSequenceLayout.h"
#include "store/PSequenceTextWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

bool HasLineStarting(const std::vector<std::string>& header, std::string_view start)
{
    return std::any_of(header.begin(), header.end(), [&](const std::string& line) { return line.starts_with(start); });
}

// An EMBL nucleotide entry counts its letters in "BP"; a SwissProt entry's "SQ" line in "AA".
bool IsNucleotideEmbl(const std::vector<std::string>& header)
{
    return std::any_of(header.begin(), header.end(), [](const std::string& line) {
        return line.starts_with("SQ") && line.find(" BP;") != std::string::npos;
    });
}

std::string WithoutTrailingSpaces(const std::string& text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The text after a keyword that fills the first `width` columns, over its continuation lines.
std::string FieldText(const std::vector<std::string>& header, std::string_view keyword, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const bool continues = !text.empty() && (keyword == "DE   " ? header[i].starts_with("DE   ")
                                                                     : header[i].starts_with(std::string(width, ' ')));
        if (!header[i].starts_with(keyword) && !continues) {
            if (!text.empty())
                break;
            continue;
        }
        const std::string piece = WithoutTrailingSpaces(header[i].size() > width ? header[i].substr(width) : std::string());
        text += (text.empty() ? "" : " ") + piece.substr(std::min(piece.find_first_not_of(' '), piece.size()));
    }
    return text;
}

} // namespace

std::optional<PSaveFormat::Kind> PSaveFormat::KeptFormat(const PSequence& record,
                                                        const std::vector<std::string>& header)
{
    using Layout = PSequence::SourceLayout;
    switch (record.GetSourceLayout()) {
    case Layout::Fasta: return Kind::Fasta;
    case Layout::Embl:
        if (IsNucleotideEmbl(header))
            return Kind::Embl;
        return std::nullopt;
    case Layout::GenBank: return Kind::GenBank;
    case Layout::Own: return Kind::Own;
    case Layout::Pir:
    case Layout::Html:
    case Layout::PlainText: break;
    }
    return std::nullopt;
}

std::optional<PSaveFormat::Kind> PSaveFormat::ForFileName(const std::string& name)
{
    std::string suffix = std::filesystem::path(name).extension().string();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* genBank : {".gb", ".gbk", ".genbank", ".gbff"})
        if (suffix == genBank)
            return Kind::GenBank;
    for (const char* embl : {".embl", ".emb"})
        if (suffix == embl)
            return Kind::Embl;
    for (const char* fasta : {".fasta", ".fa", ".fas", ".fna", ".faa", ".ffn"})
        if (suffix == fasta)
            return Kind::Fasta;
    return std::nullopt;
}

std::string PSaveFormat::FileType(Kind kind)
{
    switch (kind) {
    case Kind::GenBank: return "gb";
    case Kind::Embl: return "embl";
    case Kind::Fasta: return "fasta";
    case Kind::Own: break;
    }
    return std::string();
}

std::string PSaveFormat::TypeLabel(Kind kind)
{
    switch (kind) {
    case Kind::GenBank: return "GenBank (*.gb *.gbk)";
    case Kind::Embl: return "EMBL (*.embl)";
    case Kind::Fasta: return "FASTA (*.fasta *.fa)";
    case Kind::Own: break;
    }
    return std::string();
}

PSequence::SourceLayout PSaveFormat::LayoutOf(Kind kind)
{
    switch (kind) {
    case Kind::Embl: return PSequence::SourceLayout::Embl;
    case Kind::Fasta: return PSequence::SourceLayout::Fasta;
    case Kind::GenBank: return PSequence::SourceLayout::GenBank;
    case Kind::Own: break;
    }
    return PSequence::SourceLayout::Own;
}

std::string PSaveFormat::Text(Kind kind, const std::vector<std::string>& header, std::string_view letters,
                              const PRecordFacts& facts, bool withOrigin)
{
    switch (kind) {
    case Kind::GenBank: return PGenBankWriter::Format(header, letters, facts);
    case Kind::Embl: return PEmblWriter::Format(header, letters, facts);
    case Kind::Fasta: return PFastaWriter::Format(header, letters, facts);
    case Kind::Own: break;
    }
    return PSequenceTextWriter::Format(header, withOrigin, letters);
}

PSaveFormat::Followed PSaveFormat::FollowEdits(const std::vector<std::string>& header,
                                               const std::vector<PLetterEdit>& edits, std::string_view savedLetters,
                                               std::string_view finalLetters)
{
    Followed followed{header, {}, {}, false};
    const bool embl = HasLineStarting(header, "FT   ");
    const bool unchanged = edits.empty() && savedLetters.size() == finalLetters.size();
    if (unchanged || (!embl && !HasLineStarting(header, "FEATURES")))
        return followed;
    PFeatureTable table =
        PFeatureTable::FromHeader(header, embl ? PFeatureTable::Style::Embl : PFeatureTable::Style::GenBank);
    std::size_t length = savedLetters.size();
    for (const PLetterEdit& edit : edits)
        length = length - std::min(edit.removed, length) + edit.inserted;
    // Letters changed by other means than the edits noted leave no way to follow them.
    if (!table.IsReadable() || length != finalLetters.size()) {
        followed.keptAsText = true;
        return followed;
    }
    table.Follow(edits, savedLetters, finalLetters, followed.dropped);
    followed.header = table.HeaderLines();
    return followed;
}

PSaveFormat::Followed PSaveFormat::CutAt(const std::vector<std::string>& header, std::size_t length)
{
    Followed followed{header, {}, {}, false};
    const bool embl = HasLineStarting(header, "FT   ");
    if (!embl && !HasLineStarting(header, "FEATURES"))
        return followed;
    PFeatureTable table =
        PFeatureTable::FromHeader(header, embl ? PFeatureTable::Style::Embl : PFeatureTable::Style::GenBank);
    if (!table.IsReadable()) {
        followed.keptAsText = true;
        return followed;
    }
    table.CutAt(length, followed.cut, followed.dropped);
    followed.header = table.HeaderLines();
    return followed;
}

PRecordFacts PSaveFormat::FactsOf(const std::vector<std::string>& header, std::string name, int kind,
                                  std::string date)
{
    PRecordFacts facts;
    facts.name = std::move(name);
    facts.kind = kind;
    facts.date = std::move(date);
    PEntryFacts::Read(header, facts);
    facts.description = FieldText(header, "DEFINITION", 12);
    if (facts.description.empty())
        facts.description = FieldText(header, "DE   ", 5);
    const std::string fasta = PFastaWriter::HeaderLine(header);
    if (facts.description.empty() && !fasta.empty()) {
        const std::size_t blank = fasta.find(' ');
        facts.description = blank == std::string::npos ? std::string() : fasta.substr(blank + 1);
    }
    const bool embl = HasLineStarting(header, "FT   ");
    if (embl || HasLineStarting(header, "FEATURES")) {
        const PFeatureTable table =
            PFeatureTable::FromHeader(header, embl ? PFeatureTable::Style::Embl : PFeatureTable::Style::GenBank);
        facts.featureLines = table.FeatureLines();
    }
    return facts;
}

std::vector<std::string> PSaveFormat::HeaderOf(Kind kind, const std::string& text)
{
    std::vector<std::string> header;
    const std::string_view marker = kind == Kind::GenBank ? "ORIGIN" : kind == Kind::Embl ? "SQ   " : ">";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        for (std::size_t piece = 0; piece == 0 || piece < line.size(); piece += PLineTable::kLineWidth)
            header.push_back(line.substr(piece, PLineTable::kLineWidth));
        if (line.starts_with(marker))
            break;
    }
    return header;
}

int PSaveFormat::FileFormatCode(Kind kind)
{
    switch (kind) {
    case Kind::Embl: return PSequenceLayout::kEmbl;
    case Kind::Fasta: return PSequenceLayout::kFasta;
    case Kind::GenBank:
    case Kind::Own: break;
    }
    return PSequenceLayout::kGenBank;
}

std::string PSaveFormat::Today()
{
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%s-%04d", parts.tm_mday, kMonths[parts.tm_mon], parts.tm_year + 1900);
    return text;
}
