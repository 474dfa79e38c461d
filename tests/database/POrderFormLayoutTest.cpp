#include "database/POrderFormLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Layout = POrderFormLayout;

// A page of 1000 x 1000 units with lines 10 high: left margin 40, top margin 30, content from
// 75, rows down to 970; 45 characters an address line.
Layout::Measures PageOf(long height)
{
    Layout::Measures measures;
    measures.pageWidth = 1000;
    measures.pageHeight = height;
    measures.lineHeight = 10;
    measures.wideWidth = 10;
    measures.digitWidth = 6;
    measures.letterWidth = 8;
    measures.oneLetterWidth = 8;
    measures.emailLabelWidth = 60;
    return measures;
}

POrderFormFile::Texts Form()
{
    POrderFormFile::Texts texts;
    texts[POrderFormFile::kTitle] = "Synthesis Order Form";
    return texts;
}

std::vector<Layout::Row> Rows(int count, const std::string& sequence = "ACGTACGTACGTACGTACGT")
{
    std::vector<Layout::Row> rows;
    for (int index = 1; index <= count; ++index)
        rows.push_back({std::to_string(index) + ".", "Oligo #" + std::to_string(index), sequence,
                        std::to_string(sequence.size()), "None", "15", {"5' None", "3' None"}});
    return rows;
}

std::vector<const Layout::Text*> Find(const Layout::Page& page, const std::string& text)
{
    std::vector<const Layout::Text*> found;
    for (const Layout::Text& shown : page.texts)
        if (shown.text == text)
            found.push_back(&shown);
    return found;
}

// Every row index printed, in page order.
std::vector<std::string> PrintedIndices(const Layout& layout, int rows)
{
    std::vector<std::string> printed;
    for (std::size_t page = 0; page < layout.GetPageCount(); ++page)
        for (int index = 1; index <= rows; ++index)
            if (!Find(layout.GetPage(page), std::to_string(index) + ".").empty())
                printed.push_back(std::to_string(index) + ".");
    return printed;
}

TEST(OrderFormLayoutTest, AShortFormPrintsOnOnePage)
{
    const Layout layout(PageOf(1000), Form(), Rows(3));
    ASSERT_EQ(layout.GetPageCount(), 1u);
    const Layout::Page& page = layout.GetPage(0);
    ASSERT_EQ(Find(page, "Synthesis Order Form").size(), 1u);
    EXPECT_TRUE(Find(page, "Synthesis Order Form")[0]->centred);
    EXPECT_EQ(Find(page, "Synthesis Order Form")[0]->y, 30);
    for (const char* text : {"Shipping Address:", "Billing Address:", "Oligonucleotides:", "Oligo Name", "Length",
                             "3.", "Special Instructions:"})
        EXPECT_EQ(Find(page, text).size(), 1u) << text;
    // The shipping block starts a line below the content top; billing stands right of the middle.
    EXPECT_EQ(Find(page, "Shipping Address:")[0]->y, 85);
    EXPECT_EQ(Find(page, "Billing Address:")[0]->x, 510);
}

TEST(OrderFormLayoutTest, AnEmptyTableHasNoHeadingAndTheInstructionsFollow)
{
    const Layout layout(PageOf(1000), Form(), {});
    ASSERT_EQ(layout.GetPageCount(), 1u);
    const Layout::Page& page = layout.GetPage(0);
    EXPECT_TRUE(Find(page, "Oligo Name").empty());
    EXPECT_EQ(Find(page, "Special Instructions:")[0]->y, Find(page, "Oligonucleotides:")[0]->y + 2 * 10);
}

TEST(OrderFormLayoutTest, ALongTableGoesOnOverPagesWithItsHeadingAndEveryRowOnce)
{
    const int rowCount = 60;
    const Layout layout(PageOf(1000), Form(), Rows(rowCount));
    ASSERT_GE(layout.GetPageCount(), 2u);
    std::vector<std::string> expected;
    for (int index = 1; index <= rowCount; ++index)
        expected.push_back(std::to_string(index) + ".");
    EXPECT_EQ(PrintedIndices(layout, rowCount), expected);
    const Layout::Page& second = layout.GetPage(1);
    EXPECT_TRUE(Find(second, "Shipping Address:").empty());
    ASSERT_EQ(Find(second, "Oligo Name").size(), 1u);
    // Later pages start at two and a half top margins, the heading half a line lower.
    EXPECT_EQ(Find(second, "Oligo Name")[0]->y, 75 + 5);
    EXPECT_EQ(Find(layout.GetPage(layout.GetPageCount() - 1), "Special Instructions:").size(), 1u);
}

// On the first page of an empty address form the rows start at 225 and each takes two lines
// and a half: row 30 starts at 950, and its last line ends at 950 + 2 x 10. It fits while that
// plus 1 is no lower than the bottom margin: 971 on a page 1001 high, 970 on one 1000 high.
// When the last row fills the page the instructions open the next one, without a table heading.
TEST(OrderFormLayoutTest, ARowEndingOnTheBottomMarginStaysAndOneUnitLowerMoves)
{
    for (const auto& [height, onFirstPage] : {std::pair{1001L, 30}, std::pair{1000L, 29}}) {
        const Layout layout(PageOf(height), Form(), Rows(30));
        SCOPED_TRACE(height);
        ASSERT_EQ(layout.GetPageCount(), 2u);
        const std::vector<const Layout::Text*> last = Find(layout.GetPage(0), std::to_string(onFirstPage) + ".");
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0]->y, 225 + (onFirstPage - 1) * 25);
        EXPECT_TRUE(Find(layout.GetPage(0), std::to_string(onFirstPage + 1) + ".").empty());
        const Layout::Page& second = layout.GetPage(1);
        EXPECT_EQ(Find(second, "Oligo Name").empty(), onFirstPage == 30);
        ASSERT_EQ(Find(second, "Special Instructions:").size(), 1u);
        EXPECT_EQ(Find(second, "Special Instructions:")[0]->y, onFirstPage == 30 ? 85 : 75 + 35 + 25 + 10);
    }
}

TEST(OrderFormLayoutTest, RowsAndInstructionsTallerThanAPageStillPrintAndTheFormEnds)
{
    // A page 150 high holds rows from 75 to 145: no row of three lines and its heading fit.
    POrderFormFile::Texts texts = Form();
    for (int line = 0; line < 40; ++line)
        texts[POrderFormFile::kInstructions] += "line " + std::to_string(line) + "\n";
    const std::string longest(70, 'A');
    const Layout layout(PageOf(150), texts, Rows(4, longest));
    EXPECT_EQ(PrintedIndices(layout, 4), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    std::vector<std::string> notes;
    for (std::size_t page = 0; page < layout.GetPageCount(); ++page)
        for (const Layout::Text& text : layout.GetPage(page).texts)
            if (text.text.rfind("line ", 0) == 0)
                notes.push_back(text.text);
    ASSERT_EQ(notes.size(), 40u);
    EXPECT_EQ(notes.front(), "line 0");
    EXPECT_EQ(notes.back(), "line 39");
}

TEST(OrderFormLayoutTest, LongTextsAreCutIntoTheirPieces)
{
    POrderFormFile::Texts texts = Form();
    texts[POrderFormFile::kShippingAddress] = std::string(45, 'a') + "bc\n\nnext";
    texts[POrderFormFile::kShippingEmail] = std::string(45, 'e') + "tail";
    std::vector<Layout::Row> rows = Rows(1, std::string(70, 'C'));
    rows[0].name = "ABCDEFGHIJ";
    const Layout layout(PageOf(1000), texts, rows);
    const Layout::Page& page = layout.GetPage(0);
    // An address line goes on exactly after character 45, even inside a word; empty lines go.
    EXPECT_EQ(Find(page, std::string(45, 'a')).size(), 1u);
    ASSERT_EQ(Find(page, "bc").size(), 1u);
    EXPECT_EQ(Find(page, "next")[0]->y, Find(page, "bc")[0]->y + 10);
    // The second e-mail line stands under the address, past the label.
    ASSERT_EQ(Find(page, "tail").size(), 1u);
    EXPECT_EQ(Find(page, "tail")[0]->x, 40 + 60);
    // "5'" + 70 letters + "3'" in pieces of 25, 25 and 24; the tenth letter of a name below.
    EXPECT_EQ(Find(page, "5'" + std::string(23, 'C')).size(), 1u);
    EXPECT_EQ(Find(page, std::string(25, 'C')).size(), 1u);
    EXPECT_EQ(Find(page, std::string(22, 'C') + "3'").size(), 1u);
    EXPECT_EQ(Find(page, "ABCDEFGHI").size(), 1u);
    EXPECT_EQ(Find(page, "J")[0]->y, Find(page, "ABCDEFGHI")[0]->y + 10);
}

// Texts are cut between characters, never inside one: a byte that starts no character counts as one.
TEST(OrderFormLayoutTest, PiecesHoldWholeCharacters)
{
    const struct {
        std::string text;
        long width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"M\xC3\xBCller-\xCE\xB2" "10", 7, {"M\xC3\xBCller-", "\xCE\xB2" "10"}},
        {"M\xC3\xBCller-\xCE\xB2" "10", 8, {"M\xC3\xBCller-\xCE\xB2", "10"}},
        {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, {"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC"}},
        {"ab\xFF" "cd", 3, {"ab\xFF", "cd"}},
        {"abc", 0, {"a", "b", "c"}},
        {"", 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layout::Pieces(c.text, c.width), c.pieces) << c.text << " by " << c.width;
}

TEST(OrderFormLayoutTest, NamesAndAddressesOutsideAsciiPrintWholeLetters)
{
    POrderFormFile::Texts texts = Form();
    texts[POrderFormFile::kShippingAddress] = std::string(44, 'a') + "\xCE\xB2" + "cd";
    std::vector<Layout::Row> rows = Rows(1);
    // 20 letters: the first 18 print, in two lines of 9.
    rows[0].name = "M\xC3\xBCller-\xCE\xB2" "10\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9FXY";
    const Layout layout(PageOf(1000), texts, rows);
    const Layout::Page& page = layout.GetPage(0);
    EXPECT_EQ(Find(page, std::string(44, 'a') + "\xCE\xB2").size(), 1u);
    EXPECT_EQ(Find(page, "cd").size(), 1u);
    ASSERT_EQ(Find(page, "M\xC3\xBCller-\xCE\xB2" "1").size(), 1u);
    ASSERT_EQ(Find(page, "0\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9FX").size(), 1u);
    EXPECT_EQ(Find(page, "0\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9FX")[0]->y,
              Find(page, "M\xC3\xBCller-\xCE\xB2" "1")[0]->y + 10);
}

TEST(OrderFormLayoutTest, LayingOutTheSameFormTwiceGivesTheSamePages)
{
    const Layout first(PageOf(400), Form(), Rows(12));
    const Layout second(PageOf(400), Form(), Rows(12));
    ASSERT_EQ(first.GetPageCount(), second.GetPageCount());
    for (std::size_t page = 0; page < first.GetPageCount(); ++page)
        EXPECT_EQ(first.GetPage(page).texts.size(), second.GetPage(page).texts.size());
}

}  // namespace
