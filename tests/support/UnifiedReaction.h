#pragma once

#include "primer/AnalysisConditions.h"

// Unified-model conditions of a reaction, for the tests of the alignment and its bounds.
inline AnalysisConditions UnifiedReaction(double monovalentMillimolar, double magnesiumMillimolar,
                                          double dntpMillimolar, double celsius, double strandsNanomolar = 50)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = monovalentMillimolar / 1000;
    conditions.magnesiumMolar = magnesiumMillimolar / 1000;
    conditions.dntpMolar = dntpMillimolar / 1000;
    conditions.nucleicAcidMolar = float(strandsNanomolar * 1e-9);
    conditions.freeEnergyKelvin = float(celsius + 273.15);
    return conditions;
}
