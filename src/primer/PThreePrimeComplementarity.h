#pragma once

#include "primer/AlignedStructureSearch.h"

#include <string>
#include <string_view>

// The test by which the search drops sense / anti-sense combinations whose
// 3' ends could pair. Classic model: enough complementary bases between one
// primer's six 3'-terminal bases and the other primer, or a window of the
// other primer whose reverse complement occurs in this one. Unified model:
// the thermodynamic alignment's most stable dimer that pairs either 3' end.
class PThreePrimeComplementarity {
public:
    static constexpr int terminalBases = 6;

    // Both sequences 5' to 3'.
    static bool Test(std::string_view primer, std::string_view other, int windowLength, int minimumMatches);
    // Below limit, in kcal/mol; primers the alignment cannot take have no such dimer.
    static bool TestAligned(std::string_view primer, std::string_view other, AlignedStructureSearch& search,
                            float limit);

private:
    static std::string ReverseComplement(std::string_view sequence);
    static std::string TerminalReverseComplement(std::string_view sequence);
    static int CountMatches(std::string_view sequence, int offset, std::string_view terminal);
    static bool Occurs(std::string_view window, std::string_view sequence);
    static bool SameBase(char base, char complementLetter);
};
