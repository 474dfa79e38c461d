/*
 * Checks the hybridization half-time computed from length and concentration, and the text that
 * DurationText makes of a number of seconds. The parameterised cases chain both calls; the plain
 * tests pin the seconds and the rounding on their own.
 */
#include "primer/PHybridizationTime.h"

#include <gtest/gtest.h>

namespace {

struct HalfTimeCase {
    int length;
    float concentration;
    const char* halfTime;
    const char* total;
};

class HybridizationTimeTest : public testing::TestWithParam<HalfTimeCase> {};

TEST_P(HybridizationTimeTest, WorkedValues)
{
    const double halfTime = PHybridizationTime::CalcHalfTime(GetParam().length, GetParam().concentration);
    EXPECT_EQ(PHybridizationTime::DurationText(halfTime), GetParam().halfTime);
    // The total comes from the unrounded half-time: 442.84 sec shows as 7 min 23 sec, yet five
    // times it is 2214.2 sec, 36 min 54 sec and not 55.
    EXPECT_EQ(PHybridizationTime::DurationText(PHybridizationTime::halfLivesOfTotal * halfTime), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Examples, HybridizationTimeTest,
                         testing::Values(HalfTimeCase{20, 100.0f, " 1 hr 14 min", " 6 hr 9 min"},
                                         HalfTimeCase{20, 1000.0f, " 7 min 23 sec", " 36 min 54 sec"},
                                         HalfTimeCase{70, 1000.0f, " 3 min 57 sec", " 19 min 44 sec"},
                                         HalfTimeCase{10, 1.0f, " 173 hr 58 min", " 869 hr 49 min"},
                                         HalfTimeCase{25, 50.0f, " 2 hr 12 min", " 11 hr"}));

TEST(HybridizationTime, HalfTimeInSeconds)
{
    EXPECT_NEAR(PHybridizationTime::CalcHalfTime(20, 100.0f), 4428.4, 0.05);
}

TEST(HybridizationTime, DurationTextsAtTheUnitBoundaries)
{
    // Below an hour the text rounds to whole seconds, from an hour on to whole minutes: 3629 sec
    // is 60.48 min and stays at 1 hr, 3631 sec is 60.52 min and becomes 1 hr 1 min. Zero minutes
    // are left out.
    EXPECT_EQ(PHybridizationTime::DurationText(59.4), " 59 sec");
    EXPECT_EQ(PHybridizationTime::DurationText(3599.4), " 59 min 59 sec");
    EXPECT_EQ(PHybridizationTime::DurationText(3600.0), " 1 hr");
    EXPECT_EQ(PHybridizationTime::DurationText(3629.0), " 1 hr");
    EXPECT_EQ(PHybridizationTime::DurationText(3631.0), " 1 hr 1 min");
}

}  // namespace
