/*
 * Prints site analysis reports to a PDF file and checks the text and the ruled tables read back
 * from it. A test writes enzyme and motif tables to a temporary folder, opens the analysis model
 * on them, searches a sequence and then prints a section through the dialog, whose choices follow
 * the hits and absent items the search leaves in the model. The answers to the dialog, the file
 * chooser and the questions raised while printing are queued before the dialog opens.
 */
#include "GuiTest.h"
#include "TemporaryFolder.h"
#include "support/ButtonImages.h"
#include "support/ExpectClosedTable.h"
#include "support/MatchCount.h"
#include "support/PdfText.h"

#include "enzyme/FirstBaseNumber.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeTableFile.h"
#include "enzyme_gui/PPrintAnalysisDialog.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The letters of a GenBank file's ORIGIN lines, in upper case.
std::string GenBankLetters(const std::string& path)
{
    // A file that cannot be opened yields no lines and so an empty string, which shows up later as
    // missing hits.
    std::ifstream in(path);
    std::string line;
    std::string letters;
    bool origin = false;
    while (std::getline(in, line)) {
        if (line.rfind("ORIGIN", 0) == 0) {
            origin = true;
            // The ORIGIN line is skipped, or its own letters would join the sequence.
            continue;
        }
        // Before ORIGIN an empty string is walked, so the header adds nothing. After it a line
        // such as "1 gattc" gives GATTC, since digits, blanks and slashes are not letters.
        for (char c : origin ? line : std::string()) {
            // Plain char may be negative, and isalpha and toupper are undefined for such values,
            // hence the casts.
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return letters;
}

struct Entry {
    std::string name;
    std::string site;
};

void WriteTable(const std::string& path, PEnzymeList::Kind kind, const std::vector<Entry>& entries)
{
    auto* all = new RWOrdered;
    auto* selected = new RWOrdered;
    for (const Entry& entry : entries) {
        auto* record = new PEnzyme(RWCString(entry.name), kind == PEnzymeList::motifs ? 1 : 0);
        record->SetSite(RWCString(entry.site));
        all->append(record);
        // The same pointer goes into both lists, so each entry written is also a selected one.
        selected->append(record);
    }
    const PEnzymeList list(kind, all, selected);
    RWCString error;
    // An ASSERT leaves only this function: after a failed write the caller carries on, with the
    // test already marked as failed.
    ASSERT_TRUE(PEnzymeTableFile::Write(RWCString(path), list, error)) << error;
}

// Eight cut the pVTR12 fragment, three do not.
const std::vector<Entry> kEnzymes = {{"HhaI", "GCG^C"},      {"EcoRI", "G^AATTC"}, {"HpaII", "C^CGG"},
                                     {"AluI", "AG^CT"},      {"RsaI", "GT^AC"},    {"BamHI", "G^GATCC"},
                                     {"BstUI", "CG^CG"},     {"Hpy188I", "TCN^GA"}, {"NlaIII", "CATG^"},
                                     {"DdeI", "C^TNAG"},     {"HindIII", "A^AGCTT"}};

class PrintAnalysisTest : public GuiTest {
protected:
    void SetUp() override
    {
        // Checked first, because GTEST_SKIP returns from SetUp at once and the test body does not
        // run.
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        application = std::make_unique<PWR_CApplication>();
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = folder.PathOf("analysis.pdf");
    }

    // Tables of the enzymes and of two motifs, read as the program reads them.
    void OpenModel(const std::vector<Entry>& enzymes)
    {
        WriteTable(folder.PathOf("ENZYME.TBL"), PEnzymeList::enzymes, enzymes);
        // The motif table is the same in each test; only the enzymes vary.
        WriteTable(folder.PathOf("MOTIF.TBL"), PEnzymeList::motifs, {{"TATA", "TATAAA"}, {"CAAT", "GGCCAATCT"}});
        RWCString error;
        model = PSiteAnalysisModel::Open(RWCString(folder.Folder().string() + "/"), error);
        ASSERT_NE(model, nullptr) << error;
    }

    void Search(const std::string& text, PEnzymeList::Kind kind)
    {
        // Copied into the fixture because callers pass temporaries, while the model is still used
        // for printing after this call has returned.
        sequence = text;
        model->SetSequence(sequence);
        // Fills the hit and absent lists of this kind, which are then read through the model.
        model->FindSites(sequence, model->GetHits(kind), model->GetAbsent(kind), 0, kind, 0, true, nullptr);
    }

    // Prints the section through the dialog to the PDF file, answering the questions asked
    // while it prints; returns its text.
    std::string Print(PEnzymeList::Kind kind, const std::string& section,
                      const std::vector<std::string>& printingAnswers = {})
    {
        responder.DriveModal([section](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintAnalysisDialog&>(window);
            // The button is found by its visible title. If no title matches, nothing is clicked
            // and the dialog's own choice is printed.
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
                if (radio->GetTitle() == section)
                    WindowProbe::ClickControl(*radio);
            }
            WindowProbe::ClickImage(dialog, kPrintImage);
            EXPECT_TRUE(dialog.IsClosed());
        });
        // Answers are queued in the order they are needed: the prompt before printing, the file
        // name, then the questions that come up while pages are laid out.
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        for (const std::string& answer : printingAnswers)
            responder.AnswerPrompt(answer);
        new PPrintAnalysisDialog(PSiteSearchResult::Of(*model, kind), "pVTR12");
        WindowProbe::Settle();
        EXPECT_TRUE(fs::exists(pdf));
        // A test that prints twice uses the same path both times, so the text returned is that of
        // the latest run.
        return PdfText(pdf);
    }

    TemporaryFolder folder;
    std::unique_ptr<PWR_CApplication> application;
    std::unique_ptr<PSiteAnalysisModel> model;
    std::string sequence;
    std::string pdf;
};

// One expected table row. The site is regular expression text, hence its escaped caret. The
// positions start with the number of cuts: "2 6, 109." means two cuts, at bases 6 and 109, closed
// by a full stop.
struct Row {
    const char* name;
    const char* site;
    const char* positions;
};

// Each site's cut in the 185 bases of pVTR12, numbered from 1.
constexpr Row kRows[] = {
    {"HhaI", "GCG\\^C", "2 6, 109."},       {"HpaII", "C\\^CGG", "2 49, 83."},
    {"AluI", "AG\\^CT", "2 45, 64."},       {"RsaI", "GT\\^AC", "1 170."},
    {"BstUI", "CG\\^CG", "3 4, 6, 109."},   {"Hpy188I", "TCN\\^GA", "2 34, 159."},
    {"NlaIII", "CATG\\^", "1 42."},         {"DdeI", "C\\^TNAG", "1 172."},
};

TEST_F(PrintAnalysisTest, TheTableHoldsALineForEverySiteInTheUsersNumbering)
{
    OpenModel(kEnzymes);
    Search(GenBankLetters(std::string(VANTIRO_FIXTURES) + "/store/pvtr12.gb"), PEnzymeList::enzymes);
    // kRows follows the order of kEnzymes with the three non-cutters left out, so the row number
    // below can simply count up.
    ASSERT_EQ(model->GetHits(PEnzymeList::enzymes).size(), std::size(kRows));
    const std::string report = Print(PEnzymeList::enzymes, "Table");
    EXPECT_NE(report.find("Restriction Enzyme Analysis"), std::string::npos);
    EXPECT_NE(report.find("Sequence: pVTR12"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(#\s+Name\s+Recognition Site\s+No\s+Position\(s\))")));
    int number = 0;
    for (const Row& row : kRows) {
        // Each blank becomes \s+, because the width of the gaps in the PDF text is not fixed. The
        // first pattern starts \b1\s+HhaI\s+GCG\^C\s+2\s+6, and goes on to 109.
        const std::string pattern = "\\b" + std::to_string(++number) + "\\s+" + row.name + "\\s+" + row.site + "\\s+" +
                                    std::regex_replace(row.positions, std::regex(" "), "\\s+");
        SCOPED_TRACE(pattern);
        // Exactly one match, so a row printed twice fails just as a missing one does.
        EXPECT_EQ(MatchCount(report, std::regex(pattern)), 1u);
    }
    EXPECT_EQ(MatchCount(report, std::regex("Page: ")), 1u);
}

TEST_F(PrintAnalysisTest, NumbersFollowTheFirstBaseNumberWithoutBaseZero)
{
    OpenModel({{"EcoRI", "G^AATTC"}});
    // Cuts at 0-based 9 and 10: bases -1 and 1 when the first base is -10.
    Search("AAAAAAAAG" "AATTCAAAAG" "AATTC" + std::string(10, 'A'), PEnzymeList::enzymes);
    ASSERT_EQ(model->GetHits(PEnzymeList::enzymes).size(), 1u);
    // Eight A's and a G fill indexes 0 to 8, so the first cut is at 9. The next G is at index 18,
    // which puts the second cut at 19.
    ASSERT_EQ(model->GetHits(PEnzymeList::enzymes)[0].positions, (std::vector<std::int32_t>{9, 19}));
    // Index 9 becomes -10 + 9 = -1. Index 19 would become 9, but as there is no base 0 the numbers
    // from there on are one higher, which gives 10.
    SetFirstBaseNumberSource([] { return std::int32_t{-10}; });
    const std::string report = Print(PEnzymeList::enzymes, "Table");
    // The source is not part of the fixture, so it is withdrawn here to keep -10 from reaching
    // later tests.
    SetFirstBaseNumberSource(nullptr);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(\b1\s+EcoRI\s+G\^AATTC\s+2\s+-1,\s+10\.)"))) << report;
}

TEST_F(PrintAnalysisTest, LongRowsWrapAndEveryItemKeepsItsLine)
{
    // 40 sites of one enzyme wrap onto further row lines; the last ends with its full stop.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "GAATTCAAAA";
    // CAATTG does not occur in the repeats, so only EcoRI has cuts to print.
    OpenModel({{"EcoRI", "G^AATTC"}, {"MunI", "C^AATTG"}});
    Search(text, PEnzymeList::enzymes);
    const std::string report = Print(PEnzymeList::enzymes, "Table");
    for (int site = 0; site < 40; ++site) {
        // Repeat number site starts at index site * 10 and is cut after its G, which is base site
        // * 10 + 2 counted from 1. The first is 2 and the last, for site 39, is 392.
        const std::string number = std::to_string(site * 10 + 2);
        SCOPED_TRACE(number);
        // The leading group keeps "2," from matching inside "12,".
        EXPECT_TRUE(std::regex_search(report, std::regex("(^|\\s)" + number + (site == 39 ? "\\." : ","))));
    }
}

// 120 enzymes, each cutting a stretch of its own, fill more than a page of table rows: every
// page's table is closed under its last row, and its six column lines reach that rule.
TEST_F(PrintAnalysisTest, EveryPageOfALongTableIsClosedUnderItsLastRow)
{
    std::string text;
    std::vector<Entry> enzymes;
    for (unsigned value = 0; value < 120; ++value) {
        std::string site;
        // Writes value + 1000 in base 4, lowest digit first, with A for 0 up to T for 3, padded
        // with A to 8 letters. Value 0 gives 1000, hence AGGTTAAA. Numbers this small fit in 8
        // digits, so no two sites are equal.
        for (unsigned digit = value + 1000; site.size() < 8; digit /= 4)
            site += "ACGT"[digit % 4];
        text += site + "TTTT";
        enzymes.push_back({"E" + std::to_string(value), site.substr(0, 1) + "^" + site.substr(1)});
    }
    OpenModel(enzymes);
    Search(text, PEnzymeList::enzymes);
    // The returned text is not used: the ruled lines are read from the PDF itself, page by page.
    Print(PEnzymeList::enzymes, "Table");
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    // With a single page the test would not show that a table is closed where it breaks off.
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        ExpectClosedTable(pages[page], "Page:", 6);
    }
}

TEST_F(PrintAnalysisTest, EveryPageOfTheSequenceMapPrints)
{
    // 120,050 bases make 1,201 lines of 100, far more than 50 pages; one site near the end.
    std::string text(120050, 'A');
    // The last line starts at index 120,000 and holds 50 bases. The site begins 20 into it, which
    // leaves 20 + 6 + 24, the pattern matched below.
    text.replace(120020, 6, "GAATTC");
    OpenModel({{"EcoRI", "G^AATTC"}});
    Search(text, PEnzymeList::enzymes);
    const std::string report = Print(PEnzymeList::enzymes, "Sequence");
    // The 1,200 full lines hold nothing but A; the short last line has the site and is matched on
    // its own.
    EXPECT_EQ(MatchCount(report, std::regex(R"((^|\n)\s*A{100}\s*\n)")), 1200u);
    EXPECT_EQ(MatchCount(report, std::regex(R"((^|\n)\s*A{20}GAATTCA{24}\s*\n)")), 1u);
    const std::size_t pages = MatchCount(report, std::regex("Page: "));
    EXPECT_GT(pages, 50u);
    // The number of page footers must itself appear as a page number, so the numbering has to keep
    // up to the last page.
    EXPECT_NE(report.find("Page: " + std::to_string(pages)), std::string::npos);
    EXPECT_EQ(MatchCount(report, std::regex(R"(\bEcoRI\b)")), 1u);
}

TEST_F(PrintAnalysisTest, LabelsTallerThanAPageAskOnceAndCancelEndsTheReport)
{
    // 120 enzymes cut at one place: their names stack higher than a page.
    std::vector<Entry> many;
    // Counting from 1000 gives each name four digits, so no name is the beginning of another and
    // the searches below are unambiguous.
    for (int i = 0; i < 120; ++i)
        many.push_back({"Cut" + std::to_string(1000 + i), "G^AATTC"});
    OpenModel(many);
    // 50 + 6 + 344 makes 400 bases, or four lines of 100. The site lies in the first, so three
    // lines of pure A remain.
    Search(std::string(50, 'A') + "GAATTC" + std::string(344, 'A'), PEnzymeList::enzymes);
    const std::string question = "All enzymes do not fit on page. Only those that fit on page will be printed.";

    const std::string report = Print(PEnzymeList::enzymes, "Sequence", {"Continue"});
    // One prompt is answered before printing and the question comes after it, so the question is
    // the last one recorded.
    ASSERT_GE(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts().back().text, question);
    EXPECT_EQ(responder.GetPrompts().back().buttons, (std::vector<std::string>{"Continue", "Cancel"}));
    // Of the 120 stacked names the first is printed and the last is left out.
    EXPECT_NE(report.find("Cut1000"), std::string::npos);
    EXPECT_EQ(report.find("Cut1119"), std::string::npos);
    // All four lines of the sequence are printed.
    EXPECT_EQ(MatchCount(report, std::regex(R"(A{100})")), 3u);

    responder.Reset();
    const std::string cancelled = Print(PEnzymeList::enzymes, "Sequence", {"Cancel"});
    EXPECT_EQ(responder.GetPrompts().back().text, question);
    // Cancel ends the report early, leaving a single page footer.
    EXPECT_EQ(MatchCount(cancelled, std::regex("Page: ")), 1u);
}

TEST_F(PrintAnalysisTest, ItemsNotFoundFillThreeColumnsAndTheChoicesFollowTheResults)
{
    OpenModel(kEnzymes);
    Search(GenBankLetters(std::string(VANTIRO_FIXTURES) + "/store/pvtr12.gb"), PEnzymeList::enzymes);
    // The three enzymes that do not cut are numbered across one row, in the order they have in
    // kEnzymes.
    const std::string report = Print(PEnzymeList::enzymes, "Non-cutters");
    EXPECT_NE(report.find("Enzymes which do NOT cut the sequence:"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(1\.\s+EcoRI\s+2\.\s+BamHI\s+3\.\s+HindIII)"))) << report;

    // Motifs: none found, so only Motifs Absent can be chosen and it is.
    Search(std::string(40, 'C'), PEnzymeList::motifs);
    // Driven directly and not through Print, because the dialog is only inspected and then
    // cancelled, so no prompt or file name needs an answer.
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPrintAnalysisDialog&>(window);
        EXPECT_EQ(dialog.GetTitle(), "Print Motif Analysis");
        PCRadioGroup& group = *dialog.GetSectionGroup();
        // Forty C's contain neither TATAAA nor GGCCAATCT, so there are no hits to fill a table or
        // a sequence map.
        EXPECT_FALSE(group.GetButton(dialog.GetTableButton())->IsEnabled());
        EXPECT_FALSE(group.GetButton(dialog.GetSequenceButton())->IsEnabled());
        EXPECT_TRUE(group.GetButton(dialog.GetAbsentButton())->IsEnabled());
        // The preset choice has to be the one button that is enabled.
        EXPECT_EQ(group.GetSelectedButton(), dialog.GetAbsentButton());
        EXPECT_EQ(group.GetButton(dialog.GetAbsentButton())->GetTitle(), "Motifs Absent");
        EXPECT_TRUE(WindowProbe::ClippedTexts(dialog).empty());
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    new PPrintAnalysisDialog(PSiteSearchResult::Of(*model, PEnzymeList::motifs), "pVTR12");
    WindowProbe::Settle();
}

} // namespace
