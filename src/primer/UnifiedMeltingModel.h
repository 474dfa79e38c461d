#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/UnifiedNearestNeighborTable.h"

#include <string_view>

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
    double MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    // kcal/mol at the conditions' temperature, negative when stable.
    double FreeEnergy(std::string_view bases) const;

private:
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

    Totals TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    double SaltEntropy(int length) const;
    double Owczarzy2004(double kelvinAt1Molar, double gcFraction, double lnIons) const;
    double Owczarzy2008(double kelvinAt1Molar, double gcFraction, int length) const;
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
};
