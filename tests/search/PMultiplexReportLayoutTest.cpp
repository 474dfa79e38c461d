#include "search/PMultiplexReportLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Layout = PMultiplexReportLayout;

// A letter page at 300 dots per inch: the title's step 99 dots, content from 346 to 2954,
// sequence lines 200 dots apart (14 a page), rows 60 dots apart (46 a page).
Layout::Metrics Letter()
{
    return Layout::Metrics::Of(2550, 3300, 40, 35);
}

TEST(MultiplexReportLayout, PageMetricsFollowTheTitleStep)
{
    const Layout::Metrics metrics = Letter();
    EXPECT_EQ(metrics.top, 99);
    EXPECT_EQ(metrics.ContentTop(), 346);
    EXPECT_EQ(metrics.ContentBottom(), 2954);
    EXPECT_EQ(metrics.RowHeight(), 60);
    // (3300 - 49 - 120 - 346) / 60
    EXPECT_EQ(metrics.RowsPerPage(), 46);
}

TEST(MultiplexReportLayout, SequenceRunsInLinesOfAHundredBases)
{
    Layout::Content content;
    content.sequence = true;
    content.sequenceLength = 250;
    const Layout layout(Letter(), content);
    ASSERT_EQ(layout.GetPageCount(), 1u);
    EXPECT_EQ(layout.GetPage(0).lineCount, 3u);
}

// 1,500 lines of 14 a page: 108 pages, each line on exactly one of them, the last on the last.
TEST(MultiplexReportLayout, EveryPageOfALongSequencePrints)
{
    Layout::Content content;
    content.sequence = true;
    content.sequenceLength = 150000;
    const Layout layout(Letter(), content);
    ASSERT_EQ(layout.GetPageCount(), 108u);
    std::size_t next = 0;
    for (std::size_t page = 0; page < layout.GetPageCount(); ++page) {
        EXPECT_EQ(layout.GetPage(page).firstLine, next);
        next += layout.GetPage(page).lineCount;
    }
    EXPECT_EQ(next, 1500u);
    EXPECT_EQ(layout.GetPage(107).lineCount, 1500u - 107u * 14u);
}

TEST(MultiplexReportLayout, LongRowsByThePagesCapacity)
{
    struct Case {
        std::size_t letters;
        bool landscape;
        bool isLong;
    };
    for (const Case& c : {Case{33, false, false}, Case{34, false, true}, Case{56, true, false}, Case{57, true, true}}) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(Layout::IsLongRow(c.letters, c.landscape), c.isLong);
    }
    EXPECT_FALSE(Layout::MustMeasureRows(33, false, false));
    EXPECT_TRUE(Layout::MustMeasureRows(34, false, false));
    EXPECT_FALSE(Layout::MustMeasureRows(56, false, true));
    EXPECT_TRUE(Layout::MustMeasureRows(20, true, false));
}

TEST(MultiplexReportLayout, TheTableStartsAfterTheSequenceAndLongRowsTakeTwoSlots)
{
    Layout::Content content;
    content.sequence = true;
    content.sequenceLength = 250;
    content.table = true;
    // 45 short rows, then a long one that needs slots 46 and 47: it goes to the next page.
    content.longRows.assign(45, false);
    content.longRows.push_back(true);
    content.longRows.push_back(false);
    const Layout layout(Letter(), content);
    ASSERT_EQ(layout.GetPageCount(), 3u);
    EXPECT_FALSE(layout.GetPage(0).tableShown);
    EXPECT_EQ(layout.GetPage(1).rowCount, 45u);
    EXPECT_EQ(layout.GetPage(1).lineCount, 0u);
    EXPECT_EQ(layout.GetPage(2).firstRow, 45u);
    EXPECT_EQ(layout.GetPage(2).rowCount, 2u);
    EXPECT_EQ(layout.GetPage(2).tableBottom, layout.FirstRowTop() + 3 * 60);
}

// 46 slots a page: rows taking exactly 46 stay on one page, one slot more opens a second.
TEST(MultiplexReportLayout, RowsFillingEverySlotOfAPageStayAndOneSlotMoreGoesOn)
{
    struct Case {
        std::size_t shortRows;
        bool longLast;
        std::size_t onFirstPage;
    };
    for (const Case& c : {Case{46, false, 46}, Case{47, false, 46}, Case{44, true, 45}, Case{45, true, 45}}) {
        Layout::Content content;
        content.table = true;
        content.longRows.assign(c.shortRows, false);
        if (c.longLast)
            content.longRows.push_back(true);
        const Layout layout(Letter(), content);
        SCOPED_TRACE(c.shortRows);
        EXPECT_EQ(layout.GetPage(0).rowCount, c.onFirstPage);
        const bool allFit = c.onFirstPage == content.longRows.size();
        EXPECT_EQ(layout.GetPageCount(), allFit ? 1u : 2u);
        if (allFit) {
            EXPECT_EQ(layout.GetPage(0).tableBottom, layout.FirstRowTop() + 46 * 60);
        }
    }
}

TEST(MultiplexReportLayout, CrossDimersFollowTheTableAndContinueOnPagesOfTheirOwn)
{
    Layout::Content content;
    content.table = true;
    content.longRows.assign(3, false);
    content.crossDimers = true;
    content.crossDimerCount = 40;
    const Layout layout(Letter(), content);
    const Layout::Page first = layout.GetPage(0);
    EXPECT_TRUE(first.dimerSection);
    EXPECT_EQ(first.dimerHeadingY, first.tableBottom + 2 * 40);
    // Dimers of 160 dots (the first 200) from 3 sequence lines under the heading, down to 2954.
    const long firstDimersTop = first.dimerHeadingY + 3 * 35;
    EXPECT_EQ(first.dimerCount, std::size_t(1 + (2954 - firstDimersTop - 200) / 160));
    std::size_t next = 0;
    for (std::size_t page = 0; page < layout.GetPageCount(); ++page) {
        const Layout::Page shown = layout.GetPage(page);
        EXPECT_TRUE(shown.dimerSection);
        EXPECT_EQ(shown.firstDimer, next);
        if (page > 0) {
            EXPECT_EQ(shown.dimerHeadingY, 3 * 99);
        }
        next += shown.dimerCount;
    }
    EXPECT_EQ(next, 40u);
    EXPECT_GT(layout.GetPageCount(), 1u);
}

TEST(MultiplexReportLayout, NoCrossDimersStillShowsTheirHeadingUnderTheTable)
{
    Layout::Content content;
    content.table = true;
    content.longRows.assign(2, false);
    content.crossDimers = true;
    const Layout layout(Letter(), content);
    ASSERT_EQ(layout.GetPageCount(), 1u);
    EXPECT_TRUE(layout.GetPage(0).dimerSection);
    EXPECT_EQ(layout.GetPage(0).dimerCount, 0u);
}

// Notes naming members whose cross dimers were not looked for stand under the heading, a line
// of 40 dots each, on the section's first page only: its dimers start that much lower.
TEST(MultiplexReportLayout, UncheckedNotesPushTheFirstPagesDimersDown)
{
    Layout::Content content;
    content.table = true;
    content.longRows.assign(3, false);
    content.crossDimers = true;
    content.crossDimerCount = 40;
    const Layout plain(Letter(), content);
    content.uncheckedNoteCount = 5;
    const Layout noted(Letter(), content);
    const Layout::Page first = noted.GetPage(0);
    const long firstDimersTop = first.dimerHeadingY + 3 * 35 + 5 * 40;
    EXPECT_EQ(first.dimerCount, std::size_t(1 + (2954 - firstDimersTop - 200) / 160));
    EXPECT_LT(first.dimerCount, plain.GetPage(0).dimerCount);
    EXPECT_EQ(noted.GetPage(1).dimerCount, plain.GetPage(1).dimerCount);
    EXPECT_EQ(noted.GetPage(1).dimerHeadingY, 3 * 99);
}

// With no cross dimers the heading and its notes stay under the table while the last note's
// line reaches the content's bottom, 2954; one note more takes them to a page of their own.
TEST(MultiplexReportLayout, NotesWithoutCrossDimersStayUnderTheTableWhileTheyFit)
{
    Layout::Content content;
    content.table = true;
    content.longRows.assign(2, false);
    content.crossDimers = true;
    const long headingY = Layout(Letter(), content).GetPage(0).dimerHeadingY;
    const std::size_t fitting = std::size_t((2954 - headingY) / 40);
    content.uncheckedNoteCount = fitting;
    const Layout fits(Letter(), content);
    ASSERT_EQ(fits.GetPageCount(), 1u);
    EXPECT_TRUE(fits.GetPage(0).dimerSection);
    content.uncheckedNoteCount = fitting + 1;
    const Layout over(Letter(), content);
    ASSERT_EQ(over.GetPageCount(), 2u);
    EXPECT_FALSE(over.GetPage(0).dimerSection);
    EXPECT_TRUE(over.GetPage(1).dimerSection);
    EXPECT_EQ(over.GetPage(1).dimerHeadingY, 3 * 99);
}

} // namespace
