#include "DatabaseFixture.h"
#include "support/CountOf.h"
#include "support/ExpectClosedTable.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"

#include <filesystem>
#include <unistd.h>

namespace {

class PrimerDatabaseReportTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = folder.PathOf("database-" + std::to_string(getpid()) + ".pdf");
    }

    std::string Print()
    {
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window->DoMenuCommand(CommandIds::kPrintDatabaseCommand);
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return PdfText(pdf);
    }

    std::string pdf;
};

} // namespace

TEST_F(PrimerDatabaseReportTest, PrintsTitleColumnsAndOneRowPerPrimer)
{
    host.firstBase = -5;
    Open({Database("Cloning", {{"Fwd1", "ACGTACGTACGTACGTAC"}, {nullptr, "TTTTGGGGCCCCAAAA"}})});
    const std::string text = Print();
    EXPECT_NE(text.find("Primer Database"), std::string::npos) << text;
    EXPECT_NE(text.find("Database :Cloning"), std::string::npos) << text;
    EXPECT_NE(text.find("Primer Sequence"), std::string::npos) << text;
    EXPECT_NE(text.find("5' TTTTGGGGCCCCAAAA 3'"), std::string::npos) << text;
    EXPECT_NE(text.find("5' ACGTACGTACGTACGTAC 3'"), std::string::npos) << text;
    EXPECT_NE(text.find(" - "), std::string::npos) << "an unnamed primer";
    EXPECT_NE(text.find("Fwd1"), std::string::npos);
    // The unnamed primer at position 30 sorts first; with -5 as the first base it is base 26.
    EXPECT_NE(text.find("26"), std::string::npos) << text;
    EXPECT_EQ(CountOf(text, "Page: "), 1u);
}

TEST_F(PrimerDatabaseReportTest, FiftyPrimersGoOnOverPagesNumberedThrough)
{
    std::vector<std::pair<const char*, const char*>> primers;
    std::vector<std::string> letters;
    for (int index = 0; index < 50; ++index) {
        std::string text(70, 'A');
        for (int digit = 0; digit < 3; ++digit)
            text[static_cast<std::size_t>(digit)] = "ACGT"[(index >> (2 * digit)) & 3];
        letters.push_back(text);
    }
    for (const std::string& text : letters)
        primers.emplace_back(nullptr, text.c_str());
    Open({Database("Long", primers)});
    const std::string text = Print();
    const std::size_t pages = CountOf(text, "Page: ");
    EXPECT_GT(pages, 1u);
    EXPECT_EQ(CountOf(text, "Primer Database"), pages) << "every page has its title";
    EXPECT_NE(text.find("50"), std::string::npos) << "rows are numbered through to the last";
    EXPECT_EQ(CountOf(text, "5' "), 50u) << "every row is printed once";
    EXPECT_EQ(CountOf(text, " 3'"), 50u);
}

// Each page's table is closed: its lowest rule runs under the last row's words, and the five
// column lines reach down to it from the frame's top. The page's number stands in its header.
TEST_F(PrimerDatabaseReportTest, EveryPageClosesItsTableUnderItsLastRowAndShowsItsNumber)
{
    const std::string letters(70, 'A');
    Open({Database("Long", std::vector<std::pair<const char*, const char*>>(50, {nullptr, letters.c_str()}))});
    Print();
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t number = 1; number <= pages.size(); ++number) {
        SCOPED_TRACE(number);
        const PdfPage& page = pages[number - 1];
        const std::vector<PdfWord> label = page.Find("Page:");
        ASSERT_EQ(label.size(), 1u);
        ASSERT_FALSE(page.LineAfter(label[0]).empty());
        EXPECT_EQ(page.LineAfter(label[0])[0].text, std::to_string(number));
        ExpectClosedTable(page, "Database", 5);
    }
}
