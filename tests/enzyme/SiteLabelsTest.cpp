#include "enzyme/ArrangeSiteLabels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Placed {
    std::string name;
    unsigned long position;
    long level;

    bool operator==(const Placed&) const = default;
};

std::vector<Placed> Arrange(const std::vector<PEnzymeSites>& hits, std::int32_t lineWidth = 0)
{
    std::vector<Placed> placed;
    for (const PEnzymeSites2& label : ArrangeSiteLabels(hits, lineWidth))
        placed.push_back({label.GetName(), label.GetPosition(), label.GetLevel()});
    return placed;
}

long LevelAt(const std::vector<PEnzymeSites>& hits, unsigned long position, std::int32_t lineWidth)
{
    for (const Placed& label : Arrange(hits, lineWidth))
        if (label.position == position)
            return label.level;
    return -1;
}

} // namespace

TEST(EnzymeSitesOrder, LargerPositionsComeFirst)
{
    const PEnzymeSites2 at10("a", 10);
    const PEnzymeSites2 at20("b", 20);
    EXPECT_EQ(at10.compareTo(at10), 0);
    EXPECT_EQ(at20.compareTo(at10), -1);
    EXPECT_EQ(at10.compareTo(at20), 1);
}

TEST(SiteLabels, NoHitsGiveNoLabels)
{
    EXPECT_TRUE(ArrangeSiteLabels({}, 0).empty());
    EXPECT_TRUE(ArrangeSiteLabels({}, 100).empty());
}

TEST(SiteLabels, ASingleLabelLiesNextToTheSequence)
{
    EXPECT_EQ(Arrange({{"EcoRI", "G^AATTC", {3}}}), (std::vector<Placed>{{"EcoRI", 3, 1}}));
}

// Names of 5, 5 and 7 letters at 10, 12 and 30: the one at 10 covers 12; two names at 40
// stack in the order of the hits.
TEST(SiteLabels, ALabelRisesAboveTheLabelsItsNameCovers)
{
    const std::vector<PEnzymeSites> hits{{"Ten01", "", {10}}, {"Twe12", "", {12}}, {"Thirty7", "", {30}},
                                         {"Four", "", {40}},  {"SixSix", "", {40}}};
    const std::vector<Placed> expected{
        {"Four", 40, 1}, {"SixSix", 40, 2}, {"Thirty7", 30, 1}, {"Twe12", 12, 1}, {"Ten01", 10, 2}};
    EXPECT_EQ(Arrange(hits), expected);
}

TEST(SiteLabels, OneCellOfGapSeparatesNeighbours)
{
    struct Case {
        unsigned nameLength;
        unsigned distance;
        long leftLevel;
    };
    const Case cases[] = {{19, 20, 1}, {20, 20, 2}, {5, 5, 2}, {4, 5, 1}, {25, 20, 2}, {25, 26, 1}};
    for (const Case& c : cases) {
        const std::string name(c.nameLength, 'N');
        const auto right = static_cast<std::int32_t>(100 + c.distance);
        const std::vector<PEnzymeSites> hits{{name, "", {100, right}}};
        EXPECT_EQ(LevelAt(hits, 100, 0), c.leftLevel) << c.nameLength << " letters " << c.distance << " apart";
    }
}

// The labels' levels do not depend on how long the sequence is: long names at its very end
// are placed like any others.
TEST(SiteLabels, LongNamesAtTheEndOfTheSequenceArePlacedLikeAnyOther)
{
    const std::string longest(25, 'L');
    const std::vector<PEnzymeSites> hits{{longest, "", {0, 5, 29, 30}}, {"x", "", {30}}};
    const std::vector<Placed> expected{
        {longest, 30, 1}, {"x", 30, 2}, {longest, 29, 3}, {longest, 5, 4}, {longest, 0, 5}};
    EXPECT_EQ(Arrange(hits), expected);
}

TEST(SiteLabels, OnAPrintedMapANameDoesNotCompeteWithTheNextLine)
{
    const std::vector<PEnzymeSites> hits{{"TenLetters", "", {95}}, {"A", "", {100}}};
    EXPECT_EQ(LevelAt(hits, 95, 100), 1);
    EXPECT_EQ(LevelAt(hits, 95, 0), 2);
    // Inside one printed line the name still covers its neighbours.
    const std::vector<PEnzymeSites> sameLine{{"TenLetters", "", {95}}, {"A", "", {99}}};
    EXPECT_EQ(LevelAt(sameLine, 95, 100), 2);
}

// Lines of 100 bases: a name from 90 that ends on the line's last cell (99) leaves the label on
// the next line's first cell (100) alone; the same name on one continuous line is raised by it.
// A name ending on 98 has its cell of gap on 99, the line's last cell, and is raised by a label
// there; one ending on 97 is not.
TEST(SiteLabels, ANameEndingOnTheLinesLastCellIsNotRaisedByTheNextLinesFirstLabel)
{
    struct Case {
        std::size_t nameLength;
        std::int32_t neighbour;
        std::int32_t lineWidth;
        long level;
    };
    const Case cases[] = {{10, 100, 100, 1}, {10, 100, 0, 2}, {11, 100, 100, 1},
                          {9, 99, 100, 2},   {8, 99, 100, 1}};
    for (const Case& c : cases) {
        const std::vector<PEnzymeSites> hits{{std::string(c.nameLength, 'N'), "", {90}}, {"A", "", {c.neighbour}}};
        EXPECT_EQ(LevelAt(hits, 90, c.lineWidth), c.level)
            << c.nameLength << " letters beside " << c.neighbour << ", lines of " << c.lineWidth;
    }
}

TEST(SiteLabels, LabelsOnOneRowNeverOverlap)
{
    std::mt19937 random(19);
    std::uniform_int_distribution<int> position(0, 400);
    std::uniform_int_distribution<int> nameLength(1, 25);
    std::vector<PEnzymeSites> hits;
    for (int item = 0; item < 60; ++item) {
        PEnzymeSites hit{std::string(static_cast<std::size_t>(nameLength(random)), 'n'), "", {}};
        for (int site = 0; site < 5; ++site)
            hit.positions.push_back(position(random));
        hits.push_back(hit);
    }
    for (std::int32_t lineWidth : {0, 100, 37}) {
        const std::vector<Placed> labels = Arrange(hits, lineWidth);
        ASSERT_EQ(labels.size(), 300u);
        const auto width = static_cast<unsigned long>(lineWidth);
        for (const Placed& left : labels) {
            ASSERT_GE(left.level, 1);
            for (const Placed& right : labels) {
                const bool sameLine = lineWidth == 0 || left.position / width == right.position / width;
                if (&left == &right || left.level != right.level || !sameLine || right.position < left.position)
                    continue;
                EXPECT_GT(right.position, left.position + left.name.size())
                    << "line width " << lineWidth << ", level " << left.level;
            }
        }
    }
}
