#include "primer/UnifiedMeltingModel.h"

#include "primer/IonEquivalent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kelvinOffset = 273.15;
// Each paper's own gas constant, cal/(K mol).
constexpr double gasConstant1998 = 1.987;
constexpr double gasConstantOwczarzy = 1.9872;

constexpr double gcInitiationEnthalpy = 100;
constexpr double gcInitiationEntropy = -2.8;
constexpr double atInitiationEnthalpy = 2300;
constexpr double atInitiationEntropy = 4.1;
constexpr double symmetryEntropy = -1.4;

// The ratio sqrt([Mg2+]) / [Mon+] that separates the regimes of the 2008 form.
constexpr double monovalentRegimeBelow = 0.22;
constexpr double divalentRegimeFrom = 6.0;

}  // namespace

UnifiedMeltingModel::UnifiedMeltingModel(const AnalysisConditions& conditions)
    : conditions(conditions),
      hasIons(IonEquivalent::VonAhsenMillimolar(conditions) > 0),
      lnSodiumEquivalent(std::log(IonEquivalent::VonAhsenMillimolar(conditions) / 1000)),
      lnMonovalent(std::log(conditions.monovalentMolar)),
      lnAllStrands(std::log(double(conditions.nucleicAcidMolar))),
      lnQuarterStrands(std::log(double(conditions.nucleicAcidMolar) / 4))
{
    SetUpMagnesium();
}

// Owczarzy et al. (2008), Biochemistry 47, 5336-5353.
void UnifiedMeltingModel::SetUpMagnesium()
{
    const double freeMagnesium = IonEquivalent::FreeMagnesiumMolar(conditions);
    const double monovalent = conditions.monovalentMolar;
    if (freeMagnesium <= 0)
        return;
    const double ratio = monovalent > 0 ? std::sqrt(freeMagnesium) / monovalent : divalentRegimeFrom;
    monovalentRegime = ratio < monovalentRegimeBelow;
    magnesium.lnMagnesium = std::log(freeMagnesium);
    // Between the regimes a, d and g follow the monovalent ions.
    if (!monovalentRegime && ratio < divalentRegimeFrom) {
        const double ln = lnMonovalent;
        magnesium.a = 3.92e-5 * (0.843 - 0.352 * std::sqrt(monovalent) * ln);
        magnesium.d = 1.42e-5 * (1.279 - 4.03e-3 * ln - 8.03e-3 * ln * ln);
        magnesium.g = 8.31e-5 * (0.486 - 0.258 * ln + 5.25e-3 * ln * ln * ln);
    }
}

UnifiedMeltingModel::Totals UnifiedMeltingModel::TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    Totals totals{-double(duplex.enthalpy), -duplex.entropyTenths / 10.0, lnQuarterStrands};
    for (bool gc : {duplex.firstGc, duplex.lastGc}) {
        totals.enthalpy += gc ? gcInitiationEnthalpy : atInitiationEnthalpy;
        totals.entropy += gc ? gcInitiationEntropy : atInitiationEntropy;
    }
    // A self-complementary strand pairs with itself: all strands count, not a quarter.
    if (duplex.selfComplementary) {
        totals.entropy += symmetryEntropy;
        totals.strandTerm = lnAllStrands;
    }
    return totals;
}

// SantaLucia (1998), the entropy of the duplex's N - 1 phosphate pairs.
double UnifiedMeltingModel::SaltEntropy(int length) const
{
    return 0.368 * (length - 1) * lnSodiumEquivalent;
}

double UnifiedMeltingModel::MeltingTemperature(std::string_view bases) const
{
    return MeltingTemperature(UnifiedNearestNeighborTable::Describe(bases));
}

double UnifiedMeltingModel::MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    if (!hasIons)
        return -kelvinOffset;
    const Totals totals = TotalsOf(duplex);
    if (conditions.saltCorrection == SaltCorrection::santaLucia1998) {
        const double entropy = totals.entropy + SaltEntropy(duplex.length);
        return totals.enthalpy / (entropy + gasConstant1998 * totals.strandTerm) - kelvinOffset;
    }
    const double kelvinAt1Molar = totals.enthalpy / (totals.entropy + gasConstantOwczarzy * totals.strandTerm);
    const double gcFraction = double(duplex.gcCount) / duplex.length;
    if (conditions.saltCorrection == SaltCorrection::owczarzy2004)
        return Owczarzy2004(kelvinAt1Molar, gcFraction, lnSodiumEquivalent) - kelvinOffset;
    return Owczarzy2008(kelvinAt1Molar, gcFraction, duplex.length) - kelvinOffset;
}

// Owczarzy et al. (2004), Biochemistry 43, 3537-3554.
double UnifiedMeltingModel::Owczarzy2004(double kelvinAt1Molar, double gcFraction, double lnIons) const
{
    return 1 / (1 / kelvinAt1Molar + (4.29 * gcFraction - 3.95) * 1e-5 * lnIons + 9.40e-6 * lnIons * lnIons);
}

double UnifiedMeltingModel::Owczarzy2008(double kelvinAt1Molar, double gcFraction, int length) const
{
    if (monovalentRegime)
        return Owczarzy2004(kelvinAt1Molar, gcFraction, lnMonovalent);
    const MagnesiumTerms& k = magnesium;
    const double ln = k.lnMagnesium;
    const double inverse = 1 / kelvinAt1Molar + k.a + k.b * ln + gcFraction * (k.c + k.d * ln) +
                           (k.e + k.f * ln + k.g * ln * ln) / (2.0 * (length - 1));
    return 1 / inverse;
}

double UnifiedMeltingModel::FreeEnergy(std::string_view bases) const
{
    const UnifiedNearestNeighborTable::Duplex duplex = UnifiedNearestNeighborTable::Describe(bases);
    const Totals totals = TotalsOf(duplex);
    const double entropy = totals.entropy + (hasIons ? SaltEntropy(duplex.length) : 0);
    return (totals.enthalpy - double(conditions.freeEnergyKelvin) * entropy) / 1000;
}
