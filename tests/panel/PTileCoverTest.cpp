#include "panel/PTileCover.h"
#include "panel/PTilePrimerScan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Amplicon = PTileCover::Amplicon;

PTilePrimerScan::Primer Primer(int32_t start, int32_t end, bool forward, float cost)
{
    PTilePrimerScan::Primer primer;
    primer.start = start;
    primer.end = end;
    primer.forward = forward;
    primer.cost = cost;
    return primer;
}

PTileCover::Banned NoneBanned(const std::vector<PTilePrimerScan::Primer>& forward,
                              const std::vector<PTilePrimerScan::Primer>& reverse)
{
    return {std::vector<bool>(forward.size(), false), std::vector<bool>(reverse.size(), false)};
}

// Amplicons of 40 to 60 bases, inserts sharing at least 5. A is 0-60 (insert 5-55). After it, over
// 0-100: B 45-100 (insert 50-95) and B2 45-98 (insert 50-93) each share 55 - 50 = 5 bases with A,
// A ends at 60, before the middle of their inserts (72.5, 71.5), and A's insert's middle, 30, lies
// before their start, 45. Path A, B leaves 5 + 5 bases of 0-100 bare, A, B2 5 + 7, A alone 5 + 45,
// B alone 50 + 5: A, B is laid though B's primer costs 5 and B2's nothing.
TEST(PTileCover, CoversMostBasesFirst)
{
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(45, 50, true, 0)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(93, 98, false, 0),
                                                       Primer(95, 100, false, 5)};
    const PTileCover cover(forward, reverse, 40, 60, 5);
    EXPECT_EQ(cover.Lay({0, 100, 0}, NoneBanned(forward, reverse)), (std::vector<Amplicon>{{0, 0}, {1, 2}}));
    // Without B's reverse primer, B2 is the best that follows A.
    PTileCover::Banned banned = NoneBanned(forward, reverse);
    banned.reverse[2] = true;
    EXPECT_EQ(cover.Lay({0, 100, 0}, banned), (std::vector<Amplicon>{{0, 0}, {1, 1}}));
}

// Over 10-54, A (insert 5-55) covers every base alone; A and B do too, with one amplicon more.
TEST(PTileCover, ThenFewestAmplicons)
{
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(45, 50, true, 0)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(95, 100, false, 0)};
    const PTileCover cover(forward, reverse, 40, 60, 5);
    EXPECT_EQ(cover.Lay({10, 54, 0}, NoneBanned(forward, reverse)), (std::vector<Amplicon>{{0, 0}}));
}

// B (45-100, insert 50-95, forward primer of cost 3) and B' (44-100, insert 49-95, of cost 0) both
// follow A and reach as far: the cheaper is laid.
TEST(PTileCover, ThenTheCheapestPrimers)
{
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(44, 49, true, 0),
                                                       Primer(45, 50, true, 3)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(95, 100, false, 0)};
    const PTileCover cover(forward, reverse, 40, 60, 5);
    EXPECT_EQ(cover.Lay({0, 100, 0}, NoneBanned(forward, reverse)), (std::vector<Amplicon>{{0, 0}, {1, 1}}));
    // Started at 45, the floor leaves A (from 0) and B' (from 44) out: B alone.
    EXPECT_EQ(cover.Lay({0, 100, 45}, NoneBanned(forward, reverse)), (std::vector<Amplicon>{{2, 1}}));
}

// Over 0-200, nothing follows A (0-60); G (120-175, insert 125-170) starts after it ends: the path
// crosses the gap, leaving 5 + 70 + 30 bases bare rather than 5 + 145 with A alone.
TEST(PTileCover, CrossesAGapWhereNothingFollows)
{
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(120, 125, true, 0)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(170, 175, false, 0)};
    const PTileCover cover(forward, reverse, 40, 60, 5);
    EXPECT_EQ(cover.Lay({0, 200, 0}, NoneBanned(forward, reverse)), (std::vector<Amplicon>{{0, 0}, {1, 1}}));
    // No primers, no cover.
    const std::vector<PTilePrimerScan::Primer> none;
    const PTileCover empty(none, none, 40, 60, 5);
    EXPECT_TRUE(empty.Lay({0, 200, 0}, NoneBanned(none, none)).empty());
}

// Each link's limits, on it and one past it. A is 0-60 (insert 5-55, middle 30).
TEST(PTileCover, FollowsOnItsLimitsAndNotOnePast)
{
    const struct {
        const char* what;
        PTilePrimerScan::Primer left;
        PTilePrimerScan::Primer right;
        int32_t overlap;
        bool follows;
    } cases[] = {
        // Inserts 5-55 and 50-95 share 5 bases.
        {"sharing the overlap", Primer(45, 50, true, 0), Primer(95, 100, false, 0), 5, true},
        {"sharing one base short", Primer(45, 50, true, 0), Primer(95, 100, false, 0), 6, false},
        // Insert 51-69: its middle, 60, is where A ends.
        {"A ending at the middle", Primer(46, 51, true, 0), Primer(69, 74, false, 0), 0, true},
        {"A ending past the middle", Primer(46, 51, true, 0), Primer(68, 73, false, 0), 0, false},
        // Starting at 30, the middle of A's insert.
        {"starting at A's middle", Primer(30, 35, true, 0), Primer(85, 90, false, 0), 0, true},
        {"starting before A's middle", Primer(29, 34, true, 0), Primer(85, 90, false, 0), 0, false},
    };
    for (const auto& each : cases) {
        const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), each.left};
        const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), each.right};
        const PTileCover cover(forward, reverse, 10, 100, each.overlap);
        EXPECT_EQ(cover.Follows({0, 0}, {1, 1}), each.follows) << each.what;
    }
}

// Across a gap a base lies bare; one pool's amplicons, which never overlap, may meet.
TEST(PTileCover, ApartLeavesABaseBareButForOnePool)
{
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(60, 65, true, 0),
                                                       Primer(61, 66, true, 0)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(110, 115, false, 0)};
    const PTileCover pools(forward, reverse, 40, 60, 5);
    EXPECT_FALSE(pools.Apart({0, 0}, {1, 1}));
    EXPECT_TRUE(pools.Apart({0, 0}, {2, 1}));
    const PTileCover onePool(forward, reverse, 40, 60, 5, true);
    EXPECT_TRUE(onePool.Apart({0, 0}, {1, 1}));
    EXPECT_FALSE(onePool.Follows({0, 0}, {1, 1}));
}

// The options of an amplicon: the one laid first, then those keeping its links, cheapest first,
// those sharing no primer with the ones before them ahead of those that do.
TEST(PTileCover, OffersAlternativesThatKeepTheLinks)
{
    // A alone over 10-54: an option must reach from 10 to 54 as A's insert does.
    const std::vector<PTilePrimerScan::Primer> forward{Primer(0, 5, true, 0), Primer(2, 7, true, 1),
                                                       Primer(12, 17, true, 0)};
    const std::vector<PTilePrimerScan::Primer> reverse{Primer(55, 60, false, 0), Primer(56, 61, false, 2),
                                                       Primer(58, 63, false, 1), Primer(50, 55, false, 0)};
    const PTileCover cover(forward, reverse, 40, 60, 5);
    const std::vector<Amplicon> laid{{0, 0}};
    // Of 40-60 bases: 2-60 (cost 1) and 2-61 (cost 3) start their inserts at 7 <= 10 and end them
    // at 55 and 56 >= 54; 0-61 and 0-63 and 2-63 are too long, 0-55 and 2-55 end their inserts at
    // 50, 12-55 to 12-63 start theirs at 17. 2-60 shares A's reverse primer, so 2-61 comes first.
    EXPECT_EQ(cover.Alternatives(laid, 0, {10, 54, 0}, 8), (std::vector<Amplicon>{{0, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(cover.Alternatives(laid, 0, {10, 54, 0}, 2), (std::vector<Amplicon>{{0, 0}, {1, 1}}));
}

}  // namespace
