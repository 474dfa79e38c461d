#pragma once

// Per-letter figures of the IUPAC nucleotide codes.
class IupacLetterTable {
public:
    // Share of G or C that a letter stands for; 0 outside "ACGTBDHIKMNRSVYW".
    // 0.66 and 0.33 are the single-precision constants, not 2/3 and 1/3.
    static float GcWeight(char letter);
    // How many plain bases a letter stands for; 4 for unknown letters.
    static int DegeneracyCount(char letter);
};
