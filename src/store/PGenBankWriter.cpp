#include "store/PGenBankWriter.h"

#include "store/PBaseCounts.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceTextWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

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
    lines.push_back("DEFINITION  " + (facts.description.empty() ? std::string(".") : facts.description));
    if (!facts.featureLines.empty()) {
        lines.emplace_back("FEATURES             Location/Qualifiers");
        for (const std::string& feature : facts.featureLines)
            lines.push_back("     " + feature);
    }
    return lines;
}

} // namespace

std::string PGenBankWriter::LocusLine(const PRecordFacts& facts, std::size_t length)
{
    const bool protein = facts.kind == PSequenceAlphabet::kProtein;
    const char* molecule = protein ? "" : facts.kind == PSequenceAlphabet::kRNA ? "RNA" : "DNA";
    char line[256];
    std::snprintf(line, sizeof line, "LOCUS       %-16s %11zu %s    %-6s  linear   UNA %s", facts.NameToken().c_str(),
                  length, protein ? "aa" : "bp", molecule, facts.date.c_str());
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
