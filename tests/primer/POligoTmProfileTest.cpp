/*
 * Checks POligoTmProfile::CalcOligoTm, which slides a window along a string and gives either its
 * duplex stability or its melting temperature, with a summary over the windows. The classic
 * conditions are tested against fixed figures, the unified ones against hand sums of steps and
 * against UnifiedMeltingModel run on every window separately. Both sets of conditions come from
 * the two helpers below.
 */
#include "primer/POligoTmProfile.h"
#include "primer/UnifiedMeltingModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include <string>
#include <vector>

namespace {

// The second value is the salt that the melting temperature test lowers to 50, the third the
// temperature in kelvin (25 degrees Celsius). The empty braces leave the thermodynamics at their
// defaults.
POligoTmProfile::Conditions At298()
{
    return POligoTmProfile::Conditions{250.0, 204.9f, 298.15f, {}};
}

POligoTmProfile::Conditions UnifiedAt298()
{
    POligoTmProfile::Conditions conditions = At298();
    conditions.thermodynamics.model = ThermodynamicModel::unified;
    conditions.thermodynamics.saltCorrection = SaltCorrection::owczarzy2008;
    conditions.thermodynamics.nucleicAcidMolar = 2.5e-10f;
    conditions.thermodynamics.monovalentMolar = 0.05;
    conditions.thermodynamics.magnesiumMolar = 0.0015;
    return conditions;
}

TEST(OligoTmProfile, StabilityOfSingleWindows)
{
    // The third argument picks the figure: true for stability, false for melting temperature. Five
    // letters hold four neighbour steps, so AAAAA is 4 x 1.9444 = 7.7776.
    const auto aaaaa = POligoTmProfile::CalcOligoTm("AAAAA", 5, true, At298(), nullptr);
    EXPECT_EQ(aaaaa.windows, 1);
    EXPECT_NEAR(aaaaa.average, 7.7776, 1e-4);
    EXPECT_FLOAT_EQ(aaaaa.minimum, aaaaa.maximum);
    EXPECT_NEAR(POligoTmProfile::CalcOligoTm("GCGCG", 5, true, At298(), nullptr).average, 13.5016, 1e-4);
}

TEST(OligoTmProfile, SlidingWindowsGiveValuesMinimumMaximumAndAverage)
{
    std::vector<float> values;
    // The windows are GCGCG and CGCGA, and the average is (13.5016 + 11.9372) / 2 = 12.7194.
    const auto profile = POligoTmProfile::CalcOligoTm("GCGCGA", 5, true, At298(), &values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 13.5016f, 1e-3);
    EXPECT_NEAR(values[1], 11.9372f, 1e-3);
    EXPECT_FLOAT_EQ(profile.minimum, values[1]);
    EXPECT_FLOAT_EQ(profile.maximum, values[0]);
    EXPECT_NEAR(profile.average, 12.7194, 1e-3);
}

TEST(OligoTmProfile, MeltingTemperatureFollowsTheSaltTerm)
{
    std::string acgt;
    for (int i = 0; i < 5; ++i)
        acgt += "ACGT";
    EXPECT_NEAR(POligoTmProfile::CalcOligoTm(acgt, 20, false, At298(), nullptr).average, 50.9, 0.05);
    // Same text and window with the salt cut from 204.9 to 50, which must lower the result by
    // about 9.5 degrees.
    const POligoTmProfile::Conditions lowSalt{250.0, 50.0f, 298.15f, {}};
    EXPECT_NEAR(POligoTmProfile::CalcOligoTm(acgt, 20, false, lowSalt, nullptr).average, 41.4, 0.05);
}

TEST(OligoTmProfile, OtherLettersCountAsT)
{
    std::vector<float> withN;
    std::vector<float> withT;
    // The N and the lower-case a stand where the second string has T. The vectors must match
    // exactly, since both strings should reach the same sums.
    POligoTmProfile::CalcOligoTm("ACGNTTGCAaGGCTAC", 8, false, At298(), &withN);
    POligoTmProfile::CalcOligoTm("ACGTTTGCATGGCTAC", 8, false, At298(), &withT);
    EXPECT_EQ(withN, withT);
}

TEST(OligoTmProfile, SlidingEqualsRecomputingEachWindow)
{
    const std::string text = "ACGTTGCAAGGCTTAGCATCGGATCCGTTTTCGGATCCAA";
    std::vector<float> slid;
    const auto profile = POligoTmProfile::CalcOligoTm(text, 12, false, At298(), &slid);
    // A window of 12 letters fits at size - 11 starts.
    ASSERT_EQ(profile.windows, int(text.size()) - 11);
    for (std::size_t i = 0; i < slid.size(); ++i)
        EXPECT_NEAR(slid[i], POligoTmProfile::CalcOligoTm(text.substr(i, 12), 12, false, At298(), nullptr).average,
                    1e-3);
}

// Unified steps: AA 7.9 - 298.15 x 0.0222 = 1.28107; GC 2.52514, CG 2.49032 kcal/mol.
TEST(OligoTmProfile, TheUnifiedModelTakesItsOwnStepsForTheStability)
{
    std::vector<float> values;
    POligoTmProfile::CalcOligoTm("AAAAAGCGCG", 5, true, UnifiedAt298(), &values);
    ASSERT_EQ(values.size(), 6u);
    // AAAAA has four AA steps, 4 x 1.28107 = 5.12428. The last window, GCGCG, has two GC and two
    // CG steps: 2 x 2.52514 + 2 x 2.49032 = 10.03092.
    EXPECT_NEAR(values[0], 5.12428f, 1e-4);
    EXPECT_NEAR(values[5], 10.03092f, 1e-4);
}

// Whole-unit sums slide without loss, palindromes and ends included.
TEST(OligoTmProfile, UnifiedSlidingEqualsTheModelOnEachWindow)
{
    // Holds GGATCC and GAATTC, which are their own reverse complements and fill a window of 6
    // exactly, so the slide has to enter and leave the self-pairing case.
    const std::string text = "ACGTTGCAAGGCTTAGCATCGGATCCGTTTTCGGATCCAAGAATTCTT";
    std::vector<float> slid;
    const POligoTmProfile::Conditions conditions = UnifiedAt298();
    POligoTmProfile::CalcOligoTm(text, 6, false, conditions, &slid);
    ASSERT_EQ(slid.size(), text.size() - 5);
    const UnifiedMeltingModel model(conditions.thermodynamics);
    for (std::size_t i = 0; i < slid.size(); ++i)
        EXPECT_EQ(slid[i], float(model.MeltingTemperature(text.substr(i, 6)))) << i;
}

// Seeded text from five letters, upper and lower case, so that short windows often pair with
// themselves and other letters stand at the ends; every window length from 2 slides both with
// and without the table of salt terms.
TEST(OligoTmProfile, UnifiedSlidingEqualsTheModelOnSeededWindows)
{
    // The engine's output is fixed by the C++ standard and is used directly, without a
    // distribution, so the text is the same with every standard library.
    std::mt19937 random(20261217);
    const std::string alphabet = "ACGTNacgt";
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += alphabet[random() % alphabet.size()];
    const POligoTmProfile::Conditions conditions = UnifiedAt298();
    const UnifiedMeltingModel model(conditions.thermodynamics);
    for (const std::size_t length : {2u, 3u, 4u, 6u, 8u, 27u, 28u, 30u}) {
        std::vector<float> slid;
        const auto summary = POligoTmProfile::CalcOligoTm(text, int(length), false, conditions, &slid);
        ASSERT_EQ(slid.size(), text.size() - length + 1);
        // Reference values, each from a fresh model call on its own substring; the summary is then
        // checked against these and not against the slid values.
        std::vector<float> each;
        for (std::size_t i = 0; i < slid.size(); ++i) {
            each.push_back(float(model.MeltingTemperature(text.substr(i, length))));
            ASSERT_EQ(slid[i], each.back()) << length << " at " << i;
        }
        EXPECT_EQ(summary.minimum, *std::min_element(each.begin(), each.end())) << length;
        EXPECT_EQ(summary.maximum, *std::max_element(each.begin(), each.end())) << length;
        EXPECT_DOUBLE_EQ(summary.average, std::accumulate(each.begin(), each.end(), 0.0) / double(each.size()))
            << length;
    }
}

TEST(OligoTmProfile, TooShortStringsGiveNoWindows)
{
    std::vector<float> values{1.0f};
    const auto profile = POligoTmProfile::CalcOligoTm("ACGT", 5, false, At298(), &values);
    EXPECT_EQ(profile.windows, 0);
    // With no windows the average is a plain 0 and not the result of a division by zero.
    EXPECT_EQ(profile.average, 0.0);
    // A window of one letter has no neighbouring pair to take a step from, so it counts as too
    // short.
    EXPECT_EQ(POligoTmProfile::CalcOligoTm("ACGT", 1, false, At298(), nullptr).windows, 0);
}

}  // namespace
