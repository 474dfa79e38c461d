#include "enzyme/PAnalysisReportLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Layout = PAnalysisReportLayout;

// A page of 100 line heights of 10 below a top of 30.
constexpr long kTop = 30;
constexpr long kBottom = 1030;
constexpr long kLine = 10;

TEST(AnalysisReportLayoutTest, BlocksTakeFiveLinesWithoutLabelsAndSevenMoreThanTheirLevels)
{
    // 250 bases: three lines; the second has labels up to level 2.
    const auto pages = Layout::SequencePages({0, 2, 0}, kTop, kBottom, kLine);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 3u);
    EXPECT_EQ(pages[0][0].top, kTop);
    EXPECT_EQ(pages[0][1].top, kTop + 5 * kLine);
    EXPECT_EQ(pages[0][2].top, kTop + 5 * kLine + 9 * kLine);
    EXPECT_EQ(pages[0][1].levels, 2);
    EXPECT_FALSE(pages[0][1].shortened);
}

TEST(AnalysisReportLayoutTest, ABlockThatReachesTheBottomStartsTheNextPage)
{
    // Nineteen blank blocks end at line 95; the twentieth would reach line 102.
    const std::vector<long> levels(20, 0);
    const auto pages = Layout::SequencePages(levels, kTop, kBottom, kLine);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 19u);
    EXPECT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].line, 19u);
    EXPECT_EQ(pages[1][0].top, kTop);
}

// Blank blocks step 5 lines but are judged by their 7-line frame: the twentieth starts at 980
// and reaches 1050, on the bottom limit or one unit above it.
TEST(AnalysisReportLayoutTest, ABlockReachingExactlyTheBottomStartsTheNextPageAndOneUnitAboveStays)
{
    const std::vector<long> levels(20, 0);
    for (const auto& [bottom, onFirstPage] : {std::pair{1050L, 19u}, std::pair{1051L, 20u}}) {
        const auto pages = Layout::SequencePages(levels, kTop, bottom, kLine);
        EXPECT_EQ(pages[0].size(), onFirstPage) << bottom;
        EXPECT_EQ(pages.size(), onFirstPage == 20u ? 1u : 2u) << bottom;
    }
    // A labelled block of the first page: 92 levels reach 30 + 99 x 10 = 1020, 93 reach 1030.
    for (const auto& [levels, kept] : {std::pair{92L, 92L}, std::pair{93L, 92L}}) {
        const auto pages = Layout::SequencePages({levels}, kTop, kBottom, kLine);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0][0].levels, kept) << levels;
        EXPECT_EQ(pages[0][0].shortened, levels != kept) << levels;
    }
}

// Ten row lines a page: rows of 4 + 6 fill the first page exactly; 4 + 7 do not.
TEST(AnalysisReportLayoutTest, TableItemsFillingThePageExactlyStayAndOneRowMoreStartsTheNext)
{
    EXPECT_EQ(Layout::TablePages({20, 30}, 5, 10).size(), 1u);
    const auto over = Layout::TablePages({20, 35}, 5, 10);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[1][0].item, 1u);
    EXPECT_EQ(over[1][0].firstRow, 0);
}

TEST(AnalysisReportLayoutTest, LabelsTallerThanAPageKeepTheLevelsThatFit)
{
    // 100 lines a page: levels below 93 fit.
    const auto pages = Layout::SequencePages({0, 150, 0}, kTop, kBottom, kLine);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_TRUE(pages[1][0].shortened);
    EXPECT_EQ(pages[1][0].levels, 92);
    EXPECT_EQ(pages[2][0].line, 2u);
}

TEST(AnalysisReportLayoutTest, EveryPageOfALongSequenceIsLaidOut)
{
    // 19 blank blocks a page; 1,200 lines (120,000 bases) need 64 pages, more than 50.
    const std::vector<long> levels(1200, 0);
    const auto pages = Layout::SequencePages(levels, kTop, kBottom, kLine);
    EXPECT_EQ(pages.size(), 64u);
    EXPECT_EQ(pages.back().back().line, 1199u);
}

TEST(AnalysisReportLayoutTest, TableItemsStartANewPageWhenTheirRowsDoNotFit)
{
    // Five entries a row line, ten row lines a page.
    const auto pages = Layout::TablePages({5, 6, 50, 1, 3}, 5, 10);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][1].firstRow, 1);
    // Exactly k entries fill one row line; k + 1 take two.
    EXPECT_EQ(pages[0][0].rows, 1);
    EXPECT_EQ(pages[0][1].rows, 2);
    EXPECT_EQ(pages[1][0].item, 2u);
    EXPECT_EQ(pages[1][0].rows, 10);
    EXPECT_EQ(pages[2][0].item, 3u);
    EXPECT_EQ(pages[2][1].firstRow, 1);
}

TEST(AnalysisReportLayoutTest, NonCuttersFillThreeColumnsAPage)
{
    EXPECT_EQ(Layout::NonCutterPages(0, 3), 1u);
    EXPECT_EQ(Layout::NonCutterPages(7, 3), 1u);
    EXPECT_EQ(Layout::NonCutterPages(9, 3), 1u);
    EXPECT_EQ(Layout::NonCutterPages(10, 3), 2u);
    EXPECT_EQ(Layout::NonCutterPages(9000, 60), 50u);
    EXPECT_EQ(Layout::NonCutterPages(9001, 60), 51u);
}

} // namespace
