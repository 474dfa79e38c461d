#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/UnifiedNearestNeighborTable.h"

#include <string_view>

// Melting temperature and free energy of a DNA duplex by the unified
// nearest-neighbour values, with the initiation and terminal A-T terms, the
// symmetry correction and the salt correction of the conditions.
class UnifiedMeltingModel {
public:
    explicit UnifiedMeltingModel(const AnalysisConditions& conditions);

    // Degrees Celsius, not limited; -273.15 without ions.
    double MeltingTemperature(std::string_view bases) const;
    double MeltingTemperature(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    // kcal/mol at the conditions' temperature, negative when stable.
    double FreeEnergy(std::string_view bases) const;

    // The Na+ equivalent, mM, that the SantaLucia and Owczarzy 2004 forms read:
    // monovalent + 120 sqrt(Mg2+ free of dNTP).
    double SodiumEquivalentMillimolar() const;

private:
    struct Totals {
        double enthalpy;  // cal/mol
        double entropy;   // cal/(K mol), at 1 M Na+
        double strandTerm;  // ln of the strand concentration that sets Tm
    };

    Totals TotalsOf(const UnifiedNearestNeighborTable::Duplex& duplex) const;
    double SaltEntropy(int length) const;
    double Owczarzy2004(double kelvinAt1Molar, double gcFraction, double sodiumMolar) const;
    double Owczarzy2008(double kelvinAt1Molar, double gcFraction, int length) const;

    AnalysisConditions conditions;
};
