#include "store/PGenBankWriter.h"

#include "store/PBaseCounts.h"
#include "store/PFlatFileLines.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceTextWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

bool StartsLocusLine(const std::string& line)
{
    return line.starts_with("LOCUS ");
}

std::string BaseCountLine(std::string_view letters)
{
    const PBaseCounts counts = PBaseCounts::Of(letters);
    char line[128];
    std::snprintf(line, sizeof line, "BASE COUNT %8zu a %6zu c %6zu g %6zu t", counts.a, counts.c, counts.g, counts.t);
    std::string text = line;
    if (counts.other > 0) {
        std::snprintf(line, sizeof line, " %6zu others", counts.other);
        text += line;
    }
    return text;
}

std::vector<std::string> GenBankHeaderOfItsOwn(const PRecordFacts& facts, std::size_t length)
{
    std::vector<std::string> lines{PGenBankWriter::LocusLine(facts, length)};
    const std::string definition = facts.description.empty() ? std::string(".") : facts.description;
    for (std::string& line : PFlatFileLines::Wrapped(definition, "DEFINITION  ", std::string(12, ' '),
                                                     PFlatFileLines::kGenBankWidth))
        lines.push_back(std::move(line));
    if (!facts.accession.empty()) {
        lines.push_back("ACCESSION   " + facts.accession);
        if (!facts.sequenceVersion.empty())
            lines.push_back("VERSION     " + facts.accession + "." + facts.sequenceVersion);
    }
    if (!facts.featureLines.empty()) {
        lines.emplace_back("FEATURES             Location/Qualifiers");
        const std::vector<std::string> features =
            PFlatFileLines::FeatureLines(facts.featureLines, PFlatFileLines::kGenBankWidth);
        for (const std::string& feature : features)
            lines.push_back("     " + feature);
    }
    return lines;
}

// "ss-RNA": the strandedness stands in columns 45-47 before the molecule.
std::pair<std::string, std::string> StrandAndMolecule(const PRecordFacts& facts)
{
    if (facts.kind == PSequenceAlphabet::kProtein)
        return {"", ""};
    const std::string molecule = !facts.genBankMolecule.empty()     ? facts.genBankMolecule
                                 : facts.kind == PSequenceAlphabet::kRNA ? "RNA"
                                                                         : "DNA";
    if (molecule.size() > 3 && molecule[2] == '-')
        return {molecule.substr(0, 3), molecule.substr(3)};
    return {"", molecule};
}

} // namespace

std::string PGenBankWriter::LocusLine(const PRecordFacts& facts, std::size_t length)
{
    const bool protein = facts.kind == PSequenceAlphabet::kProtein;
    const auto [strand, molecule] = StrandAndMolecule(facts);
    const std::string division = facts.genBankDivision.empty() ? std::string("UNA") : facts.genBankDivision;
    char line[256];
    std::snprintf(line, sizeof line, "LOCUS       %-16s %11zu %s %3s%-6s  %-8s %s %s", facts.NameToken().c_str(),
                  length, protein ? "aa" : "bp", strand.c_str(), molecule.c_str(), facts.Topology().c_str(),
                  division.c_str(), facts.date.c_str());
    return line;
}

std::string PGenBankWriter::SequenceLines(std::string_view letters)
{
    std::string text;
    text.reserve(letters.size() + letters.size() / 3 + 16);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i % 60 == 0) {
            char number[32];
            std::snprintf(number, sizeof number, "%s%9zu", i == 0 ? "" : "\n", i + 1);
            text += number;
        }
        if (i % 10 == 0)
            text += ' ';
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
    }
    if (!letters.empty())
        text += '\n';
    return text;
}

std::string PGenBankWriter::Format(const std::vector<std::string>& header, std::string_view letters,
                                   const PRecordFacts& facts)
{
    const bool own = std::any_of(header.begin(), header.end(), StartsLocusLine);
    const std::vector<std::string> lines =
        own ? PSequenceTextWriter::WrittenHeader(header, letters.size()) : GenBankHeaderOfItsOwn(facts, letters.size());
    std::string text;
    std::string origin = "ORIGIN";
    for (const std::string& line : lines) {
        // The sequence follows the ORIGIN line, which the format sets in the first column.
        const std::string unindented = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (unindented.starts_with("ORIGIN")) {
            origin = unindented;
            continue;
        }
        text += line.starts_with("BASE COUNT") ? BaseCountLine(letters) : line;
        text += '\n';
    }
    text += origin + '\n';
    text += SequenceLines(letters);
    text += "//\n";
    return text;
}
