// The design window's strip: the stretch it shows, the primer written over it, the ticks, a
// click's primer and a find hit's columns.
#include "search/PStripLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPrimer = "ACGTACGTAC";

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

struct MarkCase {
    const char* what;
    int32_t position;
    bool sense;
    int32_t start;
    int32_t count;
    std::string line;
};

TEST(StripLayout, MarkLineCarriesTheLabelsWhereTheyFallInsideTheStrip)
{
    const MarkCase cases[] = {
        {"at the first template base", 0, true, 0, 30, "5'ACGTACGTAC 3'"},
        {"further in, one blank after the label", 4, true, 0, 30, "   5' ACGTACGTAC 3'"},
        {"at the strip's first base", 10, true, 10, 30, "5'ACGTACGTAC 3'"},
        {"beginning left of the strip", 5, true, 8, 30, "  TACGTAC 3'"},
        {"running past the right edge", 5, true, 0, 10, "    5' ACGTA"},
        {"anti-sense, written 3' to 5'", 3, false, 0, 30, "  3' ACGTACGTAC 5'"},
        {"anti-sense at the strip's first base", 12, false, 12, 30, "3'ACGTACGTAC 5'"},
        {"wholly left of the strip", 0, true, 10, 30, ""},
    };
    for (const MarkCase& c : cases) {
        const std::string marks = Blanks(static_cast<std::size_t>(c.position)) + kPrimer;
        EXPECT_EQ(PStripLayout::MarkLine(marks, c.sense, 10, c.start, c.count), c.line) << c.what;
    }
}

TEST(StripLayout, EachLetterOfTheMarkLineStandsOverItsTemplateBase)
{
    // Character k + 2 of the line stands over shown column k.
    const int32_t position = 37;
    const int32_t start = 25;
    const std::string line =
        PStripLayout::MarkLine(Blanks(position) + kPrimer, true, 10, start, 60);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(line[static_cast<std::size_t>(position + i - start + 2)], kPrimer[static_cast<std::size_t>(i)]);
}

TEST(StripLayout, OnlyPlainBasesThatMatchTheStrandGetTicks)
{
    const std::string strand = "GGGACGTNAC";
    const PStripLayout::Buffers buffers = PStripLayout::BuildBuffers(3, "ACTTNAC", strand);
    EXPECT_EQ(buffers.marks, "   ACTTNAC");
    // T against G, and N against N, stay blank: degenerate letters never tick.
    EXPECT_EQ(buffers.ticks, "   || | ||");
    EXPECT_EQ(PStripLayout::TickColumns(buffers.ticks, 4, 30), (std::vector<int32_t>{0, 2, 4, 5}));
    EXPECT_TRUE(PStripLayout::TickColumns(buffers.ticks, 0, 3).empty());
}

TEST(StripLayout, StartKeepsTheTargetTwentyBasesInOrShowsTheTemplateEnd)
{
    struct Case {
        int32_t position, length, visible, start;
    } const cases[] = {
        {100, 1000, 80, 80}, {10, 1000, 80, 0}, {20, 1000, 80, 0},
        // Within the last strip's worth the strip shows the template's end.
        {920, 1000, 80, 920}, {950, 1000, 80, 920}, {1000, 1000, 80, 920}, {919, 1000, 80, 899},
        {1001, 1000, 80, 981},
        // A template shorter than the strip starts at 0.
        {30, 50, 80, 0}, {49, 50, 80, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PStripLayout::StartFor(c.position, c.length, c.visible), c.start) << c.position;
}

TEST(StripLayout, ScrollRangeCountsFiveBaseSteps)
{
    // (L - N + 3) / 5 + 1, and 0 for a template shorter than N - 3 bases.
    EXPECT_EQ(PStripLayout::ScrollMaximum(56, 60), 0);
    EXPECT_EQ(PStripLayout::ScrollMaximum(57, 60), 1);
    EXPECT_EQ(PStripLayout::ScrollMaximum(1000, 80), 185);
    EXPECT_EQ(PStripLayout::ShownCount(990, 1000, 80), 10);
    EXPECT_EQ(PStripLayout::ShownCount(0, 1000, 80), 80);
    EXPECT_EQ(PStripLayout::ShownCount(1200, 1000, 80), 0);
    // Five characters of margin, then one base a character, and two more.
    EXPECT_EQ(PStripLayout::VisibleBases(700, 7), 97);
}

TEST(StripLayout, AClickTakesTheBoundaryThreeUnitsToItsRight)
{
    EXPECT_EQ(PStripLayout::ClickedBoundary(7 * 5 - 3, 7, 100), 105);
    EXPECT_EQ(PStripLayout::ClickedBoundary(7 * 5 - 4, 7, 100), 104);
    EXPECT_EQ(PStripLayout::ClickedBoundary(0, 7, 0), 0);
}

TEST(StripLayout, DirectSelectionStaysOnTheStrandAndOffGaps)
{
    const std::string strand = std::string(40, 'A') + "--" + std::string(40, 'C');
    // A sense primer ends before the boundary, an anti-sense one starts at it.
    EXPECT_EQ(PStripLayout::DirectSelection(20, true, 20, strand), 0);
    EXPECT_EQ(PStripLayout::DirectSelection(0, false, 20, strand), 0);
    EXPECT_EQ(PStripLayout::DirectSelection(62, false, 20, strand), 62);
    EXPECT_EQ(PStripLayout::DirectSelection(19, true, 20, strand), std::nullopt);
    EXPECT_EQ(PStripLayout::DirectSelection(63, false, 20, strand), std::nullopt);
    EXPECT_EQ(PStripLayout::DirectSelection(83, true, 20, strand), std::nullopt);
    EXPECT_EQ(PStripLayout::DirectSelection(-1, false, 20, strand), std::nullopt);
    EXPECT_EQ(PStripLayout::DirectSelection(50, true, 20, strand), std::nullopt);
    EXPECT_EQ(PStripLayout::DirectSelection(30, false, 20, strand), std::nullopt);
}

TEST(StripLayout, AFindHitIsCutToTheStrip)
{
    using Columns = std::optional<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(PStripLayout::HitColumns(12, 16, 10, 30), (Columns{{2, 6}}));
    EXPECT_EQ(PStripLayout::HitColumns(8, 14, 10, 30), (Columns{{0, 4}}));
    EXPECT_EQ(PStripLayout::HitColumns(36, 45, 10, 30), (Columns{{26, 30}}));
    EXPECT_EQ(PStripLayout::HitColumns(2, 6, 10, 30), std::nullopt);
    EXPECT_EQ(PStripLayout::HitColumns(-1, 3, 0, 30), std::nullopt);
    EXPECT_TRUE(PStripLayout::HitInside(10, 40, 10, 30));
    EXPECT_FALSE(PStripLayout::HitInside(9, 14, 10, 30));
    EXPECT_FALSE(PStripLayout::HitInside(30, 41, 10, 30));
}

} // namespace
