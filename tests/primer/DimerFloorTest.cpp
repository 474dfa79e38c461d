#include "common/VectorKernel.h"
#include "primer/DimerFloor.h"
#include "primer/ThermodynamicAlignment.h"
#include "support/LoopedPartner.h"
#include "support/SeededBases.h"
#include "support/UnifiedReaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Mode = ThermodynamicAlignment::Mode;

// The strand a primer meets at a false priming site: its partner with a few bases changed, put
// in or left out (mismatches, bulges and loops of every size), or a random one around a run that
// pairs with the primer's 3' end.
std::string FacingOfKind(std::mt19937& random, const std::string& primer, int kind)
{
    std::string facing = PairedStrandOf(primer);
    switch (kind) {
    case 0: return BasesFrom(random, int(primer.size()));
    case 1: {
        const int run = 6 + int(random() % 4);
        return facing.substr(0, std::size_t(run)) + BasesFrom(random, int(primer.size()) - run);
    }
    case 2:
        for (int changes = 1 + int(random() % 3); changes > 0; --changes)
            facing[random() % facing.size()] = "ACGT"[random() % 4];
        return facing;
    case 3: {
        const std::size_t place = 2 + random() % (facing.size() - 4);
        return facing.insert(place, BasesFrom(random, 1 + int(random() % 8)));
    }
    default: {
        const std::size_t place = 2 + random() % (facing.size() - 4);
        return facing.erase(place, 1 + random() % 6);
    }
    }
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& strands)
{
    return {strands.begin(), strands.end()};
}

double FloorOf(DimerFloor& floor, const std::string& first, const std::string& second, Mode mode)
{
    const std::string_view seconds[] = {second};
    double floors[1] = {0};
    floor.Of(first, seconds, mode, floors);
    return floors[0];
}

double TighterFloorOf(DimerFloor& floor, const std::string& first, const std::string& second, Mode mode)
{
    const std::string_view seconds[] = {second};
    double floors[1] = {0};
    floor.TighterOf(first, seconds, mode, floors);
    return floors[0];
}

// Checks the floor against the dimer in each mode; the count of modes in which one forms.
int ExpectedUnderTheDimer(ThermodynamicAlignment& alignment, DimerFloor& floor, const std::string& primer,
                          const std::string& facing)
{
    int formed = 0;
    for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
        const ThermodynamicAlignment::Result& dimer = alignment.Dimer(primer, facing, mode);
        if (!dimer.formed)
            continue;
        ++formed;
        EXPECT_LE(FloorOf(floor, primer, facing, mode), dimer.freeEnergy + 1e-4)
            << primer << " " << facing << " mode " << int(mode);
    }
    return formed;
}

// Each of the usual buffer, high salt and low salt, with its alignment and its floor.
template <class Check> void UnderEachReaction(const Check& check)
{
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.8, 37), UnifiedReaction(1000, 0, 0, 60), UnifiedReaction(10, 0, 0, 25)}) {
        ThermodynamicAlignment alignment(conditions);
        DimerFloor floor(conditions);
        check(alignment, floor);
    }
}

}  // namespace

// The floor never exceeds the dimer the alignment finds in any mode: a search that clears a site
// by it clears none the alignment would keep.
TEST(DimerFloor, NeverExceedsTheAlignedDimer)
{
    std::mt19937 random(56);
    int formed = 0;
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.2, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 0, 0, 60),
          UnifiedReaction(50, 10, 2, 55), UnifiedReaction(5000, 0, 0, 37)}) {
        ThermodynamicAlignment alignment(conditions);
        DimerFloor floor(conditions);
        for (int row = 0; row < 1500; ++row) {
            const std::string primer = BasesFrom(random, 8 + int(random() % 45), row % 7 == 0 ? "GGCCA" : "ACGT");
            const std::string facing = row % 6 == 5 ? primer : FacingOfKind(random, primer, row % 5);
            if (facing.size() > std::size_t(ThermodynamicAlignment::longestOligo))
                continue;
            formed += ExpectedUnderTheDimer(alignment, floor, primer, facing);
        }
    }
    EXPECT_GT(formed, 18000);
}

// The floor prices a longer loop by its length: against partners with loops of every length on
// either strand up to the longest, every split, dangling ends, primers of 8 to 60 bases, at the
// extremes of salt, magnesium, dNTP and temperature, it never exceeds the dimer in any mode. A
// few partners of each shape, as the floor comes near the dimer only for some bases in the loop.
TEST(DimerFloor, NeverExceedsTheDimerAcrossLoopsOfEveryLength)
{
    constexpr int longest = StructureParameterTable::longestLoop;
    std::mt19937 random(5605);
    int formed = 0;
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(10000, 0, 0, 0), UnifiedReaction(10000, 100, 0, 100), UnifiedReaction(0, 100, 0, 0),
          UnifiedReaction(0, 100, 99.9, 37), UnifiedReaction(1, 0, 0, 100), UnifiedReaction(50, 1.5, 0.8, 37),
          UnifiedReaction(1, 0.1, 0, 0)}) {
        ThermodynamicAlignment alignment(conditions);
        DimerFloor floor(conditions);
        for (int firstGap = 0; firstGap <= longest; ++firstGap)
            for (int secondGap = 0; secondGap <= longest; ++secondGap)
                for (const char* loopBases : {"ACGT", "G", "A", "GA", "T"}) {
                    const int shortest = std::max(8, firstGap + 4);
                    const int length = shortest + int(random() % std::size_t(61 - shortest));
                    const std::string primer = BasesFrom(random, length);
                    const std::string facing = LoopedPartner(random, primer, firstGap, secondGap, loopBases);
                    if (facing.size() <= std::size_t(ThermodynamicAlignment::longestOligo))
                        formed += ExpectedUnderTheDimer(alignment, floor, primer, facing);
                }
    }
    EXPECT_GT(formed, 50000);
}

// A helix's start costs at least the least end its pair makes with the first oligo's base before
// it, whatever the second oligo's base there: against partners that pair the primer's 3' part and
// end at its 3' end, so that no other term leaves room, with every pair of bases before the helix,
// the floor never exceeds the dimer in any mode.
TEST(DimerFloor, NeverExceedsTheDimerWhateverTheBasesBeforeItsStart)
{
    const std::string bases = "ACGT";
    std::mt19937 random(5611);
    int pairs = 0;
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (const char before : bases)
            for (const char under : bases)
                for (int row = 0; row < 12; ++row) {
                    const std::string helix = BasesFrom(random, 8 + int(random() % 12));
                    const std::string primer = BasesFrom(random, 1 + int(random() % 6)) + before + helix;
                    const std::string facing = PairedStrandOf(helix) + under + BasesFrom(random, int(random() % 6));
                    formed += ExpectedUnderTheDimer(alignment, floor, primer, facing);
                    ++pairs;
                }
    });
    EXPECT_GE(formed, 2 * pairs);
}

// A helix closed at the primer's 3' end costs the end its pair makes with the partner's base after
// it, whatever that base: against partners that pair the primer's 3' part, with every pair of the
// primer's last base and the partner's base after, the floor never exceeds the dimer in any mode.
TEST(DimerFloor, NeverExceedsTheDimerWhateverTheBaseAfterItsCloseAtThePrimersEnd)
{
    const std::string bases = "ACGT";
    std::mt19937 random(5615);
    int pairs = 0;
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (const char last : bases)
            for (const char after : bases)
                for (int row = 0; row < 12; ++row) {
                    const std::string helix = BasesFrom(random, 7 + int(random() % 12)) + last;
                    const std::string primer = BasesFrom(random, int(random() % 6)) + helix;
                    const std::string facing = BasesFrom(random, int(random() % 6)) + after + PairedStrandOf(helix);
                    formed += ExpectedUnderTheDimer(alignment, floor, primer, facing);
                    ++pairs;
                }
    });
    EXPECT_GE(formed, 2 * pairs);
}

// A helix that pairs the primer's 3' part with the partner's whole length, after a base of the
// primer that pairs nowhere on the partner: that base adds to the dimer its dangling end at the
// helix's start alone, which the floor prices as the alignment does, with the base or without. The
// floor's other terms move a little with the base, either way; on average over many helices the
// floor moves with the dimer. A start left unpriced for a base before, or for none, would move one
// of the two floors by about the helix's initiation.
TEST(DimerFloor, MovesWithTheDimerByTheBaseBeforeAHelix)
{
    const std::string bases = "ACGT";
    constexpr int rows = 40;
    std::mt19937 random(5613);
    std::array<double, 4> moved{};
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (std::size_t base = 0; base < bases.size(); ++base) {
            std::string others = bases;
            others.erase(base, 1);
            for (int row = 0; row < rows; ++row) {
                const std::string helix = BasesFrom(random, 8 + int(random() % 23), others.c_str());
                const std::string facing = PairedStrandOf(helix);
                for (const Mode mode : {Mode::any, Mode::endOfFirst}) {
                    const auto underTheDimer = [&](const std::string& primer) {
                        const ThermodynamicAlignment::Result& dimer = alignment.Dimer(primer, facing, mode);
                        formed += dimer.formed ? 1 : 0;
                        return dimer.freeEnergy - FloorOf(floor, primer, facing, mode);
                    };
                    moved[base] += underTheDimer(bases[base] + helix) - underTheDimer(helix);
                }
            }
        }
    });
    EXPECT_EQ(formed, 3 * 4 * rows * 2 * 2);
    for (std::size_t base = 0; base < bases.size(); ++base)
        EXPECT_NEAR(moved[base] / (3 * rows * 2), 0, 0.4) << "base before " << bases[base];
}

// An internal loop costs at least the terminal mismatch after the pair it leaves, by the first
// oligo's bases there, the second's taken at its least: against partners with a loop after every
// pair and first base of the loop on either strand, and no bases dangling, the floor never
// exceeds the dimer in any mode.
TEST(DimerFloor, NeverExceedsTheDimerWhateverTheBasesAfterAPairALoopLeaves)
{
    const std::string bases = "ACGT";
    std::mt19937 random(5612);
    int pairs = 0;
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (const char pair : bases)
            for (const char after : bases)
                for (const char under : bases)
                    for (int row = 0; row < 4; ++row) {
                        const std::string before = BasesFrom(random, 6 + int(random() % 6)) + pair;
                        const std::string past = BasesFrom(random, 6 + int(random() % 6));
                        const int firstGap = 1 + int(random() % 4);
                        const int secondGap = firstGap == 1 ? 2 + int(random() % 3) : 1 + int(random() % 4);
                        const std::string firstLoop = after + BasesFrom(random, firstGap - 1);
                        const std::string secondLoop = BasesFrom(random, secondGap - 1) + under;
                        const std::string primer = before + firstLoop + past;
                        const std::string facing = PairedStrandOf(past) + secondLoop + PairedStrandOf(before);
                        formed += ExpectedUnderTheDimer(alignment, floor, primer, facing);
                        ++pairs;
                    }
    });
    EXPECT_GE(formed, 2 * pairs);
}

// The floors are summed in a lane of sixteen bits: the strongest dimers there are, G and C
// against their partners of every length up to the longest, at the most stabilising
// conditions, never wrap it round to a floor above the dimer.
TEST(DimerFloor, TheStrongestDimersOfEveryLengthStayBounded)
{
    std::mt19937 random(60);
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(5000, 0, 0, 25), UnifiedReaction(1000, 10, 0, 25), UnifiedReaction(50, 1.5, 0.8, 37)}) {
        ThermodynamicAlignment alignment(conditions);
        DimerFloor floor(conditions);
        for (int length = 8; length <= ThermodynamicAlignment::longestOligo; ++length) {
            const std::string primer = BasesFrom(random, length, "GC");
            for (const std::string& facing : {PairedStrandOf(primer), primer})
                for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
                    const ThermodynamicAlignment::Result& dimer = alignment.Dimer(primer, facing, mode);
                    ASSERT_TRUE(dimer.formed) << primer;
                    EXPECT_LE(FloorOf(floor, primer, facing, mode), dimer.freeEnergy + 1e-4)
                        << primer << " " << facing << " mode " << int(mode);
                }
        }
    }
}

// Oligos made side by side get each the floor it gets alone, however many there are and in
// whatever lane: one lane's pairs never reach another's.
TEST(DimerFloor, SideBySideEachGetsItsOwnFloor)
{
    std::mt19937 random(7);
    DimerFloor floor(UnifiedReaction(50, 1.5, 0.8, 37));
    for (int row = 0; row < 200; ++row) {
        const std::string primer = BasesFrom(random, 18 + int(random() % 6));
        std::vector<std::string> seconds;
        for (int count = 1 + int(random() % 9); count > 0; --count)
            seconds.push_back(FacingOfKind(random, primer, int(random() % 3)));
        std::vector<double> floors(seconds.size());
        floor.Of(primer, ViewsOf(seconds), Mode::endOfFirst, floors);
        for (std::size_t k = 0; k < seconds.size(); ++k)
            EXPECT_EQ(floors[k], FloorOf(floor, primer, seconds[k], Mode::endOfFirst)) << primer << " " << seconds[k];
    }
}

// A floor is the one its oligos get alone, whatever was floored before it: first oligos of other
// lengths, modes and scalings leave nothing behind that reaches the next. Lengths 8 to 60 take
// quanta 1 to 8 at 37 and at 0 degrees, and past those kept at -60.
TEST(DimerFloor, NoFloorHangsOnTheOligosBefore)
{
    std::mt19937 random(808);
    const Mode modes[] = {Mode::any, Mode::endOfFirst, Mode::endOfSecond};
    for (const double celsius : {37.0, 0.0, -60.0}) {
        const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, celsius);
        DimerFloor shared(conditions);
        for (int row = 0; row < 300; ++row) {
            const std::string primer = BasesFrom(random, 8 + int(random() % 53), row % 4 == 0 ? "GGCC" : "ACGT");
            const Mode mode = modes[random() % 3];
            const std::string facing = FacingOfKind(random, primer, int(random() % 3));
            DimerFloor alone(conditions);
            EXPECT_EQ(FloorOf(shared, primer, facing, mode), FloorOf(alone, primer, facing, mode))
                << celsius << " " << primer << " " << facing << " mode " << int(mode);
        }
    }
}

// Every kernel gives each floor, first and tighter, the baseline's 8 lanes give, bit for bit: for first oligos of every
// length, each mode and the quanta of cold and warm conditions, and for seconds that fill a group's
// lanes, leave some empty or take several groups of either width. A kernel the processor does not
// run is asked for safely: the widest it runs takes its place.
TEST(DimerFloor, EveryKernelGivesTheBaselinesFloors)
{
    const Mode modes[] = {Mode::any, Mode::endOfFirst, Mode::endOfSecond};
    for (const VectorKernel::Width width : {VectorKernel::avx2, VectorKernel::avx512bw}) {
        std::mt19937 random(56);
        for (const double celsius : {37.0, -60.0}) {
            const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, celsius);
            DimerFloor baseline(conditions, VectorKernel::baseline);
            DimerFloor wide(conditions, width);
            for (int row = 0; row < 120; ++row) {
                const std::string primer = BasesFrom(random, 8 + int(random() % 53), row % 4 == 0 ? "GGCC" : "ACGT");
                const bool samePrimerLength = row % 2 == 0;
                const int secondLength = 8 + int(random() % 53);
                std::vector<std::string> seconds;
                for (int count = 1 + int(random() % 70); count > 0; --count)
                    seconds.push_back(samePrimerLength ? FacingOfKind(random, primer, int(random() % 3))
                                                       : BasesFrom(random, secondLength));
                const Mode mode = modes[row % 3];
                std::vector<double> baselineFloors(seconds.size());
                std::vector<double> wideFloors(seconds.size());
                baseline.Of(primer, ViewsOf(seconds), mode, baselineFloors);
                wide.Of(primer, ViewsOf(seconds), mode, wideFloors);
                EXPECT_EQ(wideFloors, baselineFloors)
                    << "width " << int(width) << " at " << celsius << " " << primer << " mode " << int(mode)
                    << " seconds " << seconds.size() << " of " << seconds.front().size();
                baseline.TighterOf(primer, ViewsOf(seconds), mode, baselineFloors);
                wide.TighterOf(primer, ViewsOf(seconds), mode, wideFloors);
                EXPECT_EQ(wideFloors, baselineFloors)
                    << "tighter, width " << int(width) << " at " << celsius << " " << primer << " mode "
                    << int(mode) << " seconds " << seconds.size() << " of " << seconds.front().size();
            }
        }
    }
}

// A template's stretch in lower case faces the primer as its upper-case letters do, alone or
// side by side with others in either case.
TEST(DimerFloor, ReadsTheSecondOligosInEitherCase)
{
    std::mt19937 random(31);
    DimerFloor floor(UnifiedReaction(50, 1.5, 0.8, 37));
    for (int row = 0; row < 40; ++row) {
        const std::string primer = BasesFrom(random, 20);
        std::vector<std::string> upper;
        for (int count = 1 + row % 8; count > 0; --count)
            upper.push_back(FacingOfKind(random, primer, 1 + int(random() % 2)));
        std::vector<std::string> mixed = upper;
        for (std::size_t k = 0; k < mixed.size(); k += 2)
            std::transform(mixed[k].begin(), mixed[k].end(), mixed[k].begin(),
                           [](char letter) { return char(std::tolower(static_cast<unsigned char>(letter))); });
        std::vector<double> upperFloors(upper.size());
        std::vector<double> mixedFloors(mixed.size());
        floor.Of(primer, ViewsOf(upper), Mode::endOfFirst, upperFloors);
        floor.Of(primer, ViewsOf(mixed), Mode::endOfFirst, mixedFloors);
        EXPECT_EQ(mixedFloors, upperFloors) << primer;
    }
}

// A floor far below the sites would clear none before the alignment's own bound: for random
// 20-mers against the strands of false priming sites at a search's conditions, it lies within
// 1.5 kcal/mol of that bound for nine in ten.
TEST(DimerFloor, LiesCloseToTheAlignmentsBoundAtSites)
{
    std::mt19937 random(20);
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    ThermodynamicAlignment alignment(conditions);
    DimerFloor floor(conditions);
    int close = 0;
    for (int row = 0; row < 1000; ++row) {
        const std::string primer = BasesFrom(random, 20);
        const std::string facing = FacingOfKind(random, primer, 1);
        close += FloorOf(floor, primer, facing, Mode::endOfFirst) >
                         alignment.DimerBound(primer, facing, Mode::endOfFirst) - 1.5
                     ? 1
                     : 0;
    }
    EXPECT_GE(close, 900);
}

// An oligo of no bases forms nothing, and one of a single base leaves no loop: each is floored
// within its own bases, the first clearing every strand.
TEST(DimerFloor, FloorsOligosOfNoBaseOrOne)
{
    const AnalysisConditions conditions = UnifiedReaction(50, 1.5, 0.8, 37);
    ThermodynamicAlignment alignment(conditions);
    DimerFloor floor(conditions);
    for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond})
        EXPECT_GE(FloorOf(floor, "", "GGGGCCCC", mode), 10.0) << int(mode);
    for (const std::string single : {"A", "C", "G", "T"})
        ExpectedUnderTheDimer(alignment, floor, single, "GGGGACGTCCCC");
}

// Without ions the alignment forms nothing, and the floor clears every strand.
TEST(DimerFloor, ClearsEverythingWithoutIons)
{
    DimerFloor withoutIons(UnifiedReaction(0, 0, 0, 37));
    EXPECT_GT(FloorOf(withoutIons, "GGGGGGCCCCCC", "GGGGGGCCCCCC", Mode::any), 1e6);
}

// A helix that pairs the partner's whole length starts at the partner's 3' end, where the partner
// has no base to dangle: the floor prices that start as the alignment does. Helices that start
// with C or G, whose pairs take the strongest dangling ends, would lie on average a half to one
// kcal/mol further under the dimer were that start taken with a dangling base of the partner.
TEST(DimerFloor, PricesTheStartAtThePartnersEndWithoutADanglingBase)
{
    std::mt19937 random(5614);
    double under = 0;
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (const char start : std::string("CG"))
            for (int length = 3; length <= 30; ++length) {
                const std::string primer = start + BasesFrom(random, length - 1);
                const std::string facing = PairedStrandOf(primer);
                const ThermodynamicAlignment::Result& dimer = alignment.Dimer(primer, facing, Mode::endOfFirst);
                if (!dimer.formed)
                    continue;
                ++formed;
                under += dimer.freeEnergy - FloorOf(floor, primer, facing, Mode::endOfFirst);
            }
    });
    ASSERT_GE(formed, 3 * 2 * 20);
    EXPECT_LT(under / formed, 0.4) << under / formed;
}

// The tighter floor lies between the first floor and the dimer in every mode: against partners with
// every kind of site (random, a paired 3' run, mismatches, bases put in or left out), loops of every
// length on either strand (single mismatches, bulges of one base and more, internal loops short and
// long, even and lopsided), and every base before a helix's start and after a loop's pair.
TEST(DimerFloor, TighterFloorLiesBetweenTheFirstFloorAndTheDimer)
{
    constexpr int longest = StructureParameterTable::longestLoop;
    const std::string bases = "ACGT";
    std::mt19937 random(5616);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int row = 0; row < 200; ++row) {
        const std::string primer = BasesFrom(random, 12 + int(random() % 20));
        pairs.emplace_back(primer, FacingOfKind(random, primer, row % 5));
    }
    for (const int firstGap : {0, 1, 2, 3, 5, 8, 13, longest})
        for (const int secondGap : {0, 1, 2, 3, 5, 8, 13, longest}) {
            const std::string primer = BasesFrom(random, std::max(12, firstGap + 8) + int(random() % 10));
            pairs.emplace_back(primer, LoopedPartner(random, primer, firstGap, secondGap));
        }
    for (const char before : bases)
        for (const char under : bases) {
            const std::string helix = BasesFrom(random, 10);
            pairs.emplace_back(BasesFrom(random, 3) + before + helix,
                               PairedStrandOf(helix) + under + BasesFrom(random, 3));
            const std::string past = BasesFrom(random, 8);
            pairs.emplace_back(helix + before + BasesFrom(random, 2) + past,
                               PairedStrandOf(past) + BasesFrom(random, 2) + under + PairedStrandOf(helix));
        }
    int formed = 0;
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (const auto& [primer, facing] : pairs) {
            if (facing.size() > std::size_t(ThermodynamicAlignment::longestOligo))
                continue;
            for (const Mode mode : {Mode::any, Mode::endOfFirst, Mode::endOfSecond}) {
                const double tighter = TighterFloorOf(floor, primer, facing, mode);
                EXPECT_GE(tighter, FloorOf(floor, primer, facing, mode)) << primer << " " << facing;
                const ThermodynamicAlignment::Result& dimer = alignment.Dimer(primer, facing, mode);
                if (!dimer.formed)
                    continue;
                ++formed;
                EXPECT_LE(tighter, dimer.freeEnergy + 1e-4) << primer << " " << facing << " mode " << int(mode);
            }
        }
    });
    EXPECT_GT(formed, 1500);
}

// A single mismatch costs the tighter floor what the base across it costs: against helices with one
// mismatch in the middle, whose dimers differ by the base put across it alone, the tighter floor
// moves with the dimer from base to base, where the first floor, taking the least base, moves not at
// all; the gap to the dimer is the same, on average, whichever base it is.
TEST(DimerFloor, TighterFloorMovesWithTheBaseAcrossASingleMismatch)
{
    constexpr int rows = 40;
    std::mt19937 random(5617);
    std::array<double, 3> under{};
    UnderEachReaction([&](ThermodynamicAlignment& alignment, DimerFloor& floor) {
        for (int row = 0; row < rows; ++row) {
            const std::string primer = BasesFrom(random, 21);
            const std::string partner = PairedStrandOf(primer);
            std::string others = "ACGT";
            others.erase(others.find(partner[10]), 1);
            for (std::size_t k = 0; k < others.size(); ++k) {
                std::string facing = partner;
                facing[10] = others[k];
                under[k] += alignment.Dimer(primer, facing, Mode::endOfFirst).freeEnergy -
                            TighterFloorOf(floor, primer, facing, Mode::endOfFirst);
            }
        }
    });
    const auto [least, most] = std::minmax_element(under.begin(), under.end());
    EXPECT_LT((*most - *least) / (3 * rows), 0.1) << *least / (3 * rows) << " " << *most / (3 * rows);
}
