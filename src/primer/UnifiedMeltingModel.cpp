#include "primer/UnifiedMeltingModel.h"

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

// Owczarzy et al. (2008), Biochemistry 47, 5336-5353, the Mg2+ form.
struct MagnesiumCoefficients {
    double a = 3.92e-5;
    double b = -9.11e-6;
    double c = 6.26e-5;
    double d = 1.42e-5;
    double e = -4.82e-4;
    double f = 5.25e-4;
    double g = 8.31e-5;
};

// Between the monovalent and the divalent regimes a, d and g follow the monovalent ions.
MagnesiumCoefficients MixedCoefficients(double monovalentMolar)
{
    MagnesiumCoefficients k;
    const double ln = std::log(monovalentMolar);
    k.a = 3.92e-5 * (0.843 - 0.352 * std::sqrt(monovalentMolar) * ln);
    k.d = 1.42e-5 * (1.279 - 4.03e-3 * ln - 8.03e-3 * ln * ln);
    k.g = 8.31e-5 * (0.486 - 0.258 * ln + 5.25e-3 * ln * ln * ln);
    return k;
}

constexpr double monovalentRegimeBelow = 0.22;
constexpr double divalentRegimeFrom = 6.0;

}  // namespace

UnifiedMeltingModel::UnifiedMeltingModel(const AnalysisConditions& conditions) : conditions(conditions) {}

double UnifiedMeltingModel::SodiumEquivalentMillimolar() const
{
    const double freeMagnesium = std::max(conditions.magnesiumMolar - conditions.dntpMolar, 0.0) * 1000;
    return conditions.monovalentMolar * 1000 + 120 * std::sqrt(freeMagnesium);
}

UnifiedMeltingModel::Totals UnifiedMeltingModel::TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    Totals totals{-double(duplex.enthalpy), -duplex.entropyTenths / 10.0, 0};
    for (bool gc : {duplex.firstGc, duplex.lastGc}) {
        totals.enthalpy += gc ? gcInitiationEnthalpy : atInitiationEnthalpy;
        totals.entropy += gc ? gcInitiationEntropy : atInitiationEntropy;
    }
    // A self-complementary strand pairs with itself: all strands count, not a quarter.
    const double strands = double(conditions.nucleicAcidMolar);
    if (duplex.selfComplementary) {
        totals.entropy += symmetryEntropy;
        totals.strandTerm = std::log(strands);
    } else {
        totals.strandTerm = std::log(strands / 4);
    }
    return totals;
}

double UnifiedMeltingModel::SaltEntropy(int length) const
{
    return 0.368 * (length - 1) * std::log(SodiumEquivalentMillimolar() / 1000);
}

double UnifiedMeltingModel::MeltingTemperature(std::string_view bases) const
{
    return MeltingTemperature(UnifiedNearestNeighborTable::Describe(bases));
}

double UnifiedMeltingModel::MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    if (SodiumEquivalentMillimolar() <= 0)
        return -kelvinOffset;
    const Totals totals = TotalsOf(duplex);
    if (conditions.saltCorrection == SaltCorrection::santaLucia1998) {
        const double entropy = totals.entropy + SaltEntropy(duplex.length);
        return totals.enthalpy / (entropy + gasConstant1998 * totals.strandTerm) - kelvinOffset;
    }
    const double kelvinAt1Molar = totals.enthalpy / (totals.entropy + gasConstantOwczarzy * totals.strandTerm);
    const double gcFraction = double(duplex.gcCount) / duplex.length;
    if (conditions.saltCorrection == SaltCorrection::owczarzy2004)
        return Owczarzy2004(kelvinAt1Molar, gcFraction, SodiumEquivalentMillimolar() / 1000) - kelvinOffset;
    return Owczarzy2008(kelvinAt1Molar, gcFraction, duplex.length) - kelvinOffset;
}

// Owczarzy et al. (2004), Biochemistry 43, 3537-3554.
double UnifiedMeltingModel::Owczarzy2004(double kelvinAt1Molar, double gcFraction, double sodiumMolar) const
{
    const double ln = std::log(sodiumMolar);
    return 1 / (1 / kelvinAt1Molar + (4.29 * gcFraction - 3.95) * 1e-5 * ln + 9.40e-6 * ln * ln);
}

// dNTPs bind Mg2+ one to one; the ratio sqrt([Mg2+]) / [Mon+] chooses the form.
double UnifiedMeltingModel::Owczarzy2008(double kelvinAt1Molar, double gcFraction, int length) const
{
    const double magnesium = std::max(conditions.magnesiumMolar - conditions.dntpMolar, 0.0);
    const double monovalent = conditions.monovalentMolar;
    if (magnesium <= 0)
        return Owczarzy2004(kelvinAt1Molar, gcFraction, monovalent);
    const double ratio = monovalent > 0 ? std::sqrt(magnesium) / monovalent : divalentRegimeFrom;
    if (ratio < monovalentRegimeBelow)
        return Owczarzy2004(kelvinAt1Molar, gcFraction, monovalent);
    const MagnesiumCoefficients k =
        ratio < divalentRegimeFrom ? MixedCoefficients(monovalent) : MagnesiumCoefficients{};
    const double ln = std::log(magnesium);
    const double inverse = 1 / kelvinAt1Molar + k.a + k.b * ln + gcFraction * (k.c + k.d * ln) +
                           (k.e + k.f * ln + k.g * ln * ln) / (2.0 * (length - 1));
    return 1 / inverse;
}

double UnifiedMeltingModel::FreeEnergy(std::string_view bases) const
{
    const UnifiedNearestNeighborTable::Duplex duplex = UnifiedNearestNeighborTable::Describe(bases);
    const Totals totals = TotalsOf(duplex);
    const double sodium = SodiumEquivalentMillimolar();
    const double entropy = totals.entropy + (sodium > 0 ? SaltEntropy(duplex.length) : 0);
    return (totals.enthalpy - double(conditions.freeEnergyKelvin) * entropy) / 1000;
}
