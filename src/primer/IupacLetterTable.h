#pragma once

#include <array>

// Per-letter figures of the IUPAC nucleotide codes.
class IupacLetterTable {
public:
    // Share of G or C that a letter stands for; 0 outside "ACGTBDHIKMNRSVYW".
    // 0.66 and 0.33 are the single-precision constants, not 2/3 and 1/3. Read from a table
    // by byte: the search and the pair figures ask it for every letter they sum.
    static float GcWeight(char letter) { return gcWeights[static_cast<unsigned char>(letter)]; }
    // How many plain bases a letter stands for; 4 for unknown letters. From a table by byte too:
    // every analysed primer asks it for each letter.
    static int DegeneracyCount(char letter) { return degeneracyCounts[static_cast<unsigned char>(letter)]; }
    // One of the four plain bases, in capitals.
    static bool IsPlainBase(char letter) { return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T'; }

private:
    static const std::array<float, 256> gcWeights;
    static const std::array<unsigned char, 256> degeneracyCounts;
};
