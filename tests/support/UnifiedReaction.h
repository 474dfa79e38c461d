#pragma once

#include "primer/AnalysisConditions.h"

// Unified-model conditions of a reaction, for the seeded tests of the structure bounds.
inline AnalysisConditions UnifiedReaction(double monovalentMillimolar, double magnesiumMillimolar,
                                          double dntpMillimolar, double celsius)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = monovalentMillimolar / 1000;
    conditions.magnesiumMolar = magnesiumMillimolar / 1000;
    conditions.dntpMolar = dntpMillimolar / 1000;
    conditions.nucleicAcidMolar = 50e-9f;
    conditions.freeEnergyKelvin = float(celsius + 273.15);
    return conditions;
}
