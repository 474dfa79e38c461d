#include "primer/CalcDuplexStability.h"

#include "primer/NearestNeighborTable.h"
#include "primer/PAnalysisSettings.h"
#include "primer/UnifiedNearestNeighborTable.h"

namespace {

float UnifiedStability(std::string_view bases, float freeEnergyKelvin)
{
    int enthalpy = 0;
    int entropyTenths = 0;
    int previous = NearestNeighborTable::BaseIndex(bases[0]);
    for (std::size_t i = 1; i < bases.size(); ++i) {
        const int base = NearestNeighborTable::BaseIndex(bases[i]);
        const int step = 4 * previous + base;
        enthalpy += UnifiedNearestNeighborTable::Enthalpy(step);
        entropyTenths += UnifiedNearestNeighborTable::EntropyTenths(step);
        previous = base;
    }
    return UnifiedDuplexStability(enthalpy, entropyTenths, freeEnergyKelvin);
}

}  // namespace

float CalcDuplexStability(std::string_view bases, float freeEnergyKelvin)
{
    if (bases.size() < 2)
        return 0;
    if (PAnalysisSettings::Current().GetConditions().model == ThermodynamicModel::unified)
        return UnifiedStability(bases, freeEnergyKelvin);
    const NearestNeighborTable::Sums sums = NearestNeighborTable::SumSteps(bases);
    return ClassicDuplexStability(sums.enthalpy, sums.entropy, freeEnergyKelvin);
}

float CalcDuplexStability(std::string_view bases)
{
    return CalcDuplexStability(bases, PAnalysisSettings::Current().GetConditions().freeEnergyKelvin);
}
