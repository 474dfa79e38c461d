#include "primer/AlignedStructureSearch.h"
#include "primer/SelfDimerBound.h"
#include "primer/ThermodynamicAlignment.h"
#include "support/SeededBases.h"
#include "support/UnifiedReaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// No bound is below it: the whole bound is worked.
constexpr double whole = -std::numeric_limits<double>::infinity();

// The kinds of oligo a search meets and those that pair with themselves most: random,
// self-complementary (palindromes), a palindrome broken by a loop of 1 to 12 bases or a bulge on
// one side, a stem facing its partner further along (both dangling ends and none), short
// repeats, GC- and AT-rich; a few bases changed.
std::string SelfPairingOligoOfKind(std::mt19937& random, int kind)
{
    const int length = 6 + int(random() % 55);
    std::string oligo;
    switch (kind) {
    case 0: oligo = BasesFrom(random, length); break;
    case 1: {
        const std::string half = BasesFrom(random, 3 + int(random() % 28));
        oligo = half + PairedStrandOf(half);
        break;
    }
    case 2: {
        const std::string half = BasesFrom(random, 4 + int(random() % 20));
        oligo = half + BasesFrom(random, 1 + int(random() % 12)) + PairedStrandOf(half);
        break;
    }
    case 3: {
        const std::string stem = BasesFrom(random, 3 + int(random() % 12));
        const std::string paired = PairedStrandOf(stem);
        const std::size_t cut = 1 + random() % (paired.size() - 1);
        // Drawn one after another: the operands of + may be made in any order.
        const std::string before = BasesFrom(random, int(random() % 3));
        const std::string between = BasesFrom(random, int(random() % 6));
        const std::string bulge = BasesFrom(random, 1 + int(random() % 3));
        const std::string after = BasesFrom(random, int(random() % 3));
        oligo = before + stem + between + paired.substr(0, cut) + bulge + paired.substr(cut) + after;
        break;
    }
    case 4: {
        const std::string unit = BasesFrom(random, 2 + int(random() % 3));
        while (int(oligo.size()) < length)
            oligo += unit;
        break;
    }
    case 5: oligo = BasesFrom(random, length, "GGCCGCA"); break;
    default: oligo = BasesFrom(random, length, "AATTATG"); break;
    }
    oligo.resize(std::min<std::size_t>(oligo.size(), ThermodynamicAlignment::longestOligo));
    for (int changes = int(random() % 3); changes > 0; --changes)
        oligo[random() % oligo.size()] = "ACGT"[random() % 4];
    return oligo;
}

// A bound stopped early is below enough and not below the whole bound; at enough itself it is whole.
template <typename Of>
void ExpectStopsOnlyBelowEnough(Of of, const std::string& oligo, double expected)
{
    for (const double enough : {expected - 1, expected, std::nextafter(expected, 1e300), expected + 1, expected + 8}) {
        const double found = of(oligo, enough);
        if (expected < enough) {
            EXPECT_LT(found, enough) << oligo;
            EXPECT_GE(found, expected) << oligo;
        } else {
            EXPECT_EQ(found, expected) << oligo;
        }
    }
}

// Over the salts of a search, none and much, Mg2+ with and without dNTPs, cold to hot, and
// lower-case letters: our figure agrees with the alignment's to the bit, one stopped early is below
// what stopped it and no lower than the whole one, and each lies on its side of the aligned figure.
template <typename Ours, typename Theirs, typename OnItsSide>
void ExpectTheAlignmentsFigureToTheBit(unsigned seed, Ours ours, Theirs theirs, OnItsSide onItsSide)
{
    std::mt19937 random(seed);
    int formed = 0;
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.2, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 0, 0, 60),
          UnifiedReaction(50, 10, 2, 55), UnifiedReaction(1, 0.1, 0, 20), UnifiedReaction(200, 3, 3, 72),
          UnifiedReaction(0, 0, 0, 37)}) {
        ThermodynamicAlignment alignment(conditions);
        SelfDimerBound bound(conditions);
        for (int row = 0; row < 1400; ++row) {
            std::string oligo = SelfPairingOligoOfKind(random, row % 7);
            if (row % 5 == 0)
                std::transform(oligo.begin(), oligo.end(), oligo.begin(), [](char c) { return char(std::tolower(c)); });
            const double expected = theirs(alignment, oligo);
            const double found = ours(bound, oligo, whole);
            ASSERT_EQ(found, expected) << oligo;
            ExpectStopsOnlyBelowEnough([&](const std::string& o, double e) { return ours(bound, o, e); }, oligo,
                                       expected);
            const ThermodynamicAlignment::Result& dimer =
                alignment.Dimer(oligo, oligo, ThermodynamicAlignment::Mode::any);
            if (!dimer.formed)
                continue;
            ++formed;
            onItsSide(found, dimer.freeEnergy, oligo);
        }
    }
    // Nearly all of the 8,400 oligos with ions form a dimer for the figure to be checked against.
    EXPECT_GT(formed, 7900);
}

}  // namespace

// The search clears a candidate's self dimer by this bound where it would by the alignment's own,
// so that its results stay the same; no bound lies above the figure the alignment finds, so that a
// dimer just beyond a limit is never cleared.
TEST(SelfDimerBound, IsTheAlignmentsBoundToTheBit)
{
    ExpectTheAlignmentsFigureToTheBit(
        5607, [](SelfDimerBound& bound, const std::string& oligo, double enough) { return bound.Of(oligo, enough); },
        [](ThermodynamicAlignment& alignment, const std::string& oligo) {
            return alignment.DimerBound(oligo, oligo, ThermodynamicAlignment::Mode::any);
        },
        [](double found, double freeEnergy, const std::string& oligo) {
            EXPECT_TRUE(AlignedStructureSearch::BoundMayBeBelow(found, std::nextafter(float(freeEnergy), 0.0f)))
                << oligo << " bound " << found << " dimer " << freeEnergy;
        });
}

// The shortest oligos and the longest the alignment takes, where every cell lies at a strand's edge
// or the rows reach the last place.
TEST(SelfDimerBound, AgreesAtTheShortestAndLongestOligos)
{
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    ThermodynamicAlignment alignment(conditions);
    SelfDimerBound bound(conditions);
    const std::string longest(ThermodynamicAlignment::longestOligo / 2, 'G');
    for (const std::string& oligo :
         {std::string("A"), std::string("AT"), std::string("GC"), std::string("CG"), std::string("ACGT"),
          longest + std::string(ThermodynamicAlignment::longestOligo / 2, 'C'),
          std::string("GAATTC") + std::string(ThermodynamicAlignment::longestOligo - 12, 'T') + "GAATTC"})
    {
        EXPECT_EQ(bound.Of(oligo, whole), alignment.DimerBound(oligo, oligo, ThermodynamicAlignment::Mode::any)) << oligo;
        EXPECT_EQ(bound.CeilingOf(oligo, whole), alignment.DimerCeiling(oligo, oligo, ThermodynamicAlignment::Mode::any))
            << oligo;
    }
}

// The search takes a self dimer as beyond a limit by this ceiling where it would by the alignment's
// own, so that its results stay the same; no ceiling lies below the figure the alignment finds, so
// that a dimer just short of a limit is never taken as beyond it.
TEST(SelfDimerBound, CeilingIsTheAlignmentsCeilingToTheBit)
{
    ExpectTheAlignmentsFigureToTheBit(
        5611,
        [](SelfDimerBound& bound, const std::string& oligo, double enough) { return bound.CeilingOf(oligo, enough); },
        [](ThermodynamicAlignment& alignment, const std::string& oligo) {
            return alignment.DimerCeiling(oligo, oligo, ThermodynamicAlignment::Mode::any);
        },
        [](double found, double freeEnergy, const std::string& oligo) {
            EXPECT_LT(double(float(freeEnergy)), found + 0.001) << oligo << " ceiling " << found << " dimer " << freeEnergy;
        });
}
