#include "primer/DimerLoopFloor.h"
#include "primer/ThermodynamicAlignment.h"
#include "support/SeededBases.h"
#include "support/UnifiedReaction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Mode = ThermodynamicAlignment::Mode;

// The partner of a primer with one change the floor prices apart: a stretch of it replaced by
// other bases, an internal loop of every length and split (a single mismatch where both are one);
// bases put in or left out, bulges of every length; or cut and shifted, so that its ends dangle.
std::string DesignedFacing(std::mt19937& random, const std::string& primer, int kind)
{
    std::string facing = PairedStrandOf(primer);
    const std::size_t place = 2 + random() % (facing.size() - 4);
    switch (kind) {
    case 0: {
        const std::size_t cut = 1 + random() % std::min<std::size_t>(15, facing.size() - place);
        std::string loop = BasesFrom(random, 1 + int(random() % 16));
        for (std::size_t k = 0; k < loop.size() && k < cut; ++k)
            if (loop[k] == facing[place + k])
                loop[k] = loop[k] == 'A' ? 'C' : 'A';
        return facing.replace(place, cut, loop);
    }
    case 1: return facing.insert(place, BasesFrom(random, 1 + int(random() % 30)));
    case 2: return facing.erase(place, 1 + random() % std::min<std::size_t>(30, facing.size() - place - 1));
    case 3: return BasesFrom(random, 1 + int(random() % 4)) + facing.substr(random() % 4);
    default:
        for (int changes = 1 + int(random() % 4); changes > 0; --changes)
            facing[random() % facing.size()] = "ACGT"[random() % 4];
        return facing.substr(0, facing.size() - random() % 3) + BasesFrom(random, int(random() % 3));
    }
}

}  // namespace

// The floor never exceeds the dimer the alignment finds, in any mode, at any salt: a search that
// clears a site by it clears none the alignment would keep.
TEST(DimerLoopFloor, NeverExceedsTheAlignedDimer)
{
    std::mt19937 random(5602);
    int formed = 0;
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.8, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 0, 0, 60),
          UnifiedReaction(50, 10, 2, 55), UnifiedReaction(5000, 0, 0, 37), UnifiedReaction(1, 0, 0, 37)}) {
        ThermodynamicAlignment alignment(conditions);
        DimerLoopFloor floor(conditions);
        for (int row = 0; row < 1500; ++row) {
            const std::string primer = BasesFrom(random, 8 + int(random() % 45), row % 7 == 0 ? "GGCCA" : "ACGT");
            const std::string facing = row % 6 == 5 ? primer : DesignedFacing(random, primer, row % 5);
            if (facing.size() > std::size_t(ThermodynamicAlignment::longestOligo))
                continue;
            for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
                const double aligned = alignment.Dimer(primer, facing, mode).freeEnergy;
                if (!alignment.Dimer(primer, facing, mode).formed)
                    continue;
                ++formed;
                EXPECT_LE(floor.Of(primer, facing, mode), aligned + 1e-4)
                    << primer << " " << facing << " mode " << int(mode);
            }
        }
    }
    EXPECT_GT(formed, 24000);
}

// Its point is to clear what the alignment's own bound cannot: at a search's conditions, for
// primers against partners with a loop in them, it is never below that bound by more than the
// rounding, and above it by half a kcal/mol or more for one in three.
TEST(DimerLoopFloor, LiesAboveTheAlignmentsBound)
{
    std::mt19937 random(21);
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    ThermodynamicAlignment alignment(conditions);
    DimerLoopFloor floor(conditions);
    int higher = 0;
    for (int row = 0; row < 1000; ++row) {
        const std::string primer = BasesFrom(random, 20);
        const std::string facing = DesignedFacing(random, primer, 0);
        const double bound = alignment.DimerBound(primer, facing, Mode::endOfFirst);
        const double tighter = floor.Of(primer, facing, Mode::endOfFirst);
        EXPECT_GE(tighter, bound - 1e-3) << primer << " " << facing;
        higher += tighter >= bound + 0.5 ? 1 : 0;
    }
    EXPECT_GE(higher, 333);
}

// Without ions the alignment forms nothing, and the floor clears every strand.
TEST(DimerLoopFloor, ClearsEverythingWithoutIons)
{
    DimerLoopFloor withoutIons(UnifiedReaction(0, 0, 0, 37));
    EXPECT_GT(withoutIons.Of("GGGGGGCCCCCC", "GGGGGGCCCCCC", Mode::any), 1e6);
}

// One floor asked about many oligos gives each what a fresh floor gives: nothing of a longer
// partner before is left at the ends of a shorter one, down to a single base.
TEST(DimerLoopFloor, NoFloorHangsOnThePartnersBefore)
{
    std::mt19937 random(1219);
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    DimerLoopFloor shared(conditions);
    for (int row = 0; row < 600; ++row) {
        const std::string primer = BasesFrom(random, 8 + int(random() % 30));
        const std::string facing = row % 2 == 0 ? PairedStrandOf(primer) : BasesFrom(random, 1 + int(random() % 3));
        for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
            DimerLoopFloor fresh(conditions);
            EXPECT_EQ(shared.Of(primer, facing, mode), fresh.Of(primer, facing, mode))
                << primer << " " << facing << " mode " << int(mode);
        }
    }
}
