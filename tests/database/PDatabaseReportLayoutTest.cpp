#include "database/PDatabaseReportLayout.h"
#include "primer/PCPrimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Piece = PDatabaseReportLayout::Piece;

// Rows as "row:first line+line count" per page.
std::vector<std::string> Pages(const PDatabaseReportLayout& layout)
{
    std::vector<std::string> pages;
    for (std::size_t page = 0; page < layout.GetPageCount(); ++page) {
        std::string text;
        for (const Piece& piece : layout.GetPage(page))
            text += std::to_string(piece.row) + ":" + std::to_string(piece.firstLine) + "+" +
                    std::to_string(piece.lineCount) + " ";
        pages.push_back(text);
    }
    return pages;
}

} // namespace

TEST(DatabaseReportLayoutTest, ARowTakesTheLinesItsTextNeeds)
{
    const PDatabaseReportLayout layout({}, 10, 20);
    EXPECT_EQ(layout.LinesOf(40), 2u) << "exactly two lines of text";
    EXPECT_EQ(layout.LinesOf(41), 3u) << "one character more";
    EXPECT_EQ(layout.LinesOf(1), 1u);
}

TEST(DatabaseReportLayoutTest, ARowThatDoesNotFitStartsTheNextPage)
{
    // Four lines a page, 10 characters a line: rows of 2, 1, 2 and 1 lines.
    const PDatabaseReportLayout layout({20, 5, 11, 10}, 4, 10);
    EXPECT_EQ(Pages(layout), (std::vector<std::string>{"0:0+2 1:0+1 ", "2:0+2 3:0+1 "}));
}

TEST(DatabaseReportLayoutTest, RowsFillingThePageExactlyAskForNoEmptyPage)
{
    const PDatabaseReportLayout layout({10, 10, 10, 10}, 4, 10);
    EXPECT_EQ(layout.GetPageCount(), 1u);
}

TEST(DatabaseReportLayoutTest, ARowTallerThanAPageGoesOnOverTheNextPages)
{
    const PDatabaseReportLayout layout({5, 95, 5}, 3, 10);
    EXPECT_EQ(Pages(layout), (std::vector<std::string>{"0:0+1 ", "1:0+3 ", "1:3+3 ", "1:6+3 ", "1:9+1 2:0+1 "}));
}

TEST(DatabaseReportLayoutTest, PagesWithoutRoomStillPrintEveryRow)
{
    const PDatabaseReportLayout layout({7, 3}, 0, -5);
    EXPECT_EQ(layout.GetPageCount(), 10u) << "one character on one line a page";
    EXPECT_EQ(layout.GetPage(9).front().row, 1u);
}

TEST(DatabaseReportLayoutTest, AnEmptyListStillHasItsTitlePage)
{
    const PDatabaseReportLayout layout({}, 10, 20);
    EXPECT_EQ(layout.GetPageCount(), 1u);
    EXPECT_TRUE(layout.GetPage(0).empty());
}

TEST(DatabaseReportLayoutTest, RowTextsAreSixLettersLongerThanThePrimer)
{
    const PCPrimer sense(nullptr, "ACGTTGCAAC", 0, 1, 1, 0);
    const PCPrimer antisense(nullptr, "AACCGGTTTA", 0, 0, 1, 0);
    EXPECT_EQ(PDatabaseReportLayout::RowText(sense), "5' ACGTTGCAAC 3'");
    EXPECT_EQ(PDatabaseReportLayout::RowText(antisense), "3' AACCGGTTTA 5'");
}
