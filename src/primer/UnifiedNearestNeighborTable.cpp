/*
 * Reduces a base string to the sums, end types and symmetry that a melting temperature needs,
 * reading the steps in one pass.
 */
#include "primer/UnifiedNearestNeighborTable.h"

UnifiedNearestNeighborTable::Duplex UnifiedNearestNeighborTable::Describe(std::string_view bases)
{
    Duplex duplex;
    duplex.length = int(bases.size());
    // Each letter is looked up once: this runs for every Tm the search asks for.
    int previous = -1;
    for (const char letter : bases) {
        const int base = NearestNeighborTable::BaseIndex(letter);
        duplex.gcCount += (base == 1 || base == 2) ? 1 : 0;
        if (previous >= 0) {
            // The index follows the order of the tables: C (1) before G (2) gives 4 * 1 + 2 = 6,
            // the CG entry.
            const int step = 4 * previous + base;
            duplex.enthalpy += Enthalpy(step);
            duplex.entropyTenths += EntropyTenths(step);
        }
        previous = base;
    }
    if (!bases.empty()) {
        duplex.firstGc = IsGc(bases.front());
        duplex.lastGc = IsGc(bases.back());
    }
    duplex.selfComplementary = IsSelfComplementary(bases);
    return duplex;
}
