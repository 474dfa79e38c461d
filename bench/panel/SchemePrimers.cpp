/*
 * Reads a primer scheme from a tab-separated BED file and groups its primers by amplicon or by
 * pool. FromBed fills the list of primers, taking the letters from the seventh column or cutting
 * them from the reference, and both groupings are worked out afresh from that list at each call.
 * Amplicons are recognised by the primers' names alone, so the _LEFT and _RIGHT endings matter.
 */
#include "SchemePrimers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Anything but a capital A, C, G or T becomes N: AACGR gives NCGTT.
std::string ReverseComplement(const std::string& letters)
{
    std::string reversed(letters.rbegin(), letters.rend());
    for (char& letter : reversed)
        letter = letter == 'A' ? 'T' : letter == 'T' ? 'A' : letter == 'C' ? 'G' : letter == 'G' ? 'C' : 'N';
    return reversed;
}

std::vector<std::string> Fields(std::string line)
{
    // A carriage return left on the line would stick to the last column, the strand or the
    // letters.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');)
        fields.push_back(cell);
    return fields;
}

// The amplicon's name of a primer's, "<scheme>_<n>", and whether it is a left primer.
std::pair<std::string, bool> AmpliconOf(const std::string& name)
{
    // The last marker decides, and what follows it is dropped, so x_7_LEFT and x_7_LEFT_alt1 both
    // belong to x_7. A name with neither marker is kept whole and counts as a right primer.
    const std::size_t left = name.rfind("_LEFT"), right = name.rfind("_RIGHT");
    if (left != std::string::npos && (right == std::string::npos || left > right))
        return {name.substr(0, left), true};
    return {name.substr(0, right), false};
}

}  // namespace

SchemePrimers SchemePrimers::FromBed(const std::string& path, const std::string& reference)
{
    SchemePrimers scheme;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = Fields(line);
        // Skips blank lines and short headers before the numbers are parsed, as std::stol throws
        // on text.
        if (fields.size() < 6)
            continue;
        Primer primer{fields[3], fields[4], std::stol(fields[1]), std::stol(fields[2]), fields[5] == "+", ""};
        if (fields.size() > 6)
            primer.letters = fields[6];
        else if (primer.end <= long(reference.size()))
            primer.letters = reference.substr(std::size_t(primer.start), std::size_t(primer.end - primer.start));
        // Only letters cut from the reference need turning; a seventh column is taken as the
        // primer's own strand.
        if (fields.size() == 6 && !primer.plus)
            primer.letters = ReverseComplement(primer.letters);
        std::transform(primer.letters.begin(), primer.letters.end(), primer.letters.begin(),
                       [](char letter) { return char(std::toupper(static_cast<unsigned char>(letter))); });
        scheme.primers.push_back(primer);
    }
    return scheme;
}

std::vector<SchemePrimers::Amplicon> SchemePrimers::GetAmplicons() const
{
    std::map<std::string, Amplicon> byName;
    for (const Primer& primer : primers) {
        const auto [name, left] = AmpliconOf(primer.name);
        // The insert starts out as wide as possible, so the innermost primers narrow it: lefts
        // 30-54 and 40-62 with a right 385-410 give the amplicon 30-410 and the insert 62-385.
        Amplicon& amplicon = byName.try_emplace(name, Amplicon{primer.start, primer.end, 0, 1L << 40}).first->second;
        amplicon.start = std::min(amplicon.start, primer.start);
        amplicon.end = std::max(amplicon.end, primer.end);
        if (left)
            amplicon.insertStart = std::max(amplicon.insertStart, primer.end);
        else
            amplicon.insertEnd = std::min(amplicon.insertEnd, primer.start);
    }
    std::vector<Amplicon> amplicons;
    for (const auto& [name, amplicon] : byName)
        amplicons.push_back(amplicon);
    // The map is in name order, where x_10 comes before x_2, so the amplicons are put in reference
    // order.
    std::sort(amplicons.begin(), amplicons.end(),
              [](const Amplicon& a, const Amplicon& b) { return a.start < b.start; });
    return amplicons;
}

std::map<std::string, std::vector<SchemePrimers::Primer>> SchemePrimers::Pools() const
{
    std::map<std::string, std::vector<Primer>> pools;
    for (const Primer& primer : primers)
        pools[primer.pool].push_back(primer);
    return pools;
}
