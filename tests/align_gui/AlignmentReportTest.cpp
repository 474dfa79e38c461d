#include "AlignFixture.h"
#include "support/ButtonImages.h"
#include "support/CountOf.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"

#include "align/MSAlignmentSet.h"
#include "align_gui/PPrintAlignmentDialog.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PAlignmentRowsView.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

std::string AlignFixture(const std::string& name)
{
    return std::string(VANTIRO_FIXTURES) + "/align/" + name;
}

class AlignmentReportTest : public AlignTest {
protected:
    void SetUp() override
    {
        AlignTest::SetUp();
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        pdf = Home("report.pdf");
    }

    void OpenAlignment(const std::string& path)
    {
        responder.AnswerFile(path);
        app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
        WindowProbe::Settle();
    }

    // Prints the alignment with the chosen consensus lines to the PDF file; returns its text.
    std::string Print(bool majority, bool minority)
    {
        responder.DriveModal([=](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintAlignmentDialog&>(window);
            if (!majority)
                WindowProbe::ClickControl(*dialog.GetMajorityBox());
            if (!minority)
                WindowProbe::ClickControl(*dialog.GetMinorityBox());
            WindowProbe::ClickImage(dialog, kPrintImage);
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        Window().DoMenuCommand(CommandIds::kPrintItem);
        WindowProbe::Settle();
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return PdfText(pdf);
    }

    // A CLUSTAL file of `rows` rows named row1, row2 ... of `columns` letters each.
    std::string WriteClustal(std::size_t rows, std::size_t columns)
    {
        std::ostringstream text;
        text << "CLUSTAL W (1.83) multiple sequence alignment\n\n\n";
        for (std::size_t row = 1; row <= rows; ++row)
            text << "row" << row << "      " << std::string(columns, "ACGT"[row % 4]) << "\n";
        return WriteFile("tall.aln", text.str());
    }

    std::string pdf;
};

} // namespace

TEST_F(AlignmentReportTest, BlocksOfSeventyColumnsWithConsensusLinesRulerAndEveryRow)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    MSAlignmentSet& set = *Doc().GetAlignmentSet();
    set.ComputeConsensus(3, 12);
    const RWCString majority = set.GetMajorityConsensus();
    const RWCString minority = set.GetMinorityConsensus();

    const std::string report = Print(true, true);
    EXPECT_NE(report.find("Multiple Sequence Alignment Report"), std::string::npos);
    EXPECT_NE(report.find("Sequence: adh-fourteen"), std::string::npos);
    EXPECT_EQ(CountOf(report, "Page: "), 1u);
    // Two blocks: 70 columns, then 60.
    EXPECT_EQ(CountOf(report, "Majority "), 2u);
    EXPECT_EQ(CountOf(report, "Minority "), 2u);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(10\s+20\s+30\s+40\s+50\s+60\s+70)")));
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(80\s+90\s+100\s+110\s+120\s+130)")));
    EXPECT_EQ(CountOf(report, "Human_ADH1 "), 2u);
    EXPECT_EQ(CountOf(report, "Goat_ADH1 "), 2u);
    // The first row's first block, in groups of ten.
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(Human_ADH1\s+-CAAA-G-CA\s+ATCACATAAC\s+ATA--CGTCG)")));
    const std::string firstMajority = set.ConsensusOver(1, 30).majority.str();
    EXPECT_TRUE(std::regex_search(
        report, std::regex("Majority\\s+" + firstMajority.substr(0, 10) + "\\s+" + firstMajority.substr(10, 10))))
        << report;
    // Printing leaves the alignment's own consensus strings as they were.
    EXPECT_EQ(set.GetMajorityConsensus(), majority);
    EXPECT_EQ(set.GetMinorityConsensus(), minority);
}

// On paper the first digit of each tenth column's number stands over that column's letter: the
// last of its group of ten. The ruler lies between two rules within a line of it, and the rule
// between names and letters runs from above the block down to its last row, Goat_ADH1.
TEST_F(AlignmentReportTest, EachRulerNumbersFirstDigitStandsOverItsColumnsLetterBetweenTheBlocksRules)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    Print(true, true);
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    const std::vector<PdfWord> rows = page.Find("Goat_ADH1");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [block, firstNumber] : {std::pair{0, 10}, std::pair{1, 80}}) {
        SCOPED_TRACE(firstNumber);
        const std::vector<PdfWord> numbers = page.Find(std::to_string(firstNumber));
        ASSERT_EQ(numbers.size(), 1u);
        std::vector<PdfWord> ruler = page.LineAfter(numbers[0]);
        ruler.insert(ruler.begin(), numbers[0]);
        ASSERT_EQ(ruler.size(), block == 0 ? 7u : 6u);
        const std::vector<PdfWord> groups = page.LineAfter(rows[std::size_t(block)]);
        ASSERT_EQ(groups.size(), ruler.size());
        const double letter = (groups[0].right - groups[0].left) / 10;
        for (std::size_t group = 0; group < groups.size(); ++group) {
            EXPECT_EQ(ruler[group].text, std::to_string(firstNumber + 10 * int(group)));
            EXPECT_NEAR(ruler[group].left, groups[group].right - letter, letter / 2) << ruler[group].text;
        }
        const double line = numbers[0].bottom - numbers[0].top;
        const auto ruleNear = [&page, line](double y, double side) {
            return std::any_of(page.horizontal.begin(), page.horizontal.end(), [=](const PdfRule& rule) {
                return (rule.y1 - y) * side >= 0 && (rule.y1 - y) * side <= line;
            });
        };
        EXPECT_TRUE(ruleNear(numbers[0].top, -1)) << "a rule over the ruler";
        EXPECT_TRUE(ruleNear(numbers[0].bottom, 1)) << "a rule under the ruler";
        const PdfWord& last = rows[std::size_t(block)];
        EXPECT_TRUE(std::any_of(page.vertical.begin(), page.vertical.end(), [&](const PdfRule& divider) {
            return divider.x1 > last.right && divider.x1 < groups[0].left && divider.y1 < numbers[0].top &&
                   divider.y2 + 1 >= last.bottom;
        })) << "the rule between names and letters";
    }
}

TEST_F(AlignmentReportTest, UncheckingBothLinesDisablesPrintAndOneLineIsPrintedAlone)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPrintAlignmentDialog&>(window);
        EXPECT_TRUE(dialog.GetPrintButton()->IsEnabled());
        WindowProbe::ClickControl(*dialog.GetMajorityBox());
        WindowProbe::ClickControl(*dialog.GetMinorityBox());
        EXPECT_FALSE(dialog.GetPrintButton()->IsEnabled());
        // Enter prints nothing while neither line is chosen.
        WindowProbe::PressKey(dialog, "Return");
        EXPECT_FALSE(dialog.IsClosed());
        WindowProbe::ClickControl(*dialog.GetMinorityBox());
        EXPECT_TRUE(dialog.GetPrintButton()->IsEnabled());
        WindowProbe::ClickImage(dialog, kCancelImage);
        EXPECT_TRUE(dialog.IsClosed());
    });
    Window().DoMenuCommand(CommandIds::kPrintItem);
    WindowProbe::Settle();
    EXPECT_TRUE(responder.GetPrompts().empty());

    const std::string report = Print(false, true);
    EXPECT_EQ(CountOf(report, "Majority "), 0u);
    EXPECT_EQ(CountOf(report, "Minority "), 2u);
}

TEST_F(AlignmentReportTest, RowsTallerThanAPageAreAllPrintedOnPagesOfTheirOwn)
{
    OpenAlignment(WriteClustal(150, 80));
    const std::string report = Print(true, true);
    for (const char* name : {"row1 ", "row75 ", "row150 "})
        EXPECT_EQ(CountOf(report, name), 2u) << name;
    EXPECT_GE(CountOf(report, "Page: "), 4u);
    EXPECT_EQ(CountOf(report, "Multiple Sequence Alignment Report"), CountOf(report, "Page: "));
}

TEST(AlignmentRulerTest, EachTenthColumnsNumberStandsOverItsLetter)
{
    const struct {
        std::size_t first;
        std::size_t shown;
        std::size_t group;
        std::vector<std::pair<std::size_t, std::string>> numbers;
    } cases[] = {
        {0, 70, 10, {{9, "10"}, {20, "20"}, {31, "30"}, {42, "40"}, {53, "50"}, {64, "60"}, {75, "70"}}},
        {0, 60, 3, {{12, "10"}, {25, "20"}, {38, "30"}, {52, "40"}, {65, "50"}, {78, "60"}}},
        {140, 25, 10, {{9, "150"}, {20, "160"}}},
    };
    for (const auto& c : cases) {
        const std::string ruler = PPrintAlignmentDialog::RulerText(c.first, c.shown, c.group);
        std::string expected(130, ' ');
        for (const auto& [at, number] : c.numbers)
            expected.replace(at, number.size(), number);
        EXPECT_EQ(ruler, expected);
    }
}

TEST_F(AlignmentReportTest, PrimerDesignOnAnAlignmentWorksOnTheMinorityConsensusOfTheCommonColumns)
{
    const std::string first = "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCGACGTACGTTAGC";
    std::string second = first;
    second[4] = 'G';
    const std::string text = "CLUSTAL W (1.83) multiple sequence alignment\n\n\none     " + first + "\ntwo     " + second +
                             "\nthree   " + first.substr(0, 50) + "\n";
    OpenAlignment(WriteFile("clean.aln", text));
    MSAlignmentSet& set = *Doc().GetAlignmentSet();
    ASSERT_EQ(set.GetShortestLength(), 50u);
    set.ComputeConsensus(5, 9);
    const RWCString stored = set.GetMinorityConsensus();
    ASSERT_TRUE(Window().GetMenuBar()->IsEnabled(CommandIds::kPrimerDesignItem));
    Window().DoMenuCommand(CommandIds::kPrimerDesignItem);
    WindowProbe::Settle();
    PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
    ASSERT_NE(design, nullptr);
    // Columns 1 to 50, with R where the rows hold A and G.
    std::string minority = first.substr(0, 50);
    minority[4] = 'R';
    EXPECT_EQ(design->GetDoc().GetWorkingSequence(), minority);
    auto* window = dynamic_cast<PPrimerDesignWindow*>(design->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    ASSERT_NE(window, nullptr);
    // The aligned sequences stand under the strip, the longer ones whole.
    ASSERT_NE(window->GetAlignmentRows(), nullptr);
    const auto rows = window->GetAlignmentRows()->ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "two            ");
    EXPECT_EQ(rows[1].stretch.substr(0, 60), second);
    EXPECT_EQ(set.GetMinorityConsensus(), stored);
}

TEST_F(AlignmentReportTest, AConsensusWithoutRoomForDefaultPrimersOpensNoDesign)
{
    OpenAlignment(AlignFixture("adh-fourteen.aln"));
    responder.AnswerPrompt("OK");
    Window().DoMenuCommand(CommandIds::kPrimerDesignItem);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "No default primers were found on the given consensus sequence.");
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
}
