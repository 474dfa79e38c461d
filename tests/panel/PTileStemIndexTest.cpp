#include "PlantedPrimers.h"
#include "panel/PTilePoolDimers.h"
#include "panel/PTileStemIndex.h"
#include "primer/CalcDuplexStability.h"
#include "primer/PAnalysisSettings.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace {

class PTileStemIndexTest : public ::testing::Test {
protected:
    PTileStemIndexTest() : preferences(PPreferences::MakeDefaults())
    {
        preferences.ApplyAnalysisConditions();
        kelvin = PAnalysisSettings::Current().GetConditions().freeEnergyKelvin;
    }

    PPreferences preferences;
    float kelvin = 0;
};

// Each stem is the shortest stretch from its base that reaches the stability; a stretch never
// reaching it, or running into a letter other than A, C, G or T, gives none.
TEST_F(PTileStemIndexTest, StemsAreTheShortestStretchesReachingTheStability)
{
    const float gcgc = CalcDuplexStability("GCGC", kelvin);
    // Of GCGCA only the stretches from the first base reach GCGC's stability.
    ASSERT_GT(gcgc, CalcDuplexStability("GCG", kelvin));
    ASSERT_GT(gcgc, CalcDuplexStability("CGCA", kelvin));
    ASSERT_GT(CalcDuplexStability("GCGCA", kelvin), gcgc);
    EXPECT_EQ(PTileStemIndex::Stems("GCGCA", gcgc, kelvin), std::vector<std::string>{"GCGC"});
    EXPECT_EQ(PTileStemIndex::Stems("GCGCA", std::nextafter(gcgc, 100.0f), kelvin),
              std::vector<std::string>{"GCGCA"});
    // A degenerate letter breaks every stretch through it.
    EXPECT_TRUE(PTileStemIndex::Stems("GCRGC", gcgc, kelvin).empty());
}

// A run of complementary bases as stable as the index's stability pairs the two primers, one
// just under it does not.
TEST_F(PTileStemIndexTest, FindsARunAtTheStabilityAndNotOneUnder)
{
    const std::string run = "GACCTGCAGG";
    // T's on top face A's below: the run is the only complementary stretch of three or more.
    const std::string top = "TTTTTTTTTT" + run;
    const std::string member = PSequenceAlphabet::ReverseComplement("AAAAAAAAAA" + run);
    const float stability = CalcDuplexStability(run, kelvin);
    PTileStemIndex at(stability, kelvin);
    at.Add("ACACACACACACACACACAC", 0);
    at.Add(member, 1);
    EXPECT_EQ(at.Partners(top), std::vector<std::size_t>{1});
    PTileStemIndex over(std::nextafter(stability, 100.0f), kelvin);
    over.Add(member, 1);
    EXPECT_TRUE(over.Partners(top).empty());
}

// On seeded primers with planted complementary runs: every two primers that the cross-dimer
// search finds a dimer for below -(stability + penalty) are partners in the index, and the
// index passes over most of the others.
TEST_F(PTileStemIndexTest, NeverMissesADimerBelowItsBound)
{
    const std::vector<std::string> primers = PlantedPrimers{4242u, 120, 18, 8, 3, 4, 8}.Make();
    const PTilePoolDimers dimers(1, PAnalysisSettings::Current().GetConditions());
    for (const float stability : {8.0f, 11.0f, 14.0f}) {
        PTileStemIndex index(stability, kelvin);
        for (std::size_t place = 0; place < primers.size(); ++place)
            index.Add(primers[place], place);
        int below = 0, passed = 0;
        for (const std::string& top : primers) {
            const std::vector<std::size_t> partners = index.Partners(top);
            for (std::size_t place = 0; place < primers.size(); ++place) {
                const bool partner = std::binary_search(partners.begin(), partners.end(), place);
                const float energy = dimers.FreeEnergy(top, primers[place]);
                if (energy < -(stability + 1.0f)) {
                    ++below;
                    EXPECT_TRUE(partner) << top << " with " << primers[place] << ": " << energy;
                }
                passed += !partner;
            }
        }
        EXPECT_GT(below, 0) << stability;
        EXPECT_GT(passed, int(primers.size() * primers.size() / 2)) << stability;
    }
}

// Members leaving and coming back in any order, one holding a stem twice among them, leave the
// index answering every primer exactly as an index filed afresh with the members then present.
TEST_F(PTileStemIndexTest, MembersLeavingAndComingBackAnswerAsAFreshIndex)
{
    std::vector<std::string> primers = PlantedPrimers{31337u, 90, 18, 8, 3, 4, 8}.Make();
    primers.push_back("GACCTGCAGGTTGACCTGCAGG");
    const float stability = 9.0f;
    const std::vector<std::string> stems =
        PTileStemIndex::Stems(PSequenceAlphabet::ReverseComplement(primers.back()), stability, kelvin);
    ASSERT_LT(std::set<std::string>(stems.begin(), stems.end()).size(), stems.size());
    PTileStemIndex kept(stability, kelvin);
    for (std::size_t key = 0; key < primers.size(); ++key)
        kept.Add(primers[key], key);
    std::mt19937 engine(5u);
    std::vector<bool> present(primers.size(), true);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t key = 0; key < primers.size(); ++key) {
            if (engine() % 3 != 0)
                continue;
            if (present[key])
                kept.Remove(primers[key], key);
            else
                kept.Add(primers[key], key);
            present[key] = !present[key];
        }
        PTileStemIndex fresh(stability, kelvin);
        for (std::size_t key = 0; key < primers.size(); ++key) {
            if (present[key])
                fresh.Add(primers[key], key);
        }
        std::size_t partners = 0;
        for (const std::string& top : primers) {
            const std::vector<std::size_t> expected = fresh.Partners(top);
            EXPECT_EQ(kept.Partners(top), expected) << round << " " << top;
            partners += expected.size();
        }
        EXPECT_GT(partners, primers.size()) << round;
    }
}

}  // namespace
