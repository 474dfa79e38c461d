#include "primer/PCPrimer.h"
#include "primer/PThreePrimeComplementarity.h"
#include "primer/ThermodynamicAlignment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ComplementarityCase {
    const char* primer;
    const char* other;
    int window;
    int matches;
    bool expected;
};

class ThreePrimeComplementarityTest : public testing::TestWithParam<ComplementarityCase> {};

TEST_P(ThreePrimeComplementarityTest, Answers)
{
    const ComplementarityCase& test = GetParam();
    EXPECT_EQ(PThreePrimeComplementarity::Test(test.primer, test.other, test.window, test.matches), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePrimeComplementarityTest,
    testing::Values(
        // The other primer holds the reverse complement of this one's 3' end (GCATCC -> GGATGC).
        ComplementarityCase{"AAAAAAAAAAGCATCC", "GGATGCAAAAAAAAAA", 8, 6, true},
        // Nothing complementary at all.
        ComplementarityCase{"AAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAA", 4, 4, false},
        // Seven matches are impossible among six bases: only the window answers.
        ComplementarityCase{"AAAAAAAAAAGCATCC", "GGATGCAAAAAAAAAA", 8, 7, false},
        ComplementarityCase{"CCCCCCCCCCCCGGAT", "CCCCCCATCCGGGGGG", 4, 7, true},
        // A window below 1 is empty and occurs everywhere.
        ComplementarityCase{"AAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAA", 0, 7, true},
        // Degenerate bases never match.
        ComplementarityCase{"NNNNNNNNNNNNNNNN", "NNNNNNNNNNNNNNNN", 3, 1, false},
        // The mirrored test: the other primer's 3' end against this one.
        ComplementarityCase{"GGATGCAAAAAAAAAA", "AAAAAAAAAAGCATCC", 6, 6, true},
        // A window of 14 runs past the other primer at offset 3: false before the mirror runs.
        ComplementarityCase{"GGATGCAAAAAAAAAA", "AAAAAAAAAAGCATCC", 14, 6, false}));

TEST(ThreePrimeComplementarity, ShortPrimersPairOnlyWithWhatTheyHave)
{
    EXPECT_FALSE(PThreePrimeComplementarity::Test("GC", "AAAAAAAAAAAA", 20, 1));
    EXPECT_TRUE(PThreePrimeComplementarity::Test("GC", "GCAAAAAAAAAA", 20, 2));
}

TEST(ThreePrimeComplementarity, PrimerMemberUsesTheSequences)
{
    const PCPrimer sense(RWCString("AAAAAAAAAAGCATCC"), 0, 1, 0, 0);
    const PCPrimer antisense(RWCString("AAAAAAAAAACGTAGG"), 50, 0, 0, 0);  // sequence GGATGCAAAAAAAAAA
    EXPECT_TRUE(sense.Has3EndComplementarity(antisense, 8, 6));
}

}  // namespace

namespace {

AnalysisConditions UnifiedAtSixty()
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.002;
    conditions.dntpMolar = 0.0004;
    conditions.nucleicAcidMolar = 200e-9f;
    conditions.freeEnergyKelvin = 333.15f;
    return conditions;
}

// Under the unified model a pair's 3' ends pair when the most stable dimer that pairs either
// 3' end is below the limit: exactly on it passes, just over it fails.
TEST(ThreePrimeComplementarity, AlignedDimersAtTheThreePrimeEndsMeetTheLimit)
{
    AlignedStructureSearch search(UnifiedAtSixty());
    // ntthal: END1 -5.00 kcal/mol (the GGATCC ends pair), END2 -0.05.
    const std::string sense = "ACGTTGCAGGATCC";
    const std::string antisense = "GGATCCTGCTTTTT";
    ThermodynamicAlignment alignment(UnifiedAtSixty());
    const float threePrime =
        float(alignment.Dimer(sense, antisense, ThermodynamicAlignment::Mode::endOfFirst).freeEnergy);
    EXPECT_NEAR(threePrime, -5.00, 0.01);
    EXPECT_FALSE(PThreePrimeComplementarity::TestAligned(sense, antisense, search, threePrime));
    EXPECT_TRUE(PThreePrimeComplementarity::TestAligned(sense, antisense, search, std::nextafter(threePrime, 0.0f)));
    // The GC blocks pair at -8.6 kcal/mol away from the 3' ends, which pair at -1.3 and -0.9 only.
    EXPECT_FALSE(PThreePrimeComplementarity::TestAligned("GCGCGCGCAATTTTTTACG", "GCGCGCGCAAAACGT", search, -5));
    EXPECT_TRUE(PThreePrimeComplementarity::TestAligned("GCGCGCGCAATTTTTTACG", "GCGCGCGCAAAACGT", search, -1));
    // Degenerate letters give no figure.
    EXPECT_FALSE(PThreePrimeComplementarity::TestAligned("ACGTTGCAGGATCN", antisense, search, 0));
}

}  // namespace
