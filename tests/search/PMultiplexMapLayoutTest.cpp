#include "search/PMultiplexMapLayout.h"

#include <gtest/gtest.h>

namespace {

using Map = PMultiplexMapLayout;

TEST(MultiplexMapLayout, TheMapShowsWhatFitsAndScrollsInFives)
{
    // 510 units of 6-unit characters: 85, less the 6 label columns.
    EXPECT_EQ(Map::VisibleBases(510, 6, 1000), 79);
    EXPECT_EQ(Map::ScrollMaximum(1000, 79), 185);
    EXPECT_EQ(Map::FirstShown(0, 1000, 79), 0);
    EXPECT_EQ(Map::FirstShown(10, 1000, 79), 50);
    // The last position stops at the sequence's end: 925 + 79 > 1000.
    EXPECT_EQ(Map::FirstShown(185, 1000, 79), 921);
}

TEST(MultiplexMapLayout, ASequenceTheMapShowsWholeStillScrollsZeroToOne)
{
    EXPECT_EQ(Map::VisibleBases(510, 6, 50), 50);
    EXPECT_EQ(Map::ScrollMaximum(50, 50), 1);
    EXPECT_EQ(Map::FirstShown(0, 50, 50), 0);
    EXPECT_EQ(Map::FirstShown(1, 50, 50), 0);
}

TEST(MultiplexMapLayout, OverviewTicksStandInProportion)
{
    EXPECT_EQ(Map::LaneX(0, 430, 1000), 0);
    EXPECT_EQ(Map::LaneX(500, 430, 1000), 215);
    EXPECT_EQ(Map::LaneX(999, 430, 1000), 429);
}

} // namespace
