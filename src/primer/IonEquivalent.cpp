#include "primer/IonEquivalent.h"

#include <algorithm>
#include <cmath>

double IonEquivalent::ClassicMillimolar(double monovalentMillimolar, double magnesiumMillimolar)
{
    return monovalentMillimolar + 4 * std::sqrt(1000 * magnesiumMillimolar);
}

double IonEquivalent::FreeMagnesiumMolar(const AnalysisConditions& conditions)
{
    return std::max(conditions.magnesiumMolar - conditions.dntpMolar, 0.0);
}

double IonEquivalent::VonAhsenMillimolar(const AnalysisConditions& conditions)
{
    return conditions.monovalentMolar * 1000 + 120 * std::sqrt(FreeMagnesiumMolar(conditions) * 1000);
}

double IonEquivalent::PairSaltEntropy(const AnalysisConditions& conditions)
{
    const double sodium = VonAhsenMillimolar(conditions) / 1000;
    return sodium > 0 ? 0.368 * std::log(sodium) : 0;
}

IonEquivalent::Shown IonEquivalent::Of(const AnalysisConditions& conditions)
{
    if (conditions.model == ThermodynamicModel::classic)
        return {"Total Na\u207A Equivalent (classic): ", double(conditions.monovalentIonMolar) * 1000};
    if (conditions.saltCorrection == SaltCorrection::owczarzy2008)
        return {"Free Mg\u00B2\u207A - dNTP (Owczarzy 2008): ", FreeMagnesiumMolar(conditions) * 1000};
    return {"Na\u207A Equivalent (von Ahsen 2001): ", VonAhsenMillimolar(conditions)};
}
