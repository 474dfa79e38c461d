#include "seqedit/PAlignmentGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Geometry = PAlignmentGeometry;

// A residue area 364 wide and 300 high at (100, 0), cells 7 wide, a font 12 high, a margin of 14.
Geometry Laid(std::size_t groupSize = 10, int width = 364)
{
    Geometry geometry;
    geometry.Layout({100, 0, 100 + width, 300}, 7, 12, 14, groupSize);
    return geometry;
}

TEST(AlignmentGeometryTest, CellsAndRowsFollowTheAreaTheFontAndTheMargin)
{
    const Geometry geometry = Laid();
    // (364 - 7 x (14 / 2)) / 7 = 45 cells; (300 - 20) / (12 + 3) - 3 = 15 rows.
    EXPECT_EQ(geometry.GetVisibleCells(), 45u);
    EXPECT_EQ(geometry.GetLineHeight(), 15);
    EXPECT_EQ(geometry.GetRowsPerPage(), 15u);

    Geometry tiny;
    tiny.Layout({0, 0, 40, 50}, 7, 12, 14, 10);
    EXPECT_EQ(tiny.GetVisibleCells(), 0u) << "a residue area narrower than its margins";
    EXPECT_EQ(tiny.GetRowsPerPage(), 0u) << "an area too low for the three fixed lines";
}

TEST(AlignmentGeometryTest, ColumnsMapToCellsWithABlankAfterEveryGroup)
{
    EXPECT_EQ(Geometry::CellIndex(1, 10), 0u);
    EXPECT_EQ(Geometry::CellIndex(11, 10), 11u);
    EXPECT_EQ(Geometry::CellIndex(21, 10), 22u);
    EXPECT_EQ(Geometry::CellIndex(31, 3), 40u);
    EXPECT_EQ(Geometry::LastVisibleColumn(0, 45, 10), 41u);
    EXPECT_EQ(Geometry::FirstVisibleColumn(22, 10), 21u);
    EXPECT_EQ(Geometry::FirstVisibleColumn(10, 10), 11u) << "the blank cell after residue 10";
    struct Case {
        std::size_t longest;
        std::size_t maximum;
    };
    for (const Case c : {Case{20, 20}, Case{21, 22}, Case{1, 0}, Case{0, 0}})
        EXPECT_EQ(Geometry::HorizontalMaximum(c.longest, 10), c.maximum) << c.longest;
    EXPECT_EQ(Geometry::VerticalMaximum(4, 15), 0u);
    EXPECT_EQ(Geometry::VerticalMaximum(20, 15), 5u);
}

TEST(AlignmentGeometryTest, GroupingPutsBlanksBetweenGroupsButNeverAtTheEnd)
{
    struct Case {
        const char* text;
        std::size_t column;
        const char* grouped;
    };
    for (const Case c : {Case{"ABCDEFGHIJKL", 1, "ABCDEFGHIJ KL"}, Case{"ABCDEFGHIJ", 1, "ABCDEFGHIJ"},
                         Case{"JKL", 10, "J KL"}, Case{"", 1, ""},
                         Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", 3, "ABCDEFGH IJKLMNOPQR STUVWXY"}})
        EXPECT_EQ(Geometry::GroupFromColumn(c.text, c.column, 10), c.grouped) << c.text << " from " << c.column;
    EXPECT_EQ(Geometry::GroupFromPosition("KLM", 10, 10), " KLM");
    EXPECT_EQ(Geometry::GroupFromPosition("ABCDEFGHIJKL", 0, 10), "ABCDEFGHIJ KL");
    EXPECT_EQ(Geometry::GroupFromColumn("ABCDEFG", 1, 3), "ABC DEF G");
}

TEST(AlignmentGeometryTest, ARowLineShowsTheVisibleResiduesPaddedToTheVisibleCells)
{
    const Geometry geometry = Laid();
    const std::string row = "ACGTACGTAC" "GGGGGCCCCC" "TTTTT";
    const std::string fromStart = geometry.RowLine(row, 0);
    ASSERT_EQ(fromStart.size(), 45u);
    EXPECT_EQ(fromStart.substr(0, 17), "ACGTACGTAC GGGGGC");
    EXPECT_EQ(geometry.RowLine(row, 10).substr(0, 12), " GGGGGCCCCC ") << "from the blank cell after a group";
    EXPECT_EQ(geometry.RowLine(row, 11).substr(0, 11), "GGGGGCCCCC ");
    EXPECT_EQ(geometry.RowLine("ACG", 11), std::string(45, ' ')) << "a row that ends before the view";
    EXPECT_EQ(geometry.ConsensusLine("KLM", 10).substr(0, 4), " KLM");
}

TEST(AlignmentGeometryTest, ColumnNumbersStartAtTheFirstVisibleMultipleOfTen)
{
    EXPECT_EQ(Geometry::FirstNumberedColumn(41), 50u);
    EXPECT_EQ(Geometry::FirstNumberedColumn(50), 50u);
    EXPECT_EQ(Geometry::FirstNumberedColumn(1), 10u);
}

TEST(AlignmentGeometryTest, PointsMapToColumnsAndLines)
{
    const Geometry geometry = Laid();
    const int firstCell = 100 + 14;
    EXPECT_EQ(geometry.CellX(1, 0), firstCell);
    EXPECT_EQ(geometry.CellX(11, 0), firstCell + 11 * 7);
    EXPECT_EQ(geometry.CellX(1, 20), firstCell) << "a column left of the view is kept at its edge";
    EXPECT_EQ(geometry.CellX(500, 0), firstCell + 45 * 7) << "and one right of it at the right edge";
    EXPECT_EQ(geometry.ColumnAt(firstCell + 3, 0), 1u);
    EXPECT_EQ(geometry.ColumnAt(firstCell + 10 * 7 + 3, 0), 11u) << "the blank cell gives the column after it";
    EXPECT_EQ(geometry.ColumnAt(105, 22), 21u) << "inside the margin: the first visible column";
    EXPECT_EQ(geometry.ColumnAt(firstCell + 12 * 7 + 3, 0), 12u);

    // Baselines 20, 35, 50, 65 ...; a line reaches up half a font height above its baseline.
    EXPECT_EQ(geometry.Baseline(1), 20);
    EXPECT_EQ(geometry.Baseline(4), 65);
    EXPECT_EQ(geometry.LineAt(5), 0u);
    EXPECT_EQ(geometry.LineAt(18), 1u);
    EXPECT_EQ(geometry.LineAt(33), 2u);
    EXPECT_EQ(geometry.LineAt(48), 3u);
    EXPECT_EQ(geometry.LineAt(63), 4u);
    EXPECT_EQ(geometry.LineAt(2000), 18u) << "below the last line: the last row's line";
}

} // namespace

namespace {

// What an edit repaints: the line from the blank cell before the column to the right edge,
// from the top of its letters to below its baseline.
TEST(AlignmentGeometryTest, AnEditRepaintsItsLineFromTheColumnToTheRightEdge)
{
    const Geometry geometry = Laid();
    const Geometry::Area area = geometry.LineArea(4, 11, 0);
    EXPECT_EQ(area.left, 100 + 14 + 11 * 7 - 7);
    EXPECT_EQ(area.right, 100 + 364);
    EXPECT_EQ(area.top, 65 - 12);
    EXPECT_EQ(area.bottom, 65 + 4);
    EXPECT_EQ(geometry.LineArea(4, 1, 20).left, 100 + 14 - 7) << "a column left of the view: from its first cell";
}

} // namespace
