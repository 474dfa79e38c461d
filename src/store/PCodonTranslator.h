#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class POrganism;

// Translation between nucleotide and amino-acid letters by a codon table. A null table knows
// no codon.
class PCodonTranslator {
public:
    // Translates from the 1-based start; an unknown codon gives '*'; U is read as T; letters
    // after the last whole codon are ignored. With spacing each letter is followed by two blanks.
    static std::string Translate(std::string_view nucleotides, const POrganism* table, std::size_t start,
                                 bool spacing);
    // The one-letter code of a codon of three letters, '*' when the table has none.
    static char AminoAcidOf(std::string_view codon, const POrganism* table);
    // The codons under an amino-acid text: the degenerate codon of each letter (its first three
    // letters with T as U for RNA); '*' takes its letters from the nucleotides at 3i.
    static std::string CodonText(std::string_view aminoAcids, const POrganism* table, bool dna,
                                 std::string_view nucleotides);
    // Each letter under the first letter of its codon in the reading frame.
    static std::string SpaceByFrame(std::string_view text, int frame);
};
