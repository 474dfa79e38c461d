#include "primer/UnifiedNearestNeighborTable.h"

bool UnifiedNearestNeighborTable::IsSelfComplementary(std::string_view bases)
{
    for (std::size_t i = 0, j = bases.size(); i < j--; ++i) {
        if (NearestNeighborTable::BaseIndex(bases[i]) + NearestNeighborTable::BaseIndex(bases[j]) != 3)
            return false;
    }
    return bases.size() % 2 == 0;
}

UnifiedNearestNeighborTable::Duplex UnifiedNearestNeighborTable::Describe(std::string_view bases)
{
    Duplex duplex;
    duplex.length = int(bases.size());
    for (std::size_t i = 0; i < bases.size(); ++i) {
        duplex.gcCount += IsGc(bases[i]) ? 1 : 0;
        if (i > 0) {
            const int step = NearestNeighborTable::StepIndex(bases[i - 1], bases[i]);
            duplex.enthalpy += Enthalpy(step);
            duplex.entropyTenths += EntropyTenths(step);
        }
    }
    if (!bases.empty()) {
        duplex.firstGc = IsGc(bases.front());
        duplex.lastGc = IsGc(bases.back());
    }
    duplex.selfComplementary = IsSelfComplementary(bases);
    return duplex;
}
