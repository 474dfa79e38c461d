// The user's numbering of bases, which has no base 0, and its inverse.
#include "common/PSeqNumbering.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    long firstBase;
    long position;
    long number;
};

TEST(SeqNumbering, NumbersSkipZeroBothWays)
{
    const NumberCase cases[] = {
        // Positive first-base numbers count on from it.
        {1, 0, 1}, {1, 9, 10}, {1, 19, 20}, {5, 0, 5}, {100, 0, 100}, {100, 5, 105},
        // Negative ones jump from -1 to 1.
        {-1, 0, -1}, {-1, 1, 1}, {-1, 2, 2}, {-1, 5, 5},
        {-3, 0, -3}, {-3, 2, -1}, {-3, 3, 1}, {-3, 10, 8},
        {-5, 4, -1}, {-5, 5, 1},
        {-10, 0, -10}, {-10, 9, -1}, {-10, 10, 1},
        {-15, 9, -6}, {-15, 13, -2}, {-15, 14, -1}, {-15, 15, 1}, {-15, 19, 5},
        {-100, 140, 41}, {-1000, 999, -1}, {-1000, 1000, 1},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(PSeqNumbering::NumberOf(c.firstBase, c.position), c.number) << c.position << " from " << c.firstBase;
        EXPECT_EQ(PSeqNumbering::PositionOf(c.firstBase, c.number), c.position) << c.number << " from " << c.firstBase;
    }
}

TEST(SeqNumbering, LastNumberOfNegativeStartSkipsZero)
{
    EXPECT_EQ(PSeqNumbering::LastNumber(1, 150), 150);
    EXPECT_EQ(PSeqNumbering::LastNumber(-3, 5), 2);
    EXPECT_EQ(PSeqNumbering::LastNumber(-10, 5), -6);
}

} // namespace
