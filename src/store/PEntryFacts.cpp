#include "store/PEntryFacts.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// GenBank's divisions that say what kind of entry it is rather than which organism: EMBL has
// a data class of the same name for each.
constexpr const char* kClassDivisions[] = {"EST", "PAT", "STS", "GSS", "HTG", "HTC", "CON", "TSA"};

struct DivisionPair {
    const char* genBank;
    const char* embl;
};

// The taxonomic divisions of both, each pair read in both directions (the first pair of a
// division is the one written for it; GenBank's primates are told apart by their organism).
constexpr DivisionPair kDivisions[] = {
    {"PRI", "HUM"}, {"ROD", "ROD"}, {"ROD", "MUS"}, {"MAM", "MAM"}, {"VRT", "VRT"},
    {"INV", "INV"}, {"PLN", "PLN"}, {"PLN", "FUN"}, {"BCT", "PRO"}, {"VRL", "VRL"}, {"PHG", "PHG"},
    {"SYN", "SYN"}, {"SYN", "TGN"}, {"ENV", "ENV"}, {"UNA", "UNC"},
};

std::vector<std::string> WordsOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "15-DEC-2026"
bool IsDate(const std::string& word)
{
    if (word.size() != 11 || word[2] != '-' || word[6] != '-')
        return false;
    const auto digit = [&](std::size_t at) { return std::isdigit(static_cast<unsigned char>(word[at])) != 0; };
    const auto upper = [&](std::size_t at) { return std::isupper(static_cast<unsigned char>(word[at])) != 0; };
    return digit(0) && digit(1) && upper(3) && upper(4) && upper(5) && digit(7) && digit(8) && digit(9) && digit(10);
}

bool IsNumber(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsClassDivision(const std::string& division)
{
    return std::any_of(std::begin(kClassDivisions), std::end(kClassDivisions),
                       [&](const char* known) { return division == known; });
}

bool IsGenBankDivision(const std::string& word)
{
    return IsClassDivision(word) || std::any_of(std::begin(kDivisions), std::end(kDivisions),
                                                [&](const DivisionPair& pair) { return word == pair.genBank; });
}

std::string OrganismOf(const std::vector<std::string>& header)
{
    for (const std::string& line : header)
        if (line.starts_with("  ORGANISM  ") || line.starts_with("OS   "))
            return Trimmed(line.substr(line.starts_with("OS") ? 5 : 12));
    return std::string();
}

} // namespace

void PEntryFacts::Read(const std::vector<std::string>& header, PRecordFacts& facts)
{
    ReadAccession(header, facts);
    for (const std::string& line : header) {
        if (line.starts_with("LOCUS ")) {
            ReadLocusLine(line, facts);
            if (const std::string molType = SourceMoleculeType(header); !molType.empty())
                facts.emblMolecule = molType;
            // GenBank's primates and rodents hold more than EMBL's human and mouse divisions.
            const std::string organism = OrganismOf(header);
            if (facts.genBankDivision == "PRI")
                facts.emblDivision = organism.starts_with("Homo sapiens") ? "HUM" : "MAM";
            if (facts.genBankDivision == "ROD" && organism.starts_with("Mus musculus"))
                facts.emblDivision = "MUS";
            return;
        }
        if (line.starts_with("ID   ")) {
            ReadIdLine(line, facts);
            // The last DT line tells when the entry last changed, as LOCUS's date does.
            for (const std::string& dated : header)
                if (dated.starts_with("DT   ") && IsDate(dated.substr(5, 11)))
                    facts.date = dated.substr(5, 11);
            return;
        }
    }
}

// "LOCUS       X56734    1859 bp    mRNA    linear   PLN 12-SEP-1993"; older lines leave out
// some of the words after the length.
void PEntryFacts::ReadLocusLine(const std::string& line, PRecordFacts& facts)
{
    const std::vector<std::string> words = WordsOf(line);
    const auto unit = std::find_if(words.begin(), words.end(),
                                   [](const std::string& word) { return word == "bp" || word == "aa"; });
    if (unit == words.end())
        return;
    for (auto word = unit + 1; word != words.end(); ++word) {
        if (*word == "linear" || *word == "circular")
            facts.topology = *word;
        else if (IsDate(*word))
            facts.date = *word;
        else if (IsGenBankDivision(*word))
            SetDivisionFromGenBank(*word, facts);
        else if (word->find("DNA") != std::string::npos || word->find("RNA") != std::string::npos) {
            facts.genBankMolecule = *word;
            facts.emblMolecule = EmblMoleculeOf(*word);
        }
    }
}

// "ID   X56734; SV 1; linear; mRNA; STD; PLN; 1859 BP."
void PEntryFacts::ReadIdLine(const std::string& line, PRecordFacts& facts)
{
    std::vector<std::string> fields;
    std::istringstream in(line.substr(5));
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(Trimmed(field));
    if (fields.size() != 7)
        return;
    if (fields[2] == "linear" || fields[2] == "circular")
        facts.topology = fields[2];
    facts.emblMolecule = fields[3];
    facts.genBankMolecule = GenBankMoleculeOf(fields[3]);
    facts.emblClass = fields[4];
    facts.emblDivision = fields[5];
    facts.genBankDivision = GenBankDivisionOf(fields[4], fields[5]);
    // This layout's first field is the entry's primary accession.
    if (facts.accession.empty())
        facts.accession = fields[0];
    if (fields[1].starts_with("SV ") && IsNumber(fields[1].substr(3)))
        facts.sequenceVersion = fields[1].substr(3);
}

void PEntryFacts::ReadAccession(const std::vector<std::string>& header, PRecordFacts& facts)
{
    for (const std::string& line : header) {
        const bool genBank = line.starts_with("ACCESSION ") || line.starts_with("VERSION ");
        if (!genBank && !line.starts_with("AC   "))
            continue;
        const std::vector<std::string> words = WordsOf(line);
        if (words.size() < 2)
            continue;
        std::string word = words[1];
        if (!genBank && word.ends_with(';'))
            word.pop_back();
        if (line.starts_with("VERSION ")) {
            const std::size_t dot = word.rfind('.');
            if (dot == std::string::npos || !IsNumber(word.substr(dot + 1)))
                continue;
            facts.sequenceVersion = word.substr(dot + 1);
            word.resize(dot);
        }
        if (facts.accession.empty() && !word.empty())
            facts.accession = word;
    }
}

std::string PEntryFacts::SourceMoleculeType(const std::vector<std::string>& header)
{
    const std::string start = "/mol_type=\"";
    for (const std::string& line : header) {
        const std::size_t at = line.find(start);
        if (at == std::string::npos)
            continue;
        const std::size_t end = line.find('"', at + start.size());
        return end == std::string::npos ? std::string() : line.substr(at + start.size(), end - at - start.size());
    }
    return std::string();
}

// GenBank's strandedness ("ss-", "ds-", "ms-") has no place in EMBL's words.
std::string PEntryFacts::EmblMoleculeOf(const std::string& genBankMolecule)
{
    const std::size_t dash = genBankMolecule.find('-');
    const std::string molecule = dash == std::string::npos ? genBankMolecule : genBankMolecule.substr(dash + 1);
    if (molecule == "mRNA" || molecule == "rRNA" || molecule == "tRNA")
        return molecule;
    if (molecule == "cRNA")
        return "viral cRNA";
    if (molecule == "DNA")
        return "genomic DNA";
    return molecule.find("RNA") != std::string::npos ? "other RNA" : "other DNA";
}

std::string PEntryFacts::GenBankMoleculeOf(const std::string& emblMolecule)
{
    if (emblMolecule == "mRNA" || emblMolecule == "rRNA" || emblMolecule == "tRNA")
        return emblMolecule;
    if (emblMolecule == "viral cRNA")
        return "cRNA";
    return emblMolecule.find("RNA") != std::string::npos ? "RNA" : "DNA";
}

void PEntryFacts::SetDivisionFromGenBank(const std::string& division, PRecordFacts& facts)
{
    facts.genBankDivision = division;
    if (IsClassDivision(division)) {
        facts.emblClass = division;
        facts.emblDivision = "UNC";
        return;
    }
    facts.emblClass = "STD";
    for (const DivisionPair& pair : kDivisions)
        if (division == pair.genBank) {
            facts.emblDivision = pair.embl;
            return;
        }
}

std::string PEntryFacts::GenBankDivisionOf(const std::string& emblClass, const std::string& emblDivision)
{
    if (IsClassDivision(emblClass))
        return emblClass;
    for (const DivisionPair& pair : kDivisions)
        if (emblDivision == pair.embl)
            return pair.genBank;
    return "UNA";
}
