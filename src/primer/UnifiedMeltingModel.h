#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/UnifiedNearestNeighborTable.h"

#include <array>
#include <string_view>
#include <vector>

// Melting temperature and free energy of a DNA duplex by the unified
// nearest-neighbour values, with the initiation and terminal A-T terms, the
// symmetry correction and the salt correction of the conditions. The terms that
// depend on the conditions alone are worked out once, so that a window of a long
// sequence costs a few operations.
class UnifiedMeltingModel {
public:
    explicit UnifiedMeltingModel(const AnalysisConditions& conditions);

    // Degrees Celsius, not limited; -273.15 without ions.
    double MeltingTemperature(std::string_view bases) const;
    // Inline, as the search asks for it for every window.
    double MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    // kcal/mol at the conditions' temperature, negative when stable.
    double FreeEnergy(std::string_view bases) const;
    // Works the salt correction out once for every length up to longest and every GC count, for a
    // caller that asks for the Tm of many windows; the figures stay the same to the bit.
    void TabulateSaltCorrection(int longest);

    // The terms a duplex's Tm takes besides its stacks, for a caller that estimates the Tm of many
    // windows from tables of them: with ions, for a strand that does not pair with itself, the Tm is
    // 1 / ((entropy + EndEntropy + LengthEntropy) / (enthalpy + EndEnthalpy) + InverseSalt) - 273.15
    // over the stacks' signed sums, up to the last bits.
    bool HasIons() const { return hasIons; }
    static double EndEnthalpy(bool firstGc, bool lastGc);
    // With the strands' own term.
    double EndEntropy(bool firstGc, bool lastGc) const;
    double LengthEntropy(int length) const;
    double InverseSalt(int gcCount, int length) const;

private:
    static constexpr double kelvinOffset = 273.15;
    // Each paper's own gas constant, cal/(K mol).
    static constexpr double gasConstant1998 = 1.987;
    static constexpr double gasConstantOwczarzy = 1.9872;
    static constexpr double gcInitiationEnthalpy = 100;
    static constexpr double gcInitiationEntropy = -2.8;
    static constexpr double atInitiationEnthalpy = 2300;
    static constexpr double atInitiationEntropy = 4.1;
    static constexpr double symmetryEntropy = -1.4;
    // The initiation terms of an end by whether it is G or C: looked up, as a window's ends follow no
    // pattern a branch could foresee.
    static constexpr std::array<double, 2> initiationEnthalpy{atInitiationEnthalpy, gcInitiationEnthalpy};
    static constexpr std::array<double, 2> initiationEntropy{atInitiationEntropy, gcInitiationEntropy};

    struct Totals {
        double enthalpy;    // cal/mol
        double entropy;     // cal/(K mol), at 1 M Na+
        double strandTerm;  // ln of the strand concentration that sets Tm
    };
    // The Owczarzy 2008 Mg2+ form at the conditions' ions.
    struct MagnesiumTerms {
        double a = 3.92e-5;
        double b = -9.11e-6;
        double c = 6.26e-5;
        double d = 1.42e-5;
        double e = -4.82e-4;
        double f = 5.25e-4;
        double g = 8.31e-5;
        double lnMagnesium = 0;
    };

    // What the Owczarzy corrections add, in this order, to the inverse of the Tm at 1 M Na+; the
    // 2004 form adds two terms and zeros, which change nothing: the sum before them is never -0,
    // its last term being a square.
    struct SaltTerms {
        std::array<double, 4> addends{};
    };

    Totals TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    double SaltEntropy(int length) const;
    SaltTerms SaltTermsOf(int gcCount, int length) const;
    // Degrees Celsius from the Tm at 1 M Na+ and the terms of the Owczarzy corrections.
    static double Corrected(double kelvinAt1Molar, const SaltTerms& terms);
    bool IsTabulated(int gcCount, int length) const
    {
        return length >= 0 && length <= tabulatedLongest && gcCount >= 0 && gcCount <= length;
    }
    static SaltTerms Owczarzy2004(double gcFraction, double lnIons);
    SaltTerms Owczarzy2008(double gcFraction, int length) const;
    void SetUpMagnesium();

    AnalysisConditions conditions;
    bool hasIons;
    double lnSodiumEquivalent;  // of the Na+ equivalent, mol/L
    double lnMonovalent;
    double lnAllStrands;
    double lnQuarterStrands;
    // The 2008 form: whether the monovalent form of 2004 applies, else the Mg2+ terms.
    bool monovalentRegime = true;
    MagnesiumTerms magnesium;
    // By length and GC count, the lengths up to tabulatedLongest; empty until tabulated.
    std::vector<SaltTerms> saltTable;
    int tabulatedLongest = -1;
};

inline UnifiedMeltingModel::Totals UnifiedMeltingModel::TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    Totals totals{-double(duplex.enthalpy), -duplex.entropyTenths / 10.0, lnQuarterStrands};
    for (bool gc : {duplex.firstGc, duplex.lastGc}) {
        totals.enthalpy += initiationEnthalpy[gc];
        totals.entropy += initiationEntropy[gc];
    }
    // A self-complementary strand pairs with itself: all strands count, not a quarter.
    if (duplex.selfComplementary) {
        totals.entropy += symmetryEntropy;
        totals.strandTerm = lnAllStrands;
    }
    return totals;
}

// SantaLucia (1998), the entropy of the duplex's N - 1 phosphate pairs.
inline double UnifiedMeltingModel::SaltEntropy(int length) const
{
    return 0.368 * (length - 1) * lnSodiumEquivalent;
}

inline double UnifiedMeltingModel::MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const
{
    if (!hasIons)
        return -kelvinOffset;
    const Totals totals = TotalsOf(duplex);
    if (conditions.saltCorrection == SaltCorrection::santaLucia1998) {
        const double entropy = totals.entropy + SaltEntropy(duplex.length);
        return totals.enthalpy / (entropy + gasConstant1998 * totals.strandTerm) - kelvinOffset;
    }
    const double kelvinAt1Molar = totals.enthalpy / (totals.entropy + gasConstantOwczarzy * totals.strandTerm);
    if (!IsTabulated(duplex.gcCount, duplex.length))
        return Corrected(kelvinAt1Molar, SaltTermsOf(duplex.gcCount, duplex.length));
    return Corrected(kelvinAt1Molar, saltTable[std::size_t(duplex.length * (duplex.length + 1) / 2 + duplex.gcCount)]);
}

inline double UnifiedMeltingModel::Corrected(double kelvinAt1Molar, const SaltTerms& terms)
{
    double inverse = 1 / kelvinAt1Molar;
    for (const double addend : terms.addends)
        inverse += addend;
    return 1 / inverse - kelvinOffset;
}
