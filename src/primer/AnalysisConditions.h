#pragma once

// Which nearest-neighbour values and Tm formula the figures come from.
enum class ThermodynamicModel { classic, unified };

// How the unified model's Tm follows the ions of the reaction.
enum class SaltCorrection { santaLucia1998, owczarzy2004, owczarzy2008 };

// The reaction conditions that every thermodynamic calculation reads.
// Before the preferences are applied they hold the start-up values below.
struct AnalysisConditions {
    float nucleicAcidMolar = 1.0e-10f;  // mol/L
    float monovalentIonMolar = 1.0f;    // mol/L, the total Na+ equivalent
    float freeEnergyKelvin = 298.15f;   // K
    bool dna = true;                    // false: RNA initiation entropy
    ThermodynamicModel model = ThermodynamicModel::classic;
    SaltCorrection saltCorrection = SaltCorrection::santaLucia1998;
    // The unified model reads the ions one by one, in mol/L.
    double monovalentMolar = 1.0;
    double magnesiumMolar = 0;
    double dntpMolar = 0;

    bool operator==(const AnalysisConditions&) const = default;
};
