#include "primer/CalcDuplexStability.h"

#include "primer/NearestNeighborTable.h"
#include "primer/PAnalysisSettings.h"

float CalcDuplexStability(std::string_view bases, float freeEnergyKelvin)
{
    if (bases.size() < 2)
        return 0;
    const NearestNeighborTable::Sums sums = NearestNeighborTable::SumSteps(bases);
    // Evaluated in double, as the sums' single-precision values go in.
    const double stability = (double(sums.enthalpy) - double(freeEnergyKelvin) * sums.entropy) / 1000.0;
    return float(stability);
}

float CalcDuplexStability(std::string_view bases)
{
    return CalcDuplexStability(bases, PAnalysisSettings::Current().GetConditions().freeEnergyKelvin);
}
