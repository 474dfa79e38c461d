#include "platform/collect/RWCRegexp.h"
#include "platform/collect/RWCString.h"

#include <gtest/gtest.h>

namespace {

struct RegexpCase {
    const char* pattern;
    const char* text;
    std::size_t start;
    std::size_t position;
    std::size_t length;
};

TEST(RWCRegexp, FindsTheLeftmostLongestMatch)
{
    const RegexpCase cases[] = {
        {"GAATTC", "CCGAATTCGG", 0, 2, 6},
        {"G[AG]ATTC", "CCGGATTC", 0, 2, 6},
        {"AA", "AAAA", 1, 1, 2},
        {"AA", "AAAA", 3, RW_NPOS, 0},
        {"[ACGT]*", "xxACGTx", 0, 0, 0},
        {"[ACGT]+", "xxACGTx", 0, 2, 4},
        {"A.C", "ABCAxC", 1, 3, 3},
        {"[^A]", "AAB", 0, 2, 1},
        {"^AC", "ACAC", 0, 0, 2},
        {"^AC", "ACAC", 1, RW_NPOS, 0},
        {"AC$", "ACAC", 0, 2, 2},
        {"[-]?[0-9]*", "-120", 0, 0, 4},
        {"[0-9]*[.]?[0-9]*", "12.5", 0, 0, 4},
        {"a\\*", "aa*", 0, 1, 2},
        {"*a", "b*a", 0, 1, 2},
        {"", "abc", 1, 1, 0},
        {"A*B", "AAAC AAB", 0, 5, 3},
    };
    for (const auto& c : cases) {
        const RWCRegexp pattern(c.pattern);
        ASSERT_EQ(pattern.status(), RWCRegexp::OK) << c.pattern;
        std::size_t length = 0;
        EXPECT_EQ(pattern.index(c.text, &length, c.start), c.position)
            << c.pattern << " in " << c.text;
        if (c.position != RW_NPOS) {
            EXPECT_EQ(length, c.length) << c.pattern << " in " << c.text;
        }
    }
}

TEST(RWCRegexp, CaretInsideThePatternIsAnOrdinaryCharacter)
{
    // The form of an enzyme site: IUPAC letters, at most one cut mark, IUPAC letters.
    const RWCRegexp site("[ACGTBDHIKMNRSVYW]*^?[ACGTBDHIKMNRSVYW]*");
    std::size_t length = 0;
    EXPECT_EQ(RWCString("G^AATTC").index(site, &length), 0u);
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(RWCString("GA^AT^TC").index(site, &length), 0u);
    EXPECT_EQ(length, 5u);
}

TEST(RWCRegexp, IupacClassesMatchOnlyTheirBases)
{
    const RWCString text("TTNGATCN");
    EXPECT_EQ(text.index(RWCRegexp("GAT[ACGTN]")), 3u);
    EXPECT_EQ(text.index(RWCRegexp("A")), 4u);
    EXPECT_EQ(RWCString("NNNN").index(RWCRegexp("A")), RW_NPOS);
}

TEST(RWCRegexp, IllegalPatternsMatchNothing)
{
    for (const char* bad : {"[ACG", "AC\\", "[]"}) {
        const RWCRegexp pattern(bad);
        EXPECT_EQ(pattern.status(), RWCRegexp::ILLEGAL) << bad;
        EXPECT_EQ(RWCString("ACG[]").index(pattern), RW_NPOS) << bad;
    }
}

TEST(RWCRegexp, SubStringOfTheMatch)
{
    EXPECT_EQ(RWCString("xxGAATTCxx")(RWCRegexp("G[A]+T*C")), "GAATTC");
    EXPECT_EQ(RWCString("xx")(RWCRegexp("A")), "");
}

} // namespace
