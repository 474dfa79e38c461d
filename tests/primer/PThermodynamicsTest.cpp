/*
 * Compares the thermodynamic and composition figures of primers with worked numbers. Some
 * functions are given their conditions as an argument, while the duplex stability and the primer
 * constructor take them from the process-wide settings. Tests that change those settings therefore
 * save them first and put them back, or later tests would run under the wrong conditions.
 * Table-driven cases cover whole primers, each letter code and each hairpin loop size.
 */
#include "primer/CalcDuplexStability.h"
#include "primer/HairpinLoopTable.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPrimerProperties.h"
#include "primer/PStretchStability.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// One worked primer: GC in percent, Tm in degrees Celsius and free energy in kcal/mol.
struct PropertyCase {
    const char* sequence;
    float gcPercent;
    float tm;
    float freeEnergy;
};

class PrimerPropertiesTest : public testing::TestWithParam<PropertyCase> {};

// At the start-up conditions: 1e-10 mol/L, 1.0 mol/L, 298.15 K, DNA.
TEST_P(PrimerPropertiesTest, MatchesTheWorkedValues)
{
    const PropertyCase& expected = GetParam();
    const AnalysisConditions conditions;
    EXPECT_NEAR(PPrimerProperties::GcPercent(expected.sequence), expected.gcPercent, 1e-4);
    // The worked values have two decimals, so half a unit of the last one is allowed.
    EXPECT_NEAR(PPrimerProperties::MeltingTemperature(expected.sequence, conditions), expected.tm, 0.005);
    EXPECT_NEAR(PPrimerProperties::FreeEnergy(expected.sequence, conditions), expected.freeEnergy, 0.005);
}

// The third case has nine G or C and one N that counts half: 9.5 of 10 letters is 95 percent.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PrimerPropertiesTest,
                         testing::Values(PropertyCase{"AAAAAAAAAA", 0.0f, 15.94f, -17.50f},
                                         PropertyCase{"GCGCGCGCGC", 100.0f, 57.43f, -30.14f},
                                         // N: Tm 0, half a GC, stepped as T.
                                         PropertyCase{"GCGCGCGCGN", 95.0f, 0.0f, -28.35f}));

TEST(PrimerThermodynamics, RnaInitiationChangesTmButNotFreeEnergy)
{
    AnalysisConditions rna;
    rna.dna = false;
    const AnalysisConditions dna;
    const char* sequence = "AAAAAAAAAA";
    // 81900 / (10.8 + 216 + 48.507) - 3.825 - 273.15
    EXPECT_NEAR(PPrimerProperties::MeltingTemperature(sequence, rna), 20.5, 0.05);
    // The same ten letters melt at 15.94 as DNA and at about 20.5 as RNA.
    EXPECT_GT(PPrimerProperties::MeltingTemperature(sequence, rna), PPrimerProperties::MeltingTemperature(sequence, dna));
    EXPECT_EQ(PPrimerProperties::FreeEnergy(sequence, rna), PPrimerProperties::FreeEnergy(sequence, dna));
}

TEST(PrimerThermodynamics, DegenerateLetterGivesTmZeroAndCountsAsTInTheSteps)
{
    const AnalysisConditions conditions;
    // Exact comparison is right here: a degenerate letter gives a plain 0 instead of a computed
    // temperature.
    EXPECT_EQ(PPrimerProperties::MeltingTemperature("ACGTACGTAN", conditions), 0.0f);
    EXPECT_EQ(PPrimerProperties::FreeEnergy("ACGTACGTAN", conditions),
              PPrimerProperties::FreeEnergy("ACGTACGTAT", conditions));
    // Lower case and U are not degenerate codes: they step as T and keep a Tm.
    EXPECT_EQ(PPrimerProperties::MeltingTemperature("ACGTACGTAu", conditions),
              PPrimerProperties::MeltingTemperature("ACGTACGTAT", conditions));
}

TEST(PrimerThermodynamics, EachDegenerateCodeAnywhereMarksTheLetters)
{
    for (const char code : std::string("BDHIKMNRSVYW")) {
        // First, middle and last position, so a scan that leaves out either end would fail.
        for (const std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{19}}) {
            std::string letters(20, 'A');
            letters[at] = code;
            EXPECT_TRUE(PPrimerProperties::HasDegenerateLetter(letters)) << letters;
        }
    }
    // Lower-case codes, U, symbols and the empty string must all count as not degenerate.
    for (const char* plain : {"ACGTACGTACGTACGTACGT", "acgtnbdhkmrsvyw", "ACGTU-*&", ""}) {
        EXPECT_FALSE(PPrimerProperties::HasDegenerateLetter(plain)) << plain;
    }
}

TEST(PrimerThermodynamics, TmIsLimitedToZeroToHundred)
{
    AnalysisConditions hot;
    hot.nucleicAcidMolar = 1.0f;  // a huge concentration lifts Tm over 100
    const std::string longGc(70, 'G');
    EXPECT_EQ(PPrimerProperties::MeltingTemperature(longGc, hot), 100.0f);
    AnalysisConditions cold;
    // Very little salt pushes the computed Tm of this AT-only primer below 0, where it is cut off.
    cold.monovalentIonMolar = 1e-6f;
    EXPECT_EQ(PPrimerProperties::MeltingTemperature("ATATATATAT", cold), 0.0f);
}

TEST(PrimerThermodynamics, DuplexStability)
{
    // Stability is a positive sum over neighbouring letter pairs. AA has one such step; one letter
    // or none has no step and gives 0.
    EXPECT_NEAR(CalcDuplexStability("AA", 298.15f), 1.9444f, 1e-4);
    EXPECT_EQ(CalcDuplexStability("A", 298.15f), 0.0f);
    EXPECT_EQ(CalcDuplexStability("", 298.15f), 0.0f);
    EXPECT_NEAR(CalcDuplexStability("GGATCCG", 298.15f), 14.374f, 1e-3);
}

// The structure search sums a primer's stretches from steps looked up once: every stretch must
// come out as the duplex stability of its letters to the last bit, in either model.
TEST(PrimerThermodynamics, StretchStabilityIsTheDuplexStabilityOfTheStretch)
{
    PAnalysisSettings& settings = PAnalysisSettings::Current();
    const AnalysisConditions saved = settings.GetConditions();
    const std::string primer = "TTGGATCCGANCGTRGCATTAGCCGGTACAT";
    for (const ThermodynamicModel model : {ThermodynamicModel::classic, ThermodynamicModel::unified}) {
        AnalysisConditions conditions = saved;
        conditions.model = model;
        // Neither calculation below takes the model as an argument, so it has to be set here,
        // before the steps are looked up.
        settings.SetConditions(conditions);
        const PStretchStability stability(primer, 310.15f);
        // Covers every start and length, including length 0: 527 stretches of the 31 letters for
        // each model. The N and R inside check that degenerate letters step alike in both
        // calculations.
        for (int first = 0; first < int(primer.size()); ++first)
            for (int count = 0; first + count <= int(primer.size()); ++count)
                ASSERT_EQ(stability.Of(first, count),
                          CalcDuplexStability(std::string_view(primer).substr(std::size_t(first), std::size_t(count)), 310.15f))
                    << "from " << first << ", " << count << " letters";
    }
    settings.SetConditions(saved);
    // Index 2 to 8 is GGATCCG, the stretch with the worked value 14.374, checked again under the
    // restored settings.
    EXPECT_NEAR(PStretchStability(primer, 298.15f).Of(2, 7), 14.374f, 1e-3);
}

TEST(PrimerThermodynamics, Degeneracy)
{
    // The choices per letter are multiplied: N, N, R and Y give 4 x 4 x 2 x 2 = 64.
    EXPECT_EQ(PPrimerProperties::Degeneracy("ACGTNNRY"), 64.0f);
    // U is not a known letter here and counts as four choices.
    EXPECT_EQ(PPrimerProperties::Degeneracy("ACGU"), 4.0f);
    EXPECT_EQ(PPrimerProperties::Degeneracy("BDHVKMSW"), 81.0f * 16.0f);
}

TEST(PrimerThermodynamics, MolecularWeightAndActivity)
{
    EXPECT_FLOAT_EQ(PPrimerProperties::MolecularWeight("ACGT"), 1253.83f);
    // An empty sequence still has the constant 18.02 that the other weights start from.
    EXPECT_FLOAT_EQ(PPrimerProperties::MolecularWeight(""), 18.02f);
    // R adds 308.95, about a quarter of the 1235.81 that the four letters of ACGT add together.
    EXPECT_FLOAT_EQ(PPrimerProperties::MolecularWeight("R"), 18.02f + 308.95f);
    // 2 x 9 x 13.7 - 8 x 15.4 = 123.4
    EXPECT_NEAR(PPrimerProperties::NmolesPerOD("AAAAAAAAAA"), 1000.0f / 123.4f, 1e-4);
}

TEST(PrimerThermodynamics, PrimersUnderTenLettersKeepTheirZeroProperties)
{
    // Nine letters, one short of the limit, although the functions themselves could price such a
    // sequence.
    const PCPrimer primer(RWCString("GCGCGCGCG"), 0, 1, 0, 0);
    EXPECT_EQ(primer.GetGcPercent(), 0.0f);
    EXPECT_EQ(primer.GetTm(), 0.0f);
    EXPECT_EQ(primer.GetFreeEnergy(), 0.0f);
}

TEST(PrimerThermodynamics, ConstructorsReadTheProcessWideConditions)
{
    PAnalysisSettings& settings = PAnalysisSettings::Current();
    const AnalysisConditions saved = settings.GetConditions();
    AnalysisConditions rna = saved;
    rna.dna = false;
    settings.SetConditions(rna);
    const PCPrimer primer(RWCString("AAAAAAAAAA"), 0, 1, 0, 0);
    // Restored before the check, so the expected RNA value shows that Tm was computed in the
    // constructor and not when it is read.
    settings.SetConditions(saved);
    EXPECT_NEAR(primer.GetTm(), 20.5f, 0.05f);
}

}  // namespace

namespace {

// Each letter's GC weight and degeneracy count as published, and whether a primer holding it
// has no Tm.
struct LetterCase {
    char letter;
    float gcWeight;
    int degeneracy;
    bool noTm;
};

// GoogleTest finds this by argument type and names a failing case by its letter.
void PrintTo(const LetterCase& c, std::ostream* os)
{
    *os << c.letter;
}

class LetterFigures : public testing::TestWithParam<LetterCase> {};

TEST_P(LetterFigures, GcWeightDegeneracyAndTm)
{
    const LetterCase c = GetParam();
    const std::string primer = std::string("ACGTACGTA") + c.letter;
    // ACGTACGTA holds four G or C, and the tenth letter adds its own weight. B gives (4 + 0.66) x
    // 10 = 46.6 percent.
    EXPECT_FLOAT_EQ(PPrimerProperties::GcPercent(primer), (4.0f + c.gcWeight) * 10.0f);
    // Three copies multiply the count: 3 x 3 x 3 = 27 for B.
    EXPECT_EQ(PPrimerProperties::Degeneracy(std::string(3, c.letter)), float(c.degeneracy * c.degeneracy * c.degeneracy));
    const AnalysisConditions conditions;
    EXPECT_EQ(PPrimerProperties::MeltingTemperature(primer, conditions) == 0.0f, c.noTm);
}

// U and x stand for letters outside the code: they count as four choices yet keep a Tm, unlike N,
// which also has four.
INSTANTIATE_TEST_SUITE_P(
    Iupac, LetterFigures,
    testing::Values(LetterCase{'A', 0, 1, false}, LetterCase{'C', 1, 1, false}, LetterCase{'G', 1, 1, false},
                    LetterCase{'T', 0, 1, false}, LetterCase{'B', 0.66f, 3, true}, LetterCase{'D', 0.33f, 3, true},
                    LetterCase{'H', 0.33f, 3, true}, LetterCase{'I', 0, 4, true}, LetterCase{'K', 0.5f, 2, true},
                    LetterCase{'M', 0.5f, 2, true}, LetterCase{'N', 0.5f, 4, true}, LetterCase{'R', 0.5f, 2, true},
                    LetterCase{'S', 1, 2, true}, LetterCase{'V', 0.66f, 3, true}, LetterCase{'Y', 0.5f, 2, true},
                    LetterCase{'W', 0, 2, true}, LetterCase{'U', 0, 4, false}, LetterCase{'x', 0, 4, false}));

}  // namespace

TEST(HairpinLoopEnergies, EveryLoopSizeHasItsPublishedEnergyAndLongerLoopsCountAs23)
{
    // Entry 0 is the loop of three letters, so loop size n is at index n - 3 and the last of the
    // 21 entries belongs to 23.
    const float published[] = {5.2f, 4.5f, 4.4f, 4.3f, 4.1f, 4.1f, 4.2f, 4.3f, 4.5f, 4.9f, 5.2f,
                               5.6f, 5.8f, 6.1f, 6.4f, 6.7f, 6.9f, 7.1f, 7.3f, 7.5f, 7.7f};
    for (int loop = 3; loop <= 23; ++loop) {
        EXPECT_EQ(HairpinLoopTable::Energy(loop), published[loop - 3]) << loop << " unpaired";
    }
    for (const int loop : {24, 30, 50}) {
        // The size is limited to 23 before the lookup, so each of these longer loops costs 7.7.
        EXPECT_EQ(HairpinLoopTable::Energy(HairpinLoopTable::LimitLoopSize(loop)), 7.7f) << loop << " unpaired";
    }
}
