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
#include <vector>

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

// Salts of a search, none and much, Mg2+ with and without dNTPs, freezing to boiling.
std::vector<AnalysisConditions> Reactions()
{
    return {UnifiedReaction(50, 1.5, 0.2, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 0, 0, 60),
            UnifiedReaction(50, 10, 2, 55),    UnifiedReaction(1, 0.1, 0, 20), UnifiedReaction(200, 3, 3, 72),
            UnifiedReaction(50, 1.5, 0.2, 0),  UnifiedReaction(1000, 10, 0, 100), UnifiedReaction(0, 0, 0, 37)};
}

// Palindromes whose dimer holds two loops, of every pair of gap lengths each side (an internal loop)
// between stems of 3 to 7 pairs, and of every bulge length beside as long a G-C stem as fits, where a
// bulge costs the least.
std::vector<std::string> LoopedPalindromes(std::mt19937& random)
{
    std::vector<std::string> oligos;
    const auto stem = [&random] { return BasesFrom(random, 3 + int(random() % 5)); };
    for (int topGap = 1; topGap <= 30; ++topGap) {
        const std::string outer = BasesFrom(random, (ThermodynamicAlignment::longestOligo - topGap) / 2 - 3, "GC");
        const std::string inner = BasesFrom(random, 3, "GC");
        oligos.push_back(outer + BasesFrom(random, topGap) + inner + PairedStrandOf(inner) + PairedStrandOf(outer));
        for (int bottomGap = 1; topGap + bottomGap <= 30; ++bottomGap) {
            const std::string first = stem(), second = stem();
            // Drawn one after another: the operands of + may be made in any order.
            const std::string top = BasesFrom(random, topGap);
            const std::string bottom = BasesFrom(random, bottomGap);
            oligos.push_back(first + top + second + PairedStrandOf(second) + bottom + PairedStrandOf(first));
        }
    }
    return oligos;
}

// A bound stopped early is below enough and not below the whole bound; at enough itself it is whole.
// Asked for no more than a figure it stopped at, it goes on past the row that stopped it.
template <typename Of>
void ExpectStopsOnlyBelowEnough(Of of, const std::string& oligo, double expected)
{
    const double stoppedAt = of(oligo, expected + 1);
    for (const double enough :
         {expected - 1, expected, std::nextafter(expected, 1e300), expected + 1, expected + 8, stoppedAt}) {
        const double found = of(oligo, enough);
        if (expected < enough) {
            EXPECT_LT(found, enough) << oligo;
            EXPECT_GE(found, expected) << oligo;
        } else {
            EXPECT_EQ(found, expected) << oligo;
        }
    }
}

// Over the reactions, with lower-case letters: the whole figure of each seeded oligo and of each looped
// palindrome is checked, one stopped early is below what stopped it and no lower than the whole one,
// and each lies on its side of the aligned figure.
template <typename Figure, typename OnItsSide>
void ExpectEachOnItsSide(unsigned seed, Figure figure, OnItsSide onItsSide)
{
    std::mt19937 random(seed);
    int formed = 0;
    for (const AnalysisConditions& conditions : Reactions()) {
        ThermodynamicAlignment alignment(conditions);
        SelfDimerBound bound(conditions);
        std::vector<std::string> oligos = LoopedPalindromes(random);
        for (int row = 0; row < 1400; ++row)
            oligos.push_back(SelfPairingOligoOfKind(random, row % 7));
        for (std::size_t row = 0; row < oligos.size(); ++row) {
            std::string& oligo = oligos[row];
            if (row % 5 == 0)
                std::transform(oligo.begin(), oligo.end(), oligo.begin(), [](char c) { return char(std::tolower(c)); });
            const double found = figure(bound, alignment, oligo);
            ExpectStopsOnlyBelowEnough([&](const std::string& o, double e) { return figure.Of(bound, o, e); }, oligo,
                                       found);
            const ThermodynamicAlignment::Result& dimer =
                alignment.Dimer(oligo, oligo, ThermodynamicAlignment::Mode::any);
            if (!dimer.formed)
                continue;
            ++formed;
            onItsSide(found, dimer.freeEnergy, oligo);
        }
    }
    // Nearly all of the 11,700 oligos with ions form a dimer for the figure to be checked against.
    EXPECT_GT(formed, 11000);
}

}  // namespace

// The search clears a candidate's self dimer by this bound, so that a bound above the figure the
// alignment finds would clear a dimer beyond a limit: none is, for loops of every length.
TEST(SelfDimerBound, NeverLiesAboveTheAlignmentsFigure)
{
    struct {
        double Of(SelfDimerBound& bound, const std::string& oligo, double enough) const
        {
            return bound.Of(oligo, enough);
        }
        double operator()(SelfDimerBound& bound, ThermodynamicAlignment&, const std::string& oligo) const
        {
            return bound.Of(oligo, whole);
        }
    } figure;
    ExpectEachOnItsSide(5607, figure, [](double found, double freeEnergy, const std::string& oligo) {
        EXPECT_TRUE(AlignedStructureSearch::BoundMayBeBelow(found, std::nextafter(float(freeEnergy), 0.0f)))
            << oligo << " bound " << found << " dimer " << freeEnergy;
    });
}

// A bound keeps its rows from one oligo to the next: what it finds of an oligo is what a bound made
// for it alone finds, after oligos longer and shorter, looped and not, and after oligos asked only
// their ceiling or a bound stopped at its first row; the looped bound after the looped ceiling of the
// same oligo, as the search asks, and after other oligos' alone.
TEST(SelfDimerBound, OwesNothingToTheOligosAskedAboutBefore)
{
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.2, 37);
    std::mt19937 random(5611);
    SelfDimerBound asked(conditions);
    std::vector<std::string> oligos = LoopedPalindromes(random);
    oligos.resize(40);
    for (int row = 0; row < 160; ++row)
        oligos.push_back(SelfPairingOligoOfKind(random, row % 7));
    std::shuffle(oligos.begin(), oligos.end(), random);
    for (const std::string& oligo : oligos) {
        const unsigned asking = random() % 4;
        if (asking == 0) {
            EXPECT_EQ(asked.CeilingOf(oligo, whole), SelfDimerBound(conditions).CeilingOf(oligo, whole)) << oligo;
            continue;
        }
        if (asking == 1) {
            EXPECT_EQ(asked.Of(oligo, 1e300), SelfDimerBound(conditions).Of(oligo, 1e300)) << oligo;
            continue;
        }
        const double found = asked.Of(oligo, whole);
        EXPECT_EQ(found, SelfDimerBound(conditions).Of(oligo, whole)) << oligo;
        EXPECT_EQ(asked.CeilingOf(oligo, whole), SelfDimerBound(conditions).CeilingOf(oligo, whole)) << oligo;
        if (oligo.size() % 2 == 0) {
            EXPECT_EQ(asked.LoopedCeilingOf(oligo, whole), SelfDimerBound(conditions).LoopedCeilingOf(oligo, whole))
                << oligo;
        }
        EXPECT_EQ(asked.LoopedBoundOf(oligo, whole), SelfDimerBound(conditions).LoopedBoundOf(oligo, whole)) << oligo;
    }
}

// A search asks in turn at its limit and at the ceiling's margin under it, and a new pass at other
// figures: each answer is what a bound made for that one question finds, where it stops and where
// not, at figures a float apart too.
TEST(SelfDimerBound, StopsAsAFreshBoundDoesWhenAskedAtFiguresInTurn)
{
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.2, 37);
    std::mt19937 random(5623);
    SelfDimerBound asked(conditions);
    for (int row = 0; row < 120; ++row) {
        const std::string oligo = SelfPairingOligoOfKind(random, row % 7);
        const double figure = SelfDimerBound(conditions).Of(oligo, whole);
        for (const double limit : {figure - 1, figure, std::nextafter(figure, 1e300), figure + 2}) {
            const double surely = limit - 0.05;
            EXPECT_EQ(asked.Of(oligo, limit), SelfDimerBound(conditions).Of(oligo, limit)) << oligo;
            EXPECT_EQ(asked.CeilingOf(oligo, surely), SelfDimerBound(conditions).CeilingOf(oligo, surely)) << oligo;
            EXPECT_EQ(asked.LoopedBoundOf(oligo, limit), SelfDimerBound(conditions).LoopedBoundOf(oligo, limit))
                << oligo;
        }
    }
}

// The shortest oligos and the longest the alignment takes, where every cell lies at a strand's edge
// or the rows reach the last place.
TEST(SelfDimerBound, HoldsAtTheShortestAndLongestOligos)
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
        const ThermodynamicAlignment::Result& dimer = alignment.Dimer(oligo, oligo, ThermodynamicAlignment::Mode::any);
        if (dimer.formed)
            EXPECT_TRUE(AlignedStructureSearch::BoundMayBeBelow(bound.Of(oligo, whole),
                                                                std::nextafter(float(dimer.freeEnergy), 0.0f)))
                << oligo;
        else
            EXPECT_GE(bound.Of(oligo, whole), 1e20) << oligo;
        EXPECT_EQ(bound.CeilingOf(oligo, whole), alignment.DimerCeiling(oligo, oligo, ThermodynamicAlignment::Mode::any))
            << oligo;
    }
}

// The search takes a self dimer as beyond a limit by this ceiling where it would by the alignment's
// own, so that its results stay the same; no ceiling lies below the figure the alignment finds, so
// that a dimer just short of a limit is never taken as beyond it.
TEST(SelfDimerBound, CeilingIsTheAlignmentsCeilingToTheBit)
{
    struct {
        double Of(SelfDimerBound& bound, const std::string& oligo, double enough) const
        {
            return bound.CeilingOf(oligo, enough);
        }
        double operator()(SelfDimerBound& bound, ThermodynamicAlignment& alignment, const std::string& oligo) const
        {
            const double found = bound.CeilingOf(oligo, whole);
            EXPECT_EQ(found, alignment.DimerCeiling(oligo, oligo, ThermodynamicAlignment::Mode::any)) << oligo;
            return found;
        }
    } figure;
    ExpectEachOnItsSide(5611, figure, [](double found, double freeEnergy, const std::string& oligo) {
        EXPECT_LT(double(float(freeEnergy)), found + 0.001) << oligo << " ceiling " << found << " dimer " << freeEnergy;
    });
}

// The search asks about candidates that end or start one another: a bound known of one lies under the
// bound of every oligo it is offered for, which end or start the last oligo worked whole, after bounds
// worked whole, stopped early and of other oligos between. It is offered whole for each that ends it
// in a search's reaction; in reactions whose starts with no base before cost less, it may be held
// back. For one that starts it, it is offered less what a missing 3' neighbour saves at the ends,
// under 1.25 kcal/mol.
TEST(SelfDimerBound, FloorOfAnOligoEndingOrStartingOneWorkedWholeLiesUnderItsBound)
{
    std::mt19937 random(5623);
    const std::vector<AnalysisConditions> reactions = Reactions();
    int offered = 0;
    int startsOffered = 0;
    for (std::size_t reaction = 0; reaction < reactions.size(); ++reaction) {
        SelfDimerBound asked(reactions[reaction]);
        SelfDimerBound fresh(reactions[reaction]);
        std::vector<std::string> oligos = LoopedPalindromes(random);
        oligos.resize(30);
        for (int row = 0; row < 140; ++row)
            oligos.push_back(SelfPairingOligoOfKind(random, row % 7));
        std::string wholeOne;
        for (const std::string& oligo : oligos) {
            // Every other oligo's bound is stopped at its first row, which leaves the last whole one known.
            const bool stopped = random() % 2 == 0;
            asked.Of(oligo, stopped ? 1e300 : whole);
            if (!stopped)
                wholeOne = oligo;
            const double wholeBound = fresh.Of(wholeOne, whole);
            for (std::size_t cut = 0; cut < oligo.size(); ++cut) {
                for (const std::string& asking : {oligo.substr(cut), oligo.substr(0, oligo.size() - cut)}) {
                    const double floor = asked.FloorOf(asking);
                    EXPECT_LE(floor, fresh.Of(asking, whole)) << asking << " after " << wholeOne;
                    const bool ends = wholeOne.ends_with(asking), starts = wholeOne.starts_with(asking);
                    if (ends && reaction == 0)
                        EXPECT_EQ(floor, wholeBound) << asking << " after " << wholeOne;
                    else if (starts && !(ends && floor == wholeBound)) {
                        EXPECT_LE(floor, wholeBound) << asking << " after " << wholeOne;
                        EXPECT_GE(floor, wholeBound - 1.25) << asking << " after " << wholeOne;
                        startsOffered += !ends;
                    } else if (ends)
                        EXPECT_TRUE(floor == wholeBound || floor == -HUGE_VAL) << asking << " after " << wholeOne;
                    else
                        EXPECT_EQ(floor, -HUGE_VAL) << asking << " after " << wholeOne;
                    offered += floor == wholeBound;
                }
            }
        }
    }
    EXPECT_GT(offered, 4 * 70 * 20);
    EXPECT_GT(startsOffered, 4 * 70 * 20);
}

// The search takes a self dimer as beyond a limit by the looped ceiling too: none lies below the
// figure the alignment finds, nor above the ceiling of short joins alone, whose structures it holds.
TEST(SelfDimerBound, LoopedCeilingLiesBetweenTheFigureAndTheCeiling)
{
    struct {
        double Of(SelfDimerBound& bound, const std::string& oligo, double enough) const
        {
            return bound.LoopedCeilingOf(oligo, enough);
        }
        double operator()(SelfDimerBound& bound, ThermodynamicAlignment&, const std::string& oligo) const
        {
            const double found = bound.LoopedCeilingOf(oligo, whole);
            EXPECT_LE(found, bound.CeilingOf(oligo, whole)) << oligo;
            return found;
        }
    } figure;
    ExpectEachOnItsSide(5639, figure, [](double found, double freeEnergy, const std::string& oligo) {
        EXPECT_LT(double(float(freeEnergy)), found + 0.001) << oligo << " looped " << found << " dimer " << freeEnergy;
    });
}

// The search clears a self dimer by the looped bound too: none lies above the figure the alignment finds,
// where the longer loops are priced by their least as where the short ones are priced exactly.
TEST(SelfDimerBound, LoopedBoundNeverLiesAboveTheAlignmentsFigure)
{
    struct {
        double Of(SelfDimerBound& bound, const std::string& oligo, double enough) const
        {
            return bound.LoopedBoundOf(oligo, enough);
        }
        double operator()(SelfDimerBound& bound, ThermodynamicAlignment&, const std::string& oligo) const
        {
            return bound.LoopedBoundOf(oligo, whole);
        }
    } figure;
    ExpectEachOnItsSide(5641, figure, [](double found, double freeEnergy, const std::string& oligo) {
        EXPECT_TRUE(AlignedStructureSearch::BoundMayBeBelow(found, std::nextafter(float(freeEnergy), 0.0f)))
            << oligo << " looped bound " << found << " dimer " << freeEnergy;
    });
}

// Palindromes of G-C stems broken by unpaired A's: their dimers hold two loops of each shape the looped
// ceiling and bound price, and nothing else, so that both find the alignment's figure where the short
// joins alone cannot; a loop one base longer than they price leaves the ceiling above.
TEST(SelfDimerBound, LoopedCeilingAndBoundFindTheFigureOfDimersHoldingTheirLoops)
{
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.2, 37);
    ThermodynamicAlignment alignment(conditions);
    SelfDimerBound bound(conditions);
    const std::string outer = "GGCGCC", inner = "CCGG";
    const auto internalLoops = [&](int topGap, int bottomGap) {
        return outer + std::string(std::size_t(topGap), 'A') + inner + PairedStrandOf(inner) +
               std::string(std::size_t(bottomGap), 'A') + PairedStrandOf(outer);
    };
    const auto bulges = [&](int length) {
        return outer + std::string(std::size_t(length), 'A') + inner + PairedStrandOf(inner) + PairedStrandOf(outer);
    };
    // The bound finds the figure only where each loop costs less than the least of a longer one.
    struct Case {
        std::string oligo;
        bool priced;
        bool boundFinds;
    };
    const std::vector<Case> cases{
        {internalLoops(1, 2), true, true},   {internalLoops(1, 3), true, false}, {internalLoops(2, 2), true, true},
        {internalLoops(3, 3), true, false},  {internalLoops(5, 5), true, false}, {internalLoops(8, 8), true, false},
        {bulges(2), true, true},             {bulges(3), true, true},            {internalLoops(9, 9), false, false},
        {internalLoops(2, 3), false, false}, {bulges(4), false, false}};
    for (const Case& each : cases) {
        const double figure = alignment.Dimer(each.oligo, each.oligo, ThermodynamicAlignment::Mode::any).freeEnergy;
        const double looped = bound.LoopedCeilingOf(each.oligo, whole);
        const double loopedBound = bound.LoopedBoundOf(each.oligo, whole);
        if (each.priced) {
            EXPECT_NEAR(looped, figure, 0.001) << each.oligo;
            EXPECT_LT(looped, bound.CeilingOf(each.oligo, whole) - 1) << each.oligo;
        } else {
            EXPECT_GT(looped, figure + 0.1) << each.oligo;
        }
        if (each.boundFinds) {
            EXPECT_NEAR(loopedBound, figure, 0.001) << each.oligo;
        }
    }
}
