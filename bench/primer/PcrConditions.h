#pragma once
// The reaction the primer benches align in: a PCR buffer under the unified model at 37 C.
#include "primer/AnalysisConditions.h"

inline AnalysisConditions PcrConditions()
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.0015;
    conditions.dntpMolar = 0.0006;
    conditions.nucleicAcidMolar = 5e-8f;
    conditions.freeEnergyKelvin = 310.15f;
    return conditions;
}
