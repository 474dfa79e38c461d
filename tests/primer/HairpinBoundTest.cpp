#include "primer/AlignedStructureSearch.h"
#include "primer/HairpinBound.h"
#include "primer/ThermodynamicAlignment.h"
#include "support/SeededBases.h"
#include "support/UnifiedReaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// The kinds of oligo a search meets and those that fold most: random, a designed stem and loop
// of 3 to 30 bases, self-complementary, short repeats, GC- and AT-rich; a few bases changed.
std::string OligoOfKind(std::mt19937& random, int kind)
{
    const int length = 8 + int(random() % 53);
    std::string oligo;
    switch (kind) {
    case 0: oligo = BasesFrom(random, length); break;
    case 1: {
        const std::string stem = BasesFrom(random, 3 + int(random() % 10));
        oligo = BasesFrom(random, int(random() % 4)) + stem + BasesFrom(random, 3 + int(random() % 28)) +
                PairedStrandOf(stem) + BasesFrom(random, int(random() % 4));
        break;
    }
    case 2: {
        const std::string half = BasesFrom(random, 4 + int(random() % 27));
        oligo = half + PairedStrandOf(half);
        break;
    }
    case 3: {
        const std::string unit = BasesFrom(random, 2 + int(random() % 3));
        while (int(oligo.size()) < length)
            oligo += unit;
        break;
    }
    case 4: oligo = BasesFrom(random, length, "GGCCGCA"); break;
    default: oligo = BasesFrom(random, length, "AATTATG"); break;
    }
    oligo.resize(std::min<std::size_t>(oligo.size(), ThermodynamicAlignment::longestOligo));
    for (int changes = int(random() % 3); changes > 0; --changes)
        oligo[random() % oligo.size()] = "ACGT"[random() % 4];
    return oligo;
}

}  // namespace

// The bound never exceeds the hairpin the alignment finds, so a search that clears a candidate
// by it clears no hairpin beyond its limit: a hairpin just below a limit is never cleared.
TEST(HairpinBound, NeverExceedsTheAlignedHairpin)
{
    std::mt19937 random(56);
    int formed = 0;
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.2, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 0, 0, 60),
          UnifiedReaction(50, 10, 2, 55)}) {
        ThermodynamicAlignment alignment(conditions);
        HairpinBound bound(conditions);
        AlignedStructureSearch search(conditions);
        for (int row = 0; row < 1800; ++row) {
            const std::string oligo = OligoOfKind(random, row % 6);
            const ThermodynamicAlignment::Result& hairpin = alignment.Hairpin(oligo);
            if (!hairpin.formed)
                continue;
            ++formed;
            EXPECT_LE(bound.Of(oligo), hairpin.freeEnergy + 1e-4) << oligo;
            EXPECT_TRUE(search.HairpinMayBeBelow(oligo, std::nextafter(float(hairpin.freeEnergy), 0.0f))) << oligo;
        }
    }
    EXPECT_GT(formed, 6000);
}

// A bound far below every hairpin would clear nothing: for random 20-mers at a search's
// conditions it lies within 2.5 kcal/mol of the figure for nine in ten.
TEST(HairpinBound, LiesCloseToTheFigureOfRandomPrimers)
{
    std::mt19937 random(20);
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    ThermodynamicAlignment alignment(conditions);
    HairpinBound bound(conditions);
    int formed = 0;
    int close = 0;
    for (int row = 0; row < 1000; ++row) {
        const std::string oligo = BasesFrom(random, 20);
        const ThermodynamicAlignment::Result& hairpin = alignment.Hairpin(oligo);
        if (!hairpin.formed)
            continue;
        ++formed;
        close += bound.Of(oligo) > hairpin.freeEnergy - 2.5 ? 1 : 0;
    }
    EXPECT_GT(formed, 900);
    EXPECT_GE(close * 10, formed * 9);
}

// Without ions the alignment forms nothing, and the bound clears every oligo; so does it an
// oligo too short to close a loop of three bases on a pair.
TEST(HairpinBound, ClearsWhatCannotFold)
{
    HairpinBound withoutIons(UnifiedReaction(0, 0, 0, 37));
    EXPECT_GT(withoutIons.Of("GGGGGGAAAACCCCCC"), 1e6);
    HairpinBound bound(UnifiedReaction(50, 0, 0, 37));
    EXPECT_GT(bound.Of("GAAC"), 1e6);
    EXPECT_LT(bound.Of("GAAAC"), 1e6);
}
