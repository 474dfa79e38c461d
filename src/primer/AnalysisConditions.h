#pragma once

// The reaction conditions that every thermodynamic calculation reads.
// Before the preferences are applied they hold the start-up values below.
struct AnalysisConditions {
    float nucleicAcidMolar = 1.0e-10f;  // mol/L
    float monovalentIonMolar = 1.0f;    // mol/L, the total Na+ equivalent
    float freeEnergyKelvin = 298.15f;   // K
    bool dna = true;                    // false: RNA initiation entropy

    bool operator==(const AnalysisConditions&) const = default;
};
