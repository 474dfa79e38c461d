#pragma once

#include "primer/AnalysisConditions.h"

#include <string_view>

// The figures of a primer apart from its secondary structures.
class PPrimerProperties {
public:
    // Shorter primers get no properties and no analysis.
    static constexpr std::size_t minimumLength = 10;

    // The parts of the melting temperature that the conditions alone decide.
    struct MeltingTerms {
        double initiationEntropy;
        double concentration;
        double salt;

        static MeltingTerms Of(const AnalysisConditions& conditions);
    };

    static float GcPercent(std::string_view sequence);
    // Degrees Celsius, 0 for degenerate primers, limited to 0 .. 100.
    static float MeltingTemperature(std::string_view sequence, const AnalysisConditions& conditions);
    // Degrees Celsius from the step sums of a duplex, before the limits: the one expression a
    // primer's Tm and the search's come from, so that both agree to the last bit.
    static double MeltingTemperature(float enthalpy, float entropy, const MeltingTerms& terms)
    {
        return enthalpy / (terms.initiationEntropy + entropy - terms.concentration) + terms.salt - 273.15;
    }
    // kcal/mol of the primer's own duplex; the classic model leaves out the initiation entropy.
    static float FreeEnergy(std::string_view sequence, const AnalysisConditions& conditions);
    static float Degeneracy(std::string_view sequence);
    // 1000 / extinction coefficient.
    static float NmolesPerOD(std::string_view sequence);
    static float MolecularWeight(std::string_view sequence);
    // A letter that stands for several bases: no Tm can be given.
    static bool HasDegenerateLetter(std::string_view sequence);

private:
    // Limited to 0 .. 100.
    static float Limited(double tm);
};
