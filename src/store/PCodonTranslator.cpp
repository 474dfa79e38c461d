#include "store/PCodonTranslator.h"

#include "seqedit/POrganism.h"

#include <array>

namespace {

constexpr std::string_view kOneLetterCodes = "ACDEFGHIKLMNPQRSTVWY-";

bool IsUsedCodon(const std::string& codon)
{
    return codon.find_first_not_of(' ') != std::string::npos;
}

// Every used codon of the slot is compared, not only the first few.

bool SlotHasCodon(const POrganism& table, std::size_t slot, std::string_view codon)
{
    if (std::string_view(table.GetDegenerateCodon(slot).str()) == codon)
        return true;
    for (std::size_t i = 0; i < POrganism::codonsPerSlot; ++i) {
        const std::string& entry = table.GetCodon(slot, i).str();
        if (IsUsedCodon(entry) && std::string_view(entry) == codon)
            return true;
    }
    return false;
}

int BaseIndex(char base)
{
    switch (base) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
}

// The 64 codons of plain bases are looked up once a translation; any other codon each time.
class CodonCache {
public:
    explicit CodonCache(const POrganism* table) : organism(table)
    {
        constexpr std::string_view bases = "ACGT";
        for (int i = 0; i < 64; ++i) {
            const char codon[3] = {bases[i >> 4], bases[(i >> 2) & 3], bases[i & 3]};
            letters[static_cast<std::size_t>(i)] = PCodonTranslator::AminoAcidOf(std::string_view(codon, 3), table);
        }
    }

    char Lookup(const char* codon) const
    {
        const int first = BaseIndex(codon[0]);
        const int second = BaseIndex(codon[1]);
        const int third = BaseIndex(codon[2]);
        if (first < 0 || second < 0 || third < 0)
            return PCodonTranslator::AminoAcidOf(std::string_view(codon, 3), organism);
        return letters[static_cast<std::size_t>(first * 16 + second * 4 + third)];
    }

private:
    const POrganism* organism;
    std::array<char, 64> letters{};
};

} // namespace

char PCodonTranslator::AminoAcidOf(std::string_view codon, const POrganism* table)
{
    if (table == nullptr)
        return '*';
    for (std::size_t slot = 0; slot < kOneLetterCodes.size(); ++slot)
        if (SlotHasCodon(*table, slot, codon))
            return kOneLetterCodes[slot];
    return '*';
}

std::string PCodonTranslator::Translate(std::string_view nucleotides, const POrganism* table, std::size_t start,
                                        bool spacing)
{
    std::string output;
    if (start == 0 || start > nucleotides.size())
        return output;
    output.reserve((nucleotides.size() / 3) * (spacing ? 3 : 1));
    const CodonCache cache(table);
    char codon[3];
    std::size_t filled = 0;
    for (std::size_t i = start - 1; i < nucleotides.size(); ++i) {
        codon[filled++] = nucleotides[i] == 'U' ? 'T' : nucleotides[i];
        if (filled < 3)
            continue;
        output += cache.Lookup(codon);
        if (spacing)
            output += "  ";
        filled = 0;
    }
    return output;
}

std::string PCodonTranslator::CodonText(std::string_view aminoAcids, const POrganism* table, bool dna,
                                        std::string_view nucleotides)
{
    std::string output;
    for (std::size_t i = 0; i < aminoAcids.size(); ++i) {
        const char letter = aminoAcids[i];
        if (letter == ' ')
            continue;
        if (letter == '*') {
            for (std::size_t k = 3 * i; k < 3 * i + 3; ++k) {
                const char base = k < nucleotides.size() ? nucleotides[k] : 'N';
                output += dna ? (base == 'U' ? 'T' : base) : (base == 'T' ? 'U' : base);
            }
            continue;
        }
        const std::size_t slot = kOneLetterCodes.find(letter);
        if (table == nullptr || slot == std::string_view::npos) {
            output += "NNN";
            continue;
        }
        std::string codon = table->GetDegenerateCodon(slot).str();
        if (!dna) {
            codon = codon.substr(0, 3);
            for (char& base : codon)
                base = base == 'T' ? 'U' : base;
        }
        output += codon;
    }
    return output;
}

std::string PCodonTranslator::SpaceByFrame(std::string_view text, int frame)
{
    std::string output;
    output.reserve(text.size() * 3);
    for (char letter : text) {
        if (frame == 2) {
            output += ' ';
            output += letter;
            output += ' ';
        } else if (frame == 3) {
            output += "  ";
            output += letter;
        } else {
            output += letter;
            output += "  ";
        }
    }
    return output;
}
