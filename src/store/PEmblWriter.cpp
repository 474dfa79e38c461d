#include "store/PEmblWriter.h"

#include "store/PBaseCounts.h"
#include "store/PFlatFileLines.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceTextWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::size_t kGroupsWidth = 70; // five blanks, six groups of ten and their blanks

bool IsIdLine(const std::string& line)
{
    return line.starts_with("ID   ");
}

std::string GivenOr(const std::string& given, const char* otherwise)
{
    return given.empty() ? std::string(otherwise) : given;
}

std::string IdLine(const PRecordFacts& facts, std::size_t length)
{
    const std::string molecule =
        GivenOr(facts.emblMolecule, facts.kind == PSequenceAlphabet::kRNA ? "other RNA" : "genomic DNA");
    return "ID   " + facts.NameToken() + "; SV " + GivenOr(facts.sequenceVersion, "1") + "; " + facts.Topology() + "; " + molecule + "; " +
           GivenOr(facts.emblClass, "STD") + "; " + GivenOr(facts.emblDivision, "UNC") + "; " +
           std::to_string(length) + " BP.";
}

std::vector<std::string> EmblHeaderOfItsOwn(const PRecordFacts& facts, std::size_t length)
{
    std::vector<std::string> lines{IdLine(facts, length)};
    lines.emplace_back("XX");
    if (!facts.accession.empty()) {
        lines.push_back("AC   " + facts.accession + ";");
        lines.emplace_back("XX");
    }
    // The format's two dates; only the last change is known, and the release is not.
    if (!facts.date.empty()) {
        lines.push_back("DT   " + facts.date + " (Rel. ., Created)");
        lines.push_back("DT   " + facts.date + " (Rel. ., Last updated, Version 1)");
        lines.emplace_back("XX");
    }
    for (std::string& line : PFlatFileLines::Wrapped(facts.description.empty() ? std::string(".") : facts.description,
                                                     "DE   ", "DE   ", PFlatFileLines::kEmblWidth))
        lines.push_back(std::move(line));
    lines.emplace_back("XX");
    if (!facts.featureLines.empty()) {
        lines.emplace_back("FH   Key             Location/Qualifiers");
        lines.emplace_back("FH");
        for (const std::string& feature : PFlatFileLines::FeatureLines(facts.featureLines, PFlatFileLines::kEmblWidth))
            lines.push_back("FT   " + feature);
        lines.emplace_back("XX");
    }
    return lines;
}

} // namespace

std::string PEmblWriter::WithIdLength(const std::string& line, std::size_t length)
{
    if (!IsIdLine(line))
        return line;
    const std::size_t unit = line.rfind(" BP.");
    if (unit == std::string::npos || unit == 0)
        return line;
    const std::size_t start = line.find_last_not_of("0123456789", unit - 1) + 1;
    if (start == unit)
        return line;
    return line.substr(0, start) + std::to_string(length) + line.substr(unit);
}

std::string PEmblWriter::SequenceHeaderLine(std::string_view letters)
{
    const PBaseCounts counts = PBaseCounts::Of(letters);
    return "SQ   Sequence " + std::to_string(letters.size()) + " BP; " + std::to_string(counts.a) + " A; " +
           std::to_string(counts.c) + " C; " + std::to_string(counts.g) + " G; " + std::to_string(counts.t) +
           " T; " + std::to_string(counts.other) + " other;";
}

std::string PEmblWriter::SequenceLines(std::string_view letters)
{
    std::string text;
    std::string line;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i % 10 == 0)
            line += i % 60 == 0 ? "     " : " ";
        line += static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
        if ((i + 1) % 60 == 0 || i + 1 == letters.size()) {
            char count[24];
            std::snprintf(count, sizeof count, "%10zu", i + 1);
            line.resize(kGroupsWidth, ' ');
            text += line + count + '\n';
            line.clear();
        }
    }
    return text;
}

std::string PEmblWriter::Format(const std::vector<std::string>& header, std::string_view letters,
                                const PRecordFacts& facts)
{
    const bool own = std::any_of(header.begin(), header.end(), IsIdLine);
    const std::vector<std::string> lines =
        own ? PSequenceTextWriter::WrittenHeader(header, letters.size()) : EmblHeaderOfItsOwn(facts, letters.size());
    std::string text;
    for (const std::string& line : lines) {
        if (line.starts_with("SQ   "))
            continue;
        text += WithIdLength(line, letters.size()) + '\n';
    }
    text += SequenceHeaderLine(letters) + '\n';
    text += SequenceLines(letters);
    text += "//\n";
    return text;
}
