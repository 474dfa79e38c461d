// The Find of the design window: base numbers in the user's numbering become template indexes.
#include "search/PSequenceFind.h"

#include <gtest/gtest.h>

namespace {

TEST(SequenceFind, StartBoundsRunFromTheFirstToTheLastBaseNumber)
{
    struct Case {
        long first, length, lowest, highest;
    } const cases[] = {{1, 10, 1, 10}, {-5, 10, -5, 5}, {-100, 10, -100, -91}, {-1, 1, -1, -1}};
    for (const Case& c : cases) {
        const PSequenceFind::Bounds bounds = PSequenceFind::StartBounds(c.first, c.length);
        EXPECT_EQ(bounds.lowest, c.lowest) << c.first;
        EXPECT_EQ(bounds.highest, c.highest) << c.first;
    }
}

TEST(SequenceFind, TypedBaseNumbersBecomeIndexesInsideTheTemplate)
{
    struct Case {
        long first, typed;
        int32_t index;
    } const cases[] = {{1, 1, 0}, {1, 10, 9}, {-5, -5, 0}, {-5, -1, 4}, {-5, 1, 5}, {-5, 5, 9},
                       // Beyond the template the start is kept at its ends.
                       {1, 500, 9}, {1, -7, 0}, {-5, -40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PSequenceFind::StartIndex(c.first, c.typed, 10), c.index) << c.typed << " from " << c.first;
    EXPECT_EQ(PSequenceFind::StartIndex(-5, 0, 10), std::nullopt);
}

TEST(SequenceFind, SearchesFromTheStartInExactCase)
{
    EXPECT_EQ(PSequenceFind::Search("AAGATTCGATT", "GATT", 0), 2);
    EXPECT_EQ(PSequenceFind::Search("AAGATTCGATT", "GATT", 3), 7);
    EXPECT_EQ(PSequenceFind::Search("AAGATTCGATT", "GATT", 8), std::nullopt);
    EXPECT_EQ(PSequenceFind::Search("AAGATTCGATT", "gatt", 0), std::nullopt);
    EXPECT_EQ(PSequenceFind::Search("AAGATTCGATT", "", 0), std::nullopt);
}

} // namespace
