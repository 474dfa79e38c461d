#include "panel/PTilePoolDimers.h"
#include "primer/PAnalysisSettings.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

namespace {

// A 20-mer and its reverse complement pair along their whole length, far more stable than
// -15 kcal/mol.
constexpr const char* kPrimer = "ACGTGCAGCTAGCCGATGCA";
constexpr float kThreshold = -15.0f;

class PTilePoolDimersTest : public ::testing::Test {
protected:
    PTilePoolDimersTest() : preferences(PPreferences::MakeDefaults()) { preferences.ApplyAnalysisConditions(); }

    PPreferences preferences;
};

// A layout made again from an amplicon keeps the pools as they were before it: a primer placed
// from there on no longer keeps its complement out, nor stands as the pool's worst dimer, and the
// worst before it is the pool's again.
TEST_F(PTilePoolDimersTest, PoolsKeepOnlyThePrimersBeforeThePlace)
{
    PTilePoolDimers dimers(2, PAnalysisSettings::Current().GetConditions());
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({0});
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    // Under a threshold no dimer reaches, the complement joins and makes the pool's worst.
    ASSERT_TRUE(dimers.Fits(1, {complement}, -100.0f));
    dimers.AddJudged({1});
    ASSERT_EQ(dimers.WorstOf(1).first, 1);
    ASSERT_EQ(dimers.WorstOf(1).second, 0);
    ASSERT_LT(dimers.WorstOf(1).freeEnergy, kThreshold);

    dimers.KeepBefore(1);
    EXPECT_EQ(dimers.WorstOf(1).first, -1);
    EXPECT_EQ(dimers.WorstOf(1).second, -1);
    EXPECT_EQ(dimers.WorstOf(1).freeEnergy, 0.0f);
    // The primer before the place stays and still keeps the complement out.
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    dimers.KeepBefore(0);
    EXPECT_TRUE(dimers.Fits(1, {complement}, kThreshold));
}

}  // namespace
