/*
 * Checks that kept alignment figures are found under the right key, are dropped once the store is
 * full, and do not leak from one salt concentration to another. The first two tests use
 * AlignedFigureMemo directly; the last asks AlignedStructureSearch for dimers and compares them
 * with energies worked out by hand.
 */
#include "primer/AlignedFigureMemo.h"
#include "primer/AlignedStructureSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

AnalysisConditions UnifiedAtMonovalent(double millimolar)
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = millimolar / 1000;
    conditions.magnesiumMolar = 0;
    conditions.dntpMolar = 0;
    conditions.nucleicAcidMolar = 50e-9f;
    conditions.freeEnergyKelvin = 310.15f;
    return conditions;
}

}  // namespace

TEST(AlignedFigureMemo, KeysKeepTheKindAndWhereTheOligosMeetApart)
{
    const std::string key = AlignedFigureMemo::KeyOf('A', "AC", "GT");
    // Both pairs join to ACGT, so a key made by mere joining would confuse them.
    EXPECT_NE(key, AlignedFigureMemo::KeyOf('A', "ACG", "T"));
    EXPECT_NE(key, AlignedFigureMemo::KeyOf('F', "AC", "GT"));
    EXPECT_NE(key, AlignedFigureMemo::KeyOf('A', "GT", "AC"));
    EXPECT_EQ(key, AlignedFigureMemo::KeyOf('A', "AC", "GT"));
}

// Full, it keeps every entry; one more, and it starts afresh with that one alone.
TEST(AlignedFigureMemo, StartsAfreshOnlyOnceFull)
{
    AlignedFigureMemo memo;
    const auto key = [](std::size_t k) { return AlignedFigureMemo::KeyOf('H', std::to_string(k), {}); };
    for (std::size_t k = 0; k < AlignedFigureMemo::capacity; ++k)
        memo.Keep(key(k), {true, -float(k), 0, 0});
    EXPECT_EQ(memo.Size(), AlignedFigureMemo::capacity);
    ASSERT_TRUE(memo.Find(key(0)));
    EXPECT_EQ(memo.Find(key(7))->freeEnergy, -7.0f);
    // A new key at capacity empties the store before it goes in, so the size falls to 1.
    memo.Keep(key(AlignedFigureMemo::capacity), {true, -1, 0, 0});
    EXPECT_EQ(memo.Size(), 1u);
    EXPECT_FALSE(memo.Find(key(0)));
    EXPECT_TRUE(memo.Find(key(AlignedFigureMemo::capacity)));
}

// A figure kept at one salt is never given at another: 20 pairs, dH -157.3 kcal/mol, dS -424.5
// cal/(K mol) at 1 M, and 0.368 x 19 x ln 0.05 more at 50 mM.
TEST(AlignedFigureMemo, FiguresAreKeptForTheirConditionsAlone)
{
    const std::string first = "ACGTACGTAGCTAGCATGCA";
    const std::string second = "TGCATGCTAGCTACGTACGT";
    // Widened from the same float that the conditions hold, so rounding 310.15 adds no difference.
    const double kelvin = double(310.15f);
    const double molar = (-157300 + kelvin * 424.5) / 1000;
    // About -19.14 kcal/mol, against -25.64 at 1 M, far more apart than the tolerance.
    const double fiftyMillimolar = (-157300 + kelvin * (424.5 - 0.368 * 19 * std::log(0.05))) / 1000;
    // Going back to 1 M last would expose a figure kept from 50 mM.
    for (const double expected : {molar, fiftyMillimolar, molar}) {
        AlignedStructureSearch search(UnifiedAtMonovalent(expected == molar ? 1000 : 50));
        // The second request repeats the first, so a figure given from memory must equal the
        // computed one.
        for (int again = 0; again < 2; ++again) {
            const auto figure = search.Dimer(first, second, AlignedStructureSearch::Mode::any);
            ASSERT_TRUE(figure);
            EXPECT_NEAR(figure->freeEnergy, expected, 1e-3) << again;
        }
    }
}
