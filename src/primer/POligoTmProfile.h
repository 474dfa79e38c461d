#pragma once

#include "primer/AnalysisConditions.h"

#include <string_view>
#include <vector>

// The nearest-neighbour melting temperature, or the stability, of every
// window of n consecutive letters of a string, for the graphs and the
// stringency presets of the primer design document.
class POligoTmProfile {
public:
    struct Conditions {
        double nucleicAcidPicomolar = 250.0;
        float naEquivalentMillimolar = 204.9f;
        float freeEnergyKelvin = 298.15f;  // for the stability
        // The model, and the ions and strands the unified model reads.
        AnalysisConditions thermodynamics;
    };

    struct Summary {
        double average = 0;
        float minimum = 0;
        float maximum = 0;
        int windows = 0;
    };

    // Melting temperatures in degrees Celsius, or with stability set the
    // free energy of each window's pairs with the sign reversed (kcal/mol).
    // values, when given, receives one value per window. A string shorter
    // than the window or a window under 2 letters gives no windows.
    static Summary CalcOligoTm(std::string_view letters, int windowLength, bool stability,
                               const Conditions& conditions, std::vector<float>* values);

private:
    static Summary CalcUnified(std::string_view letters, int windowLength, bool stability,
                               const Conditions& conditions, std::vector<float>* values);
};
