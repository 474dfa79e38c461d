/*
 * Works out the duplex stability of stretches of one primer from nearest-neighbour steps looked up
 * in the constructor. The model current at that moment is fixed for the object's life and decides
 * which arrays are filled, so Of has to branch on the same flag. Of then needs two subtractions
 * under the unified model, but a loop over the stretch's entropies under the classic one.
 */
#include "primer/PStretchStability.h"

#include "primer/CalcDuplexStability.h"
#include "primer/NearestNeighborTable.h"
#include "primer/PAnalysisSettings.h"
#include "primer/UnifiedNearestNeighborTable.h"

PStretchStability::PStretchStability(std::string_view sequence, float kelvin)
    : unified(PAnalysisSettings::Current().GetConditions().model == ThermodynamicModel::unified),
      freeEnergyKelvin(kelvin)
{
    enthalpyBefore[0] = 0;
    entropyTenthsBefore[0] = 0;
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        const int step = NearestNeighborTable::StepIndex(sequence[i - 1], sequence[i]);
        if (unified) {
            enthalpyBefore[i] = enthalpyBefore[i - 1] + UnifiedNearestNeighborTable::Enthalpy(step);
            entropyTenthsBefore[i] = entropyTenthsBefore[i - 1] + UnifiedNearestNeighborTable::EntropyTenths(step);
        } else {
            enthalpyBefore[i] = enthalpyBefore[i - 1] + int(NearestNeighborTable::Enthalpy(step));
            classicEntropies[i - 1] = NearestNeighborTable::Entropy(step);
        }
    }
}

// A classic enthalpy sum stays below 2^24 and so is exact in single precision too.
float PStretchStability::Of(int first, int count) const
{
    // A single letter has no neighbour to stack on and so no step.
    if (count < 2)
        return 0;
    const auto from = std::size_t(first);
    const auto to = std::size_t(first + count - 1);
    // Letters 2 to 5 (first 2, count 4) hold steps 2, 3 and 4, whose sum is enthalpyBefore[5] -
    // enthalpyBefore[2].
    const int enthalpy = enthalpyBefore[to] - enthalpyBefore[from];
    if (unified)
        return UnifiedDuplexStability(enthalpy, entropyTenthsBefore[to] - entropyTenthsBefore[from], freeEnergyKelvin);
    float entropy = 0;
    for (std::size_t step = from; step < to; ++step)
        entropy += classicEntropies[step];
    return ClassicDuplexStability(float(enthalpy), entropy, freeEnergyKelvin);
}
