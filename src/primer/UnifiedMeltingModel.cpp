/*
 * Works out the melting temperature and free energy of a duplex from its nearest-neighbour sums
 * and the ions around it. Construction takes the logarithms and settles which form of the 2008
 * correction applies, and the const methods then only read them. The 1998 correction changes the
 * entropy, whereas the Owczarzy corrections add terms to the inverse temperature.
 */
#include "primer/UnifiedMeltingModel.h"

#include "primer/IonEquivalent.h"

#include <algorithm>
#include <cmath>

namespace {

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
    // Without free magnesium monovalentRegime stays true, which sends the 2008 correction to the
    // 2004 form.
    if (freeMagnesium <= 0)
        return;
    // Having no monovalent ions counts as the magnesium regime, which keeps their logarithm, minus
    // infinity, out of the terms below. Otherwise 0.0009 M free magnesium with 0.05 M monovalent
    // gives 0.03 / 0.05 = 0.6, between the regimes.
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

double UnifiedMeltingModel::MeltingTemperature(std::string_view bases) const
{
    return MeltingTemperature(UnifiedNearestNeighborTable::Describe(bases));
}

void UnifiedMeltingModel::TabulateSaltCorrection(int longest)
{
    saltTable.clear();
    // The rows grow by one entry each, so that length * (length + 1) / 2 + gcCount finds an entry:
    // length 2 with one G or C is 3 + 1 = 4. The lookup in MeltingTemperature relies on this
    // order.
    for (int length = 0; length <= longest; ++length)
        for (int gcCount = 0; gcCount <= length; ++gcCount)
            saltTable.push_back(SaltTermsOf(gcCount, length));
    tabulatedLongest = longest;
}

double UnifiedMeltingModel::EndEnthalpy(bool firstGc, bool lastGc)
{
    return (firstGc ? gcInitiationEnthalpy : atInitiationEnthalpy) + (lastGc ? gcInitiationEnthalpy : atInitiationEnthalpy);
}

double UnifiedMeltingModel::EndEntropy(bool firstGc, bool lastGc) const
{
    const double gasConstant =
        conditions.saltCorrection == SaltCorrection::santaLucia1998 ? gasConstant1998 : gasConstantOwczarzy;
    return (firstGc ? gcInitiationEntropy : atInitiationEntropy) + (lastGc ? gcInitiationEntropy : atInitiationEntropy) +
           gasConstant * lnQuarterStrands;
}

double UnifiedMeltingModel::LengthEntropy(int length) const
{
    // The Owczarzy corrections act through InverseSalt instead, so a caller can add both methods'
    // figures without counting the salt twice.
    return conditions.saltCorrection == SaltCorrection::santaLucia1998 ? SaltEntropy(length) : 0;
}

double UnifiedMeltingModel::InverseSalt(int gcCount, int length) const
{
    if (conditions.saltCorrection == SaltCorrection::santaLucia1998)
        return 0;
    double sum = 0;
    for (const double addend : SaltTermsOf(gcCount, length).addends)
        sum += addend;
    return sum;
}

UnifiedMeltingModel::SaltTerms UnifiedMeltingModel::SaltTermsOf(int gcCount, int length) const
{
    const double gcFraction = double(gcCount) / length;
    if (conditions.saltCorrection == SaltCorrection::owczarzy2004)
        return Owczarzy2004(gcFraction, lnSodiumEquivalent);
    return Owczarzy2008(gcFraction, length);
}

// Owczarzy et al. (2004), Biochemistry 43, 3537-3554.
UnifiedMeltingModel::SaltTerms UnifiedMeltingModel::Owczarzy2004(double gcFraction, double lnIons)
{
    // At 1 M the logarithm is 0 and nothing is added. At 0.05 M with half the bases G or C the
    // terms are about 5.4e-5 and 8.4e-5, which raise the inverse and so lower the Tm.
    return {{(4.29 * gcFraction - 3.95) * 1e-5 * lnIons, 9.40e-6 * lnIons * lnIons, 0, 0}};
}

UnifiedMeltingModel::SaltTerms UnifiedMeltingModel::Owczarzy2008(double gcFraction, int length) const
{
    if (monovalentRegime)
        return Owczarzy2004(gcFraction, lnMonovalent);
    const MagnesiumTerms& k = magnesium;
    const double ln = k.lnMagnesium;
    // The last term depends on the number of steps, so the length must be at least 2: a length of
    // 1 would divide by zero.
    return {{k.a, k.b * ln, gcFraction * (k.c + k.d * ln), (k.e + k.f * ln + k.g * ln * ln) / (2.0 * (length - 1))}};
}

double UnifiedMeltingModel::FreeEnergy(std::string_view bases) const
{
    const UnifiedNearestNeighborTable::Duplex duplex = UnifiedNearestNeighborTable::Describe(bases);
    const Totals totals = TotalsOf(duplex);
    // The 1998 entropy correction serves here whichever salt correction the conditions name.
    // Without ions its logarithm has no finite value, so the entropy stays that at 1 M.
    const double entropy = totals.entropy + (hasIons ? SaltEntropy(duplex.length) : 0);
    return (totals.enthalpy - double(conditions.freeEnergyKelvin) * entropy) / 1000;
}
