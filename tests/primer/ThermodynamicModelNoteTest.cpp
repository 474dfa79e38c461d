/*
 * Checks the exact text ConditionsText builds from a set of analysis conditions, for each salt
 * correction under the unified model and for the classic model with chosen and default values.
 */
#include "primer/ThermodynamicModelNote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Amounts are in mol/L and kelvin, while the text shows mM, pM and Celsius: 0.0015 becomes 1.5 mM,
// 310.15 becomes 37 C.
AnalysisConditions Unified(SaltCorrection salt)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.saltCorrection = salt;
    conditions.nucleicAcidMolar = 250e-12f;
    // Differs from the 50 mM below, so text that reads the wrong ion field fails; it shows as
    // 204.9 mM in the classic row.
    conditions.monovalentIonMolar = 0.204919f;
    conditions.freeEnergyKelvin = 310.15f;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.0015;
    conditions.dntpMolar = 0.0006;
    return conditions;
}

// The line names what the figures read: the unified model its ions one by one, the classic model
// its total Na+ equivalent (the ions apart are not read by it and not named).
TEST(ConditionsText, NamesTheModelAndTheConditionsItsFiguresRead)
{
    AnalysisConditions classic = Unified(SaltCorrection::owczarzy2008);
    // Salt correction, Mg2+ and dNTP stay set, so the expected text proves they are left out.
    classic.model = ThermodynamicModel::classic;
    classic.freeEnergyKelvin = 298.15f;
    const struct {
        AnalysisConditions conditions;
        std::string text;
    } cases[] = {
        {Unified(SaltCorrection::owczarzy2008), "unified (SantaLucia 1998), salt correction Owczarzy 2008, Na+ 50 mM, "
                                                "Mg2+ 1.5 mM, dNTP 0.6 mM, oligo 250 pM, dG at 37 C"},
        {Unified(SaltCorrection::owczarzy2004), "unified (SantaLucia 1998), salt correction Owczarzy 2004, Na+ 50 mM, "
                                                "Mg2+ 1.5 mM, dNTP 0.6 mM, oligo 250 pM, dG at 37 C"},
        {Unified(SaltCorrection::santaLucia1998), "unified (SantaLucia 1998), salt correction SantaLucia 1998, Na+ 50 mM, "
                                                  "Mg2+ 1.5 mM, dNTP 0.6 mM, oligo 250 pM, dG at 37 C"},
        {classic, "classic (Breslauer 1986), Na+ equivalent 204.9 mM, oligo 250 pM, dG at 25 C"},
        {AnalysisConditions{}, "classic (Breslauer 1986), Na+ equivalent 1000.0 mM, oligo 100 pM, dG at 25 C"},
    };
    // Whole strings are compared, decimals included (1000.0 but 50), and a mismatch does not stop
    // later rows.
    for (const auto& c : cases)
        EXPECT_EQ(ConditionsText(c.conditions), c.text);
}

} // namespace
