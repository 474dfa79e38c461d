#include "common/PNumberText.h"

#include <gtest/gtest.h>

namespace {

struct DoubleCase {
    const char* pattern;
    double value;
    const char* expected;
};

// Worked by hand from printf's rules: rounding to nearest, ties (exact in binary) to even.
constexpr DoubleCase kDoubleCases[] = {
    {"%.1f", 61.04, "61.0"},
    {"%.1f", 59.96, "60.0"},
    {"%.1f", 62.25, "62.2"},    // 62.25 is exact in binary: the tie goes to the even digit
    {"%.1f", 62.75, "62.8"},
    {"%.0f", 2.5, "2"},
    {"%.1f", -3.14, "-3.1"},
    {"%.1f ", 72.0, "72.0 "},
    {"  %.1f", 55.55, "  55.5"}, // 55.55 is stored a little below
    {" %.0f.", 3.0, " 3."},
    {"%3.1f", 5.0, "5.0"},
    {"%-7.2f", 12.0, "12.00  "},
    {"%g", 16.0, "16"},
    // Wider than any fixed buffer the windows used: 2^100 written in full.
    {"%.1f", 1267650600228229401496703205376.0, "1267650600228229401496703205376.0"},
};

TEST(NumberTextTest, WritesADoubleByItsPattern)
{
    for (const DoubleCase& c : kDoubleCases)
        EXPECT_EQ(PNumberText::Of(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(NumberTextTest, WritesAnIntByItsPattern)
{
    EXPECT_EQ(PNumberText::OfInt("%-5i", -12), "-12  ");
    EXPECT_EQ(PNumberText::OfInt(" %i", 140), " 140");
    EXPECT_EQ(PNumberText::OfInt("%2d", 7), " 7");
    EXPECT_EQ(PNumberText::OfInt("%d", 0), "0");
}

} // namespace
