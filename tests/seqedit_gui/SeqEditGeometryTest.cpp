#include "seqedit_gui/PSeqComplement.h"
#include "seqedit_gui/PSeqTextGeometry.h"
#include "seqedit_gui/PSequenceReportLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(SeqComplement, PairsIupacLettersAndTurnsTheRestToN)
{
    EXPECT_EQ(PSeqComplement::Of("ACGTBDHIKMNRSVYW"), "TGCAVHDIMKNYSBRW");
    EXPECT_EQ(PSeqComplement::Of("AUX-"), "TNNN");
}

class GeometryTest : public testing::Test {
protected:
    // 8 units a letter: groups of 10 have a pitch of 88, so 7 fit 60 + 7 * 88 = 676 units.
    void Layout(int groupSize, bool bothStrands = false)
    {
        geometry.Layout(PWR_CRect(0, 0, 680, 200), 8, 12, groupSize, bothStrands);
    }
    PSeqTextGeometry geometry;
};

TEST_F(GeometryTest, GroupsAndRowsFollowThePanel)
{
    Layout(10);
    EXPECT_EQ(geometry.GetGroupPitch(), 88);
    EXPECT_EQ(geometry.GetGroupsPerLine(), 7);
    EXPECT_EQ(geometry.CharsPerLine(), 70u);
    EXPECT_EQ(geometry.GetRowHeight(), 15);
    EXPECT_EQ(geometry.GetVisibleRows(), (200 - 13) / 15);
    Layout(3);
    EXPECT_EQ(geometry.GetGroupsPerLine(), 19);
    EXPECT_EQ(geometry.CharsPerLine(), 57u);
    Layout(10, true);
    EXPECT_EQ(geometry.GetRowHeight(), 2 * 12 + 4);
    EXPECT_EQ(geometry.GetVisibleRows(), 200 / 28);
}

TEST_F(GeometryTest, AWholeRowOfTextGetsAnEmptyRowMore)
{
    Layout(10);
    EXPECT_EQ(geometry.RowCount(0), 1u);
    EXPECT_EQ(geometry.RowCount(69), 1u);
    EXPECT_EQ(geometry.RowCount(70), 2u);
}

TEST_F(GeometryTest, ClicksMapToPositions)
{
    Layout(10);
    std::size_t position = 0;
    // Second letter of the second group on the second row.
    EXPECT_EQ(geometry.PointToPosition(PWR_CPoint(57 + 88 + 8 + 1, 8 + 15 + 1), 0, 500, position),
              PSeqTextGeometry::Hit::Inside);
    EXPECT_EQ(position, 70u + 11u);
    EXPECT_EQ(geometry.PointToPosition(PWR_CPoint(20, 8 + 15 + 1), 0, 500, position), PSeqTextGeometry::Hit::Clamped);
    EXPECT_EQ(position, 70u);
    EXPECT_EQ(geometry.PointToPosition(PWR_CPoint(100, 199), 0, 500, position), PSeqTextGeometry::Hit::Below);
    EXPECT_EQ(position, 500u);
    EXPECT_EQ(geometry.PointToPosition(PWR_CPoint(100, 9), 0, 3, position), PSeqTextGeometry::Hit::Clamped);
    EXPECT_EQ(position, 3u);
}

TEST(SequenceReportLayout, HeaderLinesComeFirstAndFillWholePages)
{
    // 10 rows a page; 25 header lines, then 30 sequence lines of 2 rows each.
    const PSequenceReportLayout layout(25, 30, 2, 100, 10);
    const auto first = layout.GetPage(0);
    EXPECT_EQ(first.headerCount, 10u);
    EXPECT_EQ(first.lineCount, 0u);
    const auto third = layout.GetPage(2);
    EXPECT_EQ(third.firstHeader, 20u);
    EXPECT_EQ(third.headerCount, 5u);
    EXPECT_EQ(third.lineCount, 2u);
    EXPECT_EQ(layout.GetPage(3).firstLine, 2u);
    EXPECT_EQ(layout.GetPageCount(), 3u + 6u);
}

TEST(SequenceReportLayout, EmptyReportHasOnePage)
{
    const PSequenceReportLayout layout(0, 0, 1, 100, 10);
    EXPECT_EQ(layout.GetPageCount(), 1u);
}

} // namespace
