#pragma once
// Structures whose free energy is summed here by hand, motif by motif, from the published
// tables (SantaLucia & Hicks 2004 and the papers it collects), at 1 M Na+ so that no salt term
// enters: what the alignment reports must be this sum, bond for bond.

#include <string>
#include <vector>

namespace WorkedStructureEnergy {

struct Motif {
    const char* name;
    double enthalpy;  // kcal/mol
    double entropy;   // cal/(K mol)
};

struct Worked {
    std::string first;
    std::string second;  // empty: a hairpin of first
    // Base i of first pairs with base partner[i] of second (of first for a hairpin), -1 unpaired.
    std::vector<int> partner;
    std::vector<Motif> motifs;

    double Enthalpy() const
    {
        double sum = 0;
        for (const Motif& motif : motifs)
            sum += motif.enthalpy;
        return sum * 1000;
    }
    double Entropy() const
    {
        double sum = 0;
        for (const Motif& motif : motifs)
            sum += motif.entropy;
        return sum;
    }
};

// 5'-GCGTACG A CAGCGTC-3' over its complement with an A.A mismatch in the middle.
inline Worked MismatchedDimer()
{
    return {"GCGTACGACAGCGTC",
            "GACGCTGACGTACGC",
            {14, 13, 12, 11, 10, 9, 8, -1, 6, 5, 4, 3, 2, 1, 0},
            {{"initiation", 0.2, -5.7},
             {"GC/CG", -9.8, -24.4},
             {"CG/GC", -10.6, -27.2},
             {"GT/CA", -8.4, -22.4},
             {"TA/AT", -7.2, -21.3},
             {"AC/TG", -8.4, -22.4},
             {"CG/GC", -10.6, -27.2},
             {"GA/CA mismatch", -2.9, -9.8},
             {"AC/AG mismatch", -2.9, -9.8},
             {"CA/GT", -8.5, -22.7},
             {"AG/TC", -7.8, -21.0},
             {"GC/CG", -9.8, -24.4},
             {"CG/GC", -10.6, -27.2},
             {"GT/CA", -8.4, -22.4},
             {"TC/AG", -8.2, -22.2}}};
}

// GGACTC, a loop of five A, GAGTCC: the loop's first and last bases mismatch against the
// closing C.G pair.
inline Worked HairpinOfFive()
{
    return {"GGACTCAAAAAGAGTCC",
            "",
            {16, 15, 14, 13, 12, 11, -1, -1, -1, -1, -1, 5, 4, 3, 2, 1, 0},
            {{"GG/CC", -8.0, -19.9},
             {"GA/CT", -8.2, -22.2},
             {"AC/TG", -8.4, -22.4},
             {"CT/GA", -7.8, -21.0},
             {"TC/AG", -8.2, -22.2},
             {"CA/GA terminal mismatch", -4.3, -10.7},
             {"hairpin loop of 5: 3.3 kcal/mol at 310.15 K", 0, -10.64}}};
}

}  // namespace WorkedStructureEnergy
