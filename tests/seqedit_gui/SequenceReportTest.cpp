#include "TarvelynFixture.h"
#include "support/ButtonImages.h"
#include "support/CountOf.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "seqedit_gui/PPrintSequenceDialog.h"

#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"

#include <filesystem>
#include <regex>

namespace {

class SequenceReportTest : public TarvelynFixture {
protected:
    void SetUp() override
    {
        TarvelynFixture::SetUp();
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = (std::filesystem::temp_directory_path() / ("report-" + std::to_string(getpid()) + ".pdf")).string();
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove(pdf, ignored);
        TarvelynFixture::TearDown();
    }

    // Prints through the dialog with the choices, to the PDF file; returns its text.
    std::string PrintReport(bool header, bool doubleStranded, bool translation)
    {
        responder.DriveModal([=](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintSequenceDialog&>(window);
            dialog.GetHeaderBox()->Check(header);
            dialog.GetTranslationBox()->Check(translation);
            if (doubleStranded)
                dialog.GetStrandGroup()->SetSelectedButton(dialog.GetDoubleStrandedId());
            WindowProbe::ClickImage(dialog, kPrintImage);
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window->DoMenuCommand(CommandIds::kPrintItem);
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return PdfText(pdf);
    }

    std::string pdf;
};

std::vector<std::string> LineNumbers(const std::string& text)
{
    std::vector<std::string> numbers;
    const std::regex line(R"(^\s*(-?\d+)\s+[ACGT]+)", std::regex::multiline);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        numbers.push_back((*it)[1]);
    return numbers;
}

TEST_F(SequenceReportTest, OnePageWithHeaderDateAndNumberedGroups)
{
    std::string text;
    for (int i = 0; i < 15; ++i)
        text += "ACGTACGTAC";
    Open(text);
    doc->GetForms().TakeHeader({"LOCUS       sample  150 bp", "DEFINITION  a test sequence"});
    const std::string report = PrintReport(true, false, false);
    EXPECT_NE(report.find("Sequence Report"), std::string::npos);
    EXPECT_NE(report.find("Sequence: sample"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(DEFINITION\s+a test sequence)")));
    EXPECT_NE(report.find("Produced by Vantiro"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"((January|February|March|April|May|June|July|August|September|October|November|December) \d{1,2}, \d{4})")));
    EXPECT_EQ(CountOf(report, "Page: "), 1u);
    EXPECT_EQ(LineNumbers(report), (std::vector<std::string>{"1", "71", "141"}));
    // The last line holds one group.
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n141\s+ACGTACGTAC\n)")));
}

TEST_F(SequenceReportTest, WithoutPrintHeaderTheReportStartsAtTheFirstSequenceLine)
{
    Open(std::string(150, 'G'));
    doc->GetForms().TakeHeader({"LOCUS       sample  150 bp", "DEFINITION  a test sequence"});
    const std::string report = PrintReport(false, false, false);
    EXPECT_EQ(report.find("LOCUS"), std::string::npos);
    EXPECT_EQ(report.find("DEFINITION"), std::string::npos);
    EXPECT_EQ(LineNumbers(report), (std::vector<std::string>{"1", "71", "141"}));
}

TEST_F(SequenceReportTest, ProteinsAndTextsShorterThanACodonLimitTheChoices)
{
    const struct {
        const char* text;
        int kind;
        bool doubleStranded;
        bool translation;
    } cases[] = {{"MKVLAT", PSequenceDoc::kProtein, false, false},
                 {"MK", PSequenceDoc::kProtein, false, false},
                 {"AC", PSequenceDoc::kDNA, true, false},
                 {"ACG", PSequenceDoc::kDNA, true, true},
                 {"ACGUA", PSequenceDoc::kRNA, true, true}};
    for (const auto& c : cases) {
        Open(c.text, c.kind);
        responder.DriveModal([&c](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintSequenceDialog&>(window);
            EXPECT_EQ(dialog.GetStrandGroup()->GetButton(dialog.GetDoubleStrandedId())->IsEnabled(), c.doubleStranded)
                << c.text;
            EXPECT_EQ(dialog.GetTranslationBox()->IsEnabled(), c.translation) << c.text;
            EXPECT_TRUE(dialog.GetHeaderBox()->IsChecked());
            // Cancel prints nothing: no page set-up, no file is asked for.
            WindowProbe::ClickImage(dialog, kCancelImage);
            EXPECT_TRUE(dialog.IsClosed());
        });
        window->DoMenuCommand(CommandIds::kPrintItem);
        window->Close();
        WindowProbe::Settle();
        window = nullptr;
        doc->GetSequenceList().clear();
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(SequenceReportTest, TranslationGroupsByThreeWithSixtyThreeLettersALine)
{
    Open(std::string(150, 'A'));
    const std::string report = PrintReport(false, false, true);
    EXPECT_EQ(LineNumbers(report), (std::vector<std::string>{"1", "64", "127"}));
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n127(\s+AAA){8}\n)")));
}

TEST_F(SequenceReportTest, DoubleStrandedLinesWithNegativeNumbersSkipZero)
{
    Open(std::string(150, 'A'), PSequenceDoc::kDNA, -100);
    const std::string report = PrintReport(false, true, false);
    EXPECT_EQ(LineNumbers(report), (std::vector<std::string>{"-100", "-30", "41"}));
    EXPECT_NE(report.find("TTTTTTTTTT"), std::string::npos);
}

// On paper, double stranded and translated in groups of three: each complement codon stands
// under its codon, each amino acid under its codon's middle letter, and each line's number
// starts the line. With -5 as the first number the lines of 63 bases begin at -5, 59 and 122.
TEST_F(SequenceReportTest, LettersStandUnderTheirLettersAndEachLineStartsWithItsNumber)
{
    std::string text;
    for (int i = 0; i < 14; ++i)
        text += std::string(10, "ACGT"[i % 4]);
    Open(text, PSequenceDoc::kDNA, -5);
    PrintReport(false, true, true);
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    std::size_t codons = 0;
    for (const char* number : {"-5", "59", "122"}) {
        SCOPED_TRACE(number);
        const std::vector<PdfWord> found = page.Find(number);
        ASSERT_EQ(found.size(), 1u);
        const std::vector<PdfWord> sense = page.LineAfter(found[0]);
        ASSERT_FALSE(sense.empty());
        EXPECT_LT(found[0].right, sense[0].left);
        const double letter = (sense[0].right - sense[0].left) / 3;
        const std::vector<PdfWord> complement = page.LineAfter({"", 0, sense[0].bottom, 0, sense[0].bottom + 1});
        const std::vector<PdfWord> aminoAcids = page.LineAfter({"", 0, complement[0].bottom, 0, complement[0].bottom + 1});
        ASSERT_EQ(complement.size(), sense.size());
        for (std::size_t group = 0; group < sense.size(); ++group) {
            EXPECT_NEAR(complement[group].left, sense[group].left, letter / 2) << group;
            EXPECT_NEAR(complement[group].right, sense[group].right, letter / 2) << group;
        }
        // The last line ends in two bases: no whole codon.
        ASSERT_EQ(aminoAcids.size(), sense.size() - (sense.back().text.size() < 3 ? 1 : 0));
        for (std::size_t codon = 0; codon < aminoAcids.size(); ++codon, ++codons)
            EXPECT_NEAR(aminoAcids[codon].left, sense[codon].left + letter, letter / 2) << codon;
    }
    EXPECT_EQ(codons, 140u / 3);
}

TEST_F(SequenceReportTest, EveryPageIsPrintedWithItsNumber)
{
    Open(std::string(700, 'C'));
    doc->GetForms().TakeHeader(std::vector<std::string>(5000, "COMMENT     a long header"));
    const std::string report = PrintReport(true, false, false);
    const std::size_t pages = CountOf(report, "Page: ");
    EXPECT_GT(pages, 50u);
    EXPECT_NE(report.find("Page: " + std::to_string(pages)), std::string::npos);
    EXPECT_EQ(CountOf(report, "Produced by Vantiro"), pages);
    EXPECT_EQ(LineNumbers(report).size(), 10u);
}

} // namespace
