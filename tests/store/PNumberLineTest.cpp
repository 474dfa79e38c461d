#include "store/PNumberLine.h"

#include <gtest/gtest.h>

TEST(PNumberLine, LabelsEveryTenthBase)
{
    const std::string line = PNumberLine::Build(1, 1, 25, false);
    ASSERT_EQ(line.size(), 25u);
    EXPECT_EQ(line.substr(10, 2), "10");
    EXPECT_EQ(line.substr(20, 2), "20");
    EXPECT_EQ(line.substr(0, 10), std::string(10, ' '));
}

TEST(PNumberLine, HasNoBaseZero)
{
    const std::string line = PNumberLine::Build(-15, -15, 30, false);
    EXPECT_EQ(line.substr(6, 3), "-10");
    EXPECT_EQ(line.substr(16, 1), "1");
    EXPECT_EQ(line.substr(26, 2), "11");
}

TEST(PNumberLine, MarginDropsACutLastLabel)
{
    const std::string withRoom = PNumberLine::Build(1, 1, 12, true);
    EXPECT_EQ(withRoom.size(), 17u);
    EXPECT_EQ(withRoom.substr(10, 2), "10");
    const std::string cut = PNumberLine::Build(1, 1, 18, true);
    EXPECT_EQ(cut.size(), 20u);
    EXPECT_EQ(cut.substr(10, 2), "10");
}

TEST(PNumberLine, ALastLabelThatDoesNotFitWholeIsLeftOut)
{
    // Bases 101 to 112: "110" would take columns 10 to 12 of 12.
    EXPECT_EQ(PNumberLine::Build(101, 1, 12, false), std::string(12, ' '));
    // Bases 101 to 113: it just fits.
    EXPECT_EQ(PNumberLine::Build(101, 1, 13, false), std::string(10, ' ') + "110");
    // Bases 311 to 321: nor is a lone "3" of 320.
    EXPECT_EQ(PNumberLine::Build(311, 1, 11, false), std::string(11, ' '));
}

TEST(PNumberLine, StretchFillsANegativeStartWithBlanks)
{
    const std::string source = "ACGTACGTACGT";
    EXPECT_EQ(PNumberLine::Stretch(source, -3, 10), "   ACGTACG");
    EXPECT_EQ(PNumberLine::Stretch(source, 8, 10), "ACGT");
    EXPECT_EQ(PNumberLine::Stretch(source, 2, 3), "GTA");
    EXPECT_EQ(PNumberLine::Stretch(source, 40, 3), "");
}
