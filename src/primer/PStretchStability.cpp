#include "primer/PStretchStability.h"

#include "primer/CalcDuplexStability.h"
#include "primer/NearestNeighborTable.h"
#include "primer/PAnalysisSettings.h"
#include "primer/UnifiedNearestNeighborTable.h"

PStretchStability::PStretchStability(std::string_view sequence, float kelvin)
    : unified(PAnalysisSettings::Current().GetConditions().model == ThermodynamicModel::unified),
      freeEnergyKelvin(kelvin)
{
    for (std::size_t i = 1; i < sequence.size(); ++i)
        steps[i - 1] = std::uint8_t(NearestNeighborTable::StepIndex(sequence[i - 1], sequence[i]));
}

// The sums run in the order CalcDuplexStability's do: single-precision sums are not associative.
float PStretchStability::Of(int first, int count) const
{
    if (count < 2)
        return 0;
    const int end = first + count - 1;
    if (unified) {
        int enthalpy = 0;
        int entropyTenths = 0;
        for (int i = first; i < end; ++i) {
            enthalpy += UnifiedNearestNeighborTable::Enthalpy(steps[std::size_t(i)]);
            entropyTenths += UnifiedNearestNeighborTable::EntropyTenths(steps[std::size_t(i)]);
        }
        return UnifiedDuplexStability(enthalpy, entropyTenths, freeEnergyKelvin);
    }
    NearestNeighborTable::Sums sums;
    for (int i = first; i < end; ++i) {
        sums.enthalpy += NearestNeighborTable::Enthalpy(steps[std::size_t(i)]);
        sums.entropy += NearestNeighborTable::Entropy(steps[std::size_t(i)]);
    }
    return ClassicDuplexStability(sums.enthalpy, sums.entropy, freeEnergyKelvin);
}
