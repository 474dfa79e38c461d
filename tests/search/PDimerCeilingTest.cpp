#include "PSearchTextsForTest.h"

#include "primer/AlignedStructureSearch.h"
#include "primer/PAnalysisSettings.h"
#include "search/PDimerCeiling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Seeded oligos, half of each second one the complement of part of the first with a base changed
// or left out, so that the dimers run from none to stable ones with loops and bulges.
TEST(DimerCeiling, IsAtLeastTheAlignedDimersFreeEnergy)
{
    AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    conditions.model = ThermodynamicModel::unified;
    AlignedStructureSearch aligned(conditions);
    int bounded = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string first = RandomBases(18 + seed % 7, seed);
        std::string second = RandomBases(18 + seed % 5, seed + 1000);
        if (seed % 2 == 0) {
            const std::string part = ComplementOf(first.substr(seed % 4, 12));
            std::string planted(part.rbegin(), part.rend());
            if (seed % 3 == 0)
                planted.erase(5, 1);
            else
                planted[6] = planted[6] == 'A' ? 'C' : 'A';
            second.replace(3, planted.size(), planted);
        }
        for (const auto& [one, other] : {std::pair{first, second}, std::pair{first, first}}) {
            const std::optional<float> ceiling = PDimerCeiling::Of(one, other, conditions);
            const std::optional<AlignedStructureSearch::Figure> dimer =
                aligned.Dimer(one, other, AlignedStructureSearch::Mode::any);
            ASSERT_TRUE(ceiling.has_value()) << one << ' ' << other;
            if (dimer) {
                EXPECT_GE(*ceiling, dimer->freeEnergy) << one << ' ' << other;
                bounded += *ceiling < 0 ? 1 : 0;
            }
        }
    }
    // The bound is no bound at all unless it proves stable dimers.
    EXPECT_GT(bounded, 150);
}

TEST(DimerCeiling, NoneForAnOligoTheAlignmentRefuses)
{
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    EXPECT_FALSE(PDimerCeiling::Of("ACGTNACGTACGTACGTA", "ACGTACGTACGTACGTAC", conditions));
    EXPECT_FALSE(PDimerCeiling::Of("ACGTACGTACGTACGTAC", std::string(61, 'A'), conditions));
    EXPECT_TRUE(PDimerCeiling::Of("ACGTACGTACGTACGTAC", std::string(60, 'A'), conditions));
}

// The ceiling follows the conditions of each call: a dimer is less stable in 10 mM salt than in
// 1 M, and the figure of the first conditions comes back when they do.
TEST(DimerCeiling, FollowsTheSaltOfEachCall)
{
    AnalysisConditions strong = PAnalysisSettings::Current().GetConditions();
    strong.model = ThermodynamicModel::unified;
    strong.monovalentMolar = 1.0;
    AnalysisConditions weak = strong;
    weak.monovalentMolar = 0.01;
    const std::string oligo = "GGATCCGCGGCCGCGGATCC";
    const std::optional<float> inWeak = PDimerCeiling::Of(oligo, oligo, weak);
    const std::optional<float> inStrong = PDimerCeiling::Of(oligo, oligo, strong);
    ASSERT_TRUE(inWeak && inStrong);
    EXPECT_LT(*inStrong, *inWeak - 1.0f);
    EXPECT_EQ(PDimerCeiling::Of(oligo, oligo, weak), inWeak);
}

}  // namespace
