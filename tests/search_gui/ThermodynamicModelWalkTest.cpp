// pUCA1 opened through File > Open, its design window and a pair search, and the windows a user
// opens on them, while the Preferences switch between the classic and the unified model: every
// window names the model in force and shows its figures, and so does every printout.
#include "ShellFixture.h"
#include "support/ButtonImages.h"
#include "support/CsvRows.h"
#include "support/NtthalFigures.h"
#include "support/OneDecimal.h"
#include "support/PdfGeometry.h"
#include "support/PdfText.h"
#include "support/TemporaryFolder.h"
#include "support/WorkedUnifiedTm.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer_gui/PInternalStabilityWindow.h"
#include "primer_gui/PPrimerPropertiesPanel.h"
#include "primer_gui/PStructureReportWindow.h"
#include "search_gui/PEditPrimerLine.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerInfoTable.h"
#include "database_gui/PPrimerLettersField.h"
#include "primer/PStructure.h"
#include "search/PMultiplexSet.h"
#include "search_gui/PMultiplexTableSource.h"
#include "search_gui/PMultiplexWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search_gui/PPrintMultiplexDialog.h"
#include "search_gui/PPrintPrimerDialog.h"
#include "search_gui/PPrintSearchResultsDialog.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "search_gui/PSearchResultGrid.h"
#include "search_gui/PSearchResultsWindow.h"
#include "shell/PPreferencesDialog.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>
#include <functional>
#include <iterator>
#include <regex>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUnified = "Unified model, salt correction Owczarzy 2008";
// The buffer the Preferences are given: 50 mM monovalent ions, 1.5 mM Mg2+, 0.6 mM dNTP and
// 50 nM strands (free Mg2+ 0.9 mM, sqrt(0.0009) / 0.05 = 0.6: the mixed regime).
const WorkedUnifiedTm::Buffer kBuffer{50, 1.5, 0.6, 50};

// The Tm a window must show for the letters under the unified model and the buffer.
std::string WorkedTm(const std::string& letters)
{
    return OneDecimal(WorkedUnifiedTm::Celsius(letters, WorkedUnifiedTm::Salt::owczarzy2008, kBuffer));
}

// ntthal at the same buffer, free energies at 25 degrees.
const NtthalFigures::Buffer kNtthalBuffer{50, 1.5, 0.6, 50, 25};

// The texts of the first entry of a structure report.
std::vector<std::string> FirstEntryOf(PWR_CWindow& report)
{
    std::vector<std::string> texts;
    for (PWR_CView* view : WindowProbe::FindAll<PWR_CScroller>(report).at(0)->GetSubviews()) {
        if (typeid(*view) != typeid(PWR_CSubview))
            continue;
        for (PWR_CView* item : static_cast<PWR_CSubview*>(view)->GetSubviews())
            if (auto* text = dynamic_cast<PWR_CText*>(item))
                texts.push_back(text->GetText());
        break;
    }
    return texts;
}

// A structure panel's title, with the line under it when a long one goes on there.
std::string PanelTitle(const PStructurePanel::Items& items)
{
    const std::string under = items[PStructurePanel::kLabel]->GetText();
    const std::string title = items[PStructurePanel::kTitle]->GetText();
    return under.empty() || under.find('=') != std::string::npos ? title : title + " " + under;
}

bool HasText(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string LettersOf(const std::string& text)
{
    std::string letters;
    for (char letter : text)
        if (std::isupper(static_cast<unsigned char>(letter)))
            letters += letter;
    return letters;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ThermodynamicModelWalkTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        document = OpenDesignOn(std::string(VANTIRO_FIXTURES) + "/search/genbank", {"pUCA1.gb"});
        ASSERT_NE(document, nullptr);
        designWindow = dynamic_cast<PPrimerDesignWindow*>(Design().GetWindow(PPrimerDesignDoc::kDesignWindow));
        ASSERT_NE(designWindow, nullptr);
    }

    PPrimerDesignDoc& Design() const { return document->GetDoc(); }

    // Preferences with only these fields changed, OK.
    void ChangePreferences(const std::vector<std::pair<PPreferencesDialog::Field, const char*>>& fields) const
    {
        responder.DriveModal([fields](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
            for (const auto& [field, text] : fields)
                dialog.GetField(field)->SetText(text);
            WindowProbe::ClickImage(dialog, kOkImage);
        });
        app->DoMenuCommand(CommandIds::kPreferencesItem);
        WindowProbe::Settle();
    }

    void Search()
    {
        SearchWithTheCriteriaShown(*document);
        ASSERT_NE(Design().GetResults().pairs, nullptr);
    }

    PSearchResultsWindow& Results() const
    {
        return dynamic_cast<PSearchResultsWindow&>(*Design().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
    }

    // The first pair's sense Tm as its row shows it; the row clicked makes it the current pair.
    std::string FirstPairsSenseTm() const
    {
        PSearchResultGrid& grid = *Results().GetGrid();
        PWR_CView* tm = grid.GetCell(0, 2);
        auto* text = dynamic_cast<PWR_CText*>(tm);
        if (text == nullptr)
            text = dynamic_cast<PWR_CText*>(dynamic_cast<PWR_CSubview&>(*tm).GetSubviews().at(0));
        const std::string shown = text->GetText();
        const PWR_CRect cell = grid.GetCellGlobalRect(0, 0);
        grid.MouseDown(PWR_CPoint(cell.left + 2, cell.top + 2), MOUSE_LEFT, false, false);
        WindowProbe::Settle();
        return Trimmed(shown);
    }

    void Choose(long item) const
    {
        designWindow->DoMenuCommand(item);
        WindowProbe::Settle();
    }

    PMultiplexWindow& Multiplex() const
    {
        Choose(CommandIds::kMultiplexItem);
        return dynamic_cast<PMultiplexWindow&>(*Design().GetWindow(PPrimerDesignDoc::kMultiplexWindow));
    }

    // The open window whose title begins with the text, named by its full title.
    static std::string TitleOf(const std::string& start)
    {
        std::string found;
        for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
            if (!window->IsClosed() && window->GetTitle().rfind(start, 0) == 0)
                found = window->GetTitle();
        return found;
    }

    static std::string Named(const std::string& title, bool unified)
    {
        return unified ? title + " - " + kUnified : title;
    }

    // Prints through a report's dialog, which the steps work, to a PDF file; its words.
    std::string Printed(const std::function<void(PWR_CWindow&)>& steps, const std::function<void()>& command)
    {
        const std::string pdf = folder.PathOf("printed.pdf");
        std::remove(pdf.c_str());
        responder.DriveModal(steps);
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        command();
        WindowProbe::Settle();
        std::string words = PdfWords(PdfText(pdf));
        // The PDF sets "fi" as one ligature glyph.
        for (std::size_t at; (at = words.find("\uFB01")) != std::string::npos;)
            words.replace(at, std::string("\uFB01").size(), "fi");
        return words;
    }

    PPrimerDesignDocument* document = nullptr;
    PPrimerDesignWindow* designWindow = nullptr;
    TemporaryFolder folder;
};

// Each window opened before the change names the model after it, and stops naming it when the
// classic model comes back; the stability graph (which takes the graph window's place) is
// figured anew each time.
TEST_F(ThermodynamicModelWalkTest, OpenWindowsNameTheModelAsThePreferencesChange)
{
    ChoosePcrBuffer(false);
    Search();
    Multiplex();
    for (long item : {CommandIds::kTmGraphItem, CommandIds::kSenseHairpinItem, CommandIds::kSenseDimerItem})
        Choose(item);
    const std::vector<std::string> titles = {PPrimerDesignWindow::TitleFor(Design()),
                                             "Multiplex/Nested Primers",
                                             "Graphical Sequence Analysis",
                                             "Hairpin Report (Sense Primer)",
                                             "Dimer Report (Sense Primer)"};
    for (const std::string& title : titles)
        ASSERT_EQ(TitleOf(title), title);
    ASSERT_EQ(TitleOf("Search Results"), "Search Results");
    for (const bool unified : {true, false, true, false}) {
        SCOPED_TRACE(unified ? "unified" : "classic");
        ChoosePcrBuffer(unified);
        for (const std::string& title : titles)
            EXPECT_EQ(TitleOf(title), Named(title, unified));
        // The list's own model, classic, is named: none.
        EXPECT_EQ(TitleOf("Search Results"),
                  unified ? "Search Results (found under earlier preferences)" : "Search Results");
    }

    Choose(CommandIds::kSenseStabilityItem);
    auto* stability =
        dynamic_cast<PInternalStabilityWindow*>(Design().GetWindow(PPrimerDesignDoc::kSenseStabilityWindow));
    ASSERT_NE(stability, nullptr);
    ASSERT_EQ(stability->GetTitle(), "Internal Stability");
    const std::vector<float> classicProfile = stability->GetProfile();
    for (const bool unified : {true, false}) {
        SCOPED_TRACE(unified ? "unified" : "classic");
        ChoosePcrBuffer(unified);
        EXPECT_EQ(stability->GetTitle(), Named("Internal Stability", unified));
        if (unified)
            EXPECT_NE(stability->GetProfile(), classicProfile);
        else
            EXPECT_EQ(stability->GetProfile(), classicProfile);
    }
}

// One primer's Tm as Search Results, Edit Primer and Multiplex show it equals the Tm worked
// from the papers for its letters; Multiplex, open before the change, figures its rows anew.
TEST_F(ThermodynamicModelWalkTest, WindowsShowTheUnifiedTmOfTheirPrimers)
{
    ChoosePcrBuffer(false);
    Search();
    PMultiplexWindow& multiplex = Multiplex();
    const PCPrimer& location = *multiplex.GetSet().GetSenseLocations().front();
    multiplex.ClickLocation(PMultiplexMap::Lane::kSense, location.GetPosition());
    PWR_CTable& table = *multiplex.GetTable();
    const std::string letters = LettersOf(table.GetShownText(0, PMultiplexTableSource::kSequenceColumn));
    ASSERT_EQ(letters, location.GetSequence().str());
    const std::string classicTm = Trimmed(table.GetShownText(0, PMultiplexTableSource::kTmColumn));
    ASSERT_NE(classicTm, WorkedTm(letters));

    ChoosePcrBuffer(true);
    EXPECT_EQ(Trimmed(table.GetShownText(0, PMultiplexTableSource::kTmColumn)), WorkedTm(letters));
    ChoosePcrBuffer(false);
    EXPECT_EQ(Trimmed(table.GetShownText(0, PMultiplexTableSource::kTmColumn)), classicTm);

    ChoosePcrBuffer(true);
    Search();
    ASSERT_EQ(Results().GetTitle(), std::string("Search Results - ") + kUnified);
    const auto& pair = *static_cast<const PPair*>(Design().GetResults().pairs->at(0));
    EXPECT_EQ(FirstPairsSenseTm(), WorkedTm(pair.GetSense()->GetSequence().str()));

    bool edited = false;
    responder.DriveModal([&edited](PWR_CWindow& window) {
        auto& edit = dynamic_cast<PEditPrimerWindow&>(window);
        edited = true;
        EXPECT_EQ(edit.GetTitle(), std::string("Edit Primer - ") + kUnified);
        EXPECT_EQ(edit.GetFigures()[3]->GetText(), WorkedTm(edit.GetPrimer().GetSequence().str()));
        WindowProbe::ClickImage(edit, 901);
    });
    Choose(CommandIds::kEditCurrentPrimerItem);
    EXPECT_TRUE(edited);
}

// Multiplex, open while the salt and the temperature change under the same model, figures its
// rows and cross dimers anew: the Tm is the one worked from the papers for the new buffer, the
// cross dimers those of a window opened afresh (whose members enter at the new temperature).
// A window opened after the change shows the new figures too, not those of the search.
TEST_F(ThermodynamicModelWalkTest, MultiplexFollowsEveryChangeOfTheConditions)
{
    ChoosePcrBuffer(true);
    Search();
    const auto enterFirstLocations = [this]() -> PMultiplexWindow& {
        PMultiplexWindow& multiplex = Multiplex();
        const PCPrimer& sense = *multiplex.GetSet().GetSenseLocations().front();
        const PCPrimer& antisense = *multiplex.GetSet().GetAntisenseLocations().front();
        multiplex.ClickLocation(PMultiplexMap::Lane::kSense, sense.GetPosition());
        multiplex.ClickLocation(PMultiplexMap::Lane::kAntisense,
                                antisense.GetPosition() + std::int32_t(antisense.GetSequence().length()) - 1);
        return multiplex;
    };
    const auto shownTm = [](PMultiplexWindow& multiplex) {
        return Trimmed(multiplex.GetTable()->GetShownText(0, PMultiplexTableSource::kTmColumn));
    };
    const auto dimerEnergies = [](PMultiplexWindow& multiplex) {
        std::vector<float> energies;
        for (const RWCollectable* dimer : multiplex.GetSet().GetCrossDimers())
            energies.push_back(static_cast<const PStructure*>(dimer)->GetFreeEnergy());
        return energies;
    };
    PMultiplexWindow& multiplex = enterFirstLocations();
    const std::string letters = LettersOf(multiplex.GetTable()->GetShownText(0, PMultiplexTableSource::kSequenceColumn));
    ASSERT_EQ(shownTm(multiplex), WorkedTm(letters));
    const std::vector<float> energiesAt25 = dimerEnergies(multiplex);
    ASSERT_FALSE(energiesAt25.empty());

    // 20 mM monovalent ions and 37 degrees, the model and salt correction as they were.
    ChangePreferences({{PPreferencesDialog::Monovalent, "20"}, {PPreferencesDialog::Temperature, "37.0"}});
    const std::string newTm =
        OneDecimal(WorkedUnifiedTm::Celsius(letters, WorkedUnifiedTm::Salt::owczarzy2008, {20, 1.5, 0.6, 50}));
    ASSERT_NE(newTm, WorkedTm(letters));
    EXPECT_EQ(shownTm(multiplex), newTm);
    const std::vector<float> refigured = dimerEnergies(multiplex);
    EXPECT_NE(refigured, energiesAt25);

    multiplex.Close();
    WindowProbe::Settle();
    PMultiplexWindow& reopened = enterFirstLocations();
    EXPECT_EQ(shownTm(reopened), newTm);
    EXPECT_EQ(dimerEnergies(reopened), refigured);
}

// The Internal Stability graph, open while the temperature changes under the same model, is
// figured again: it shows what a graph opened afresh shows at the new temperature.
TEST_F(ThermodynamicModelWalkTest, InternalStabilityFollowsTheTemperature)
{
    ChoosePcrBuffer(false);
    Search();
    Choose(CommandIds::kSenseStabilityItem);
    const auto stability = [this] {
        return dynamic_cast<PInternalStabilityWindow*>(Design().GetWindow(PPrimerDesignDoc::kSenseStabilityWindow));
    };
    ASSERT_NE(stability(), nullptr);
    const std::vector<float> at25 = stability()->GetProfile();
    ChangePreferences({{PPreferencesDialog::Temperature, "37.0"}});
    const std::vector<float> refigured = stability()->GetProfile();
    EXPECT_NE(refigured, at25);
    stability()->Close();
    WindowProbe::Settle();
    Choose(CommandIds::kSenseStabilityItem);
    ASSERT_NE(stability(), nullptr);
    EXPECT_EQ(stability()->GetProfile(), refigured);
}

// A list found before the salt and the temperature changed keeps the figures of its search and
// names its conditions: the window marks it and refills its rows' Ta Opt as they were, the export
// writes the same rows and names the conditions (classic, 50 + 4 sqrt(1000 x 1.5) = 204.9 mM,
// 50 nM, 25 degrees), the printout is marked and names them. A unified list printed under the
// classic model names the unified model.
TEST_F(ThermodynamicModelWalkTest, AListKeepsAndNamesTheConditionsItWasFoundUnder)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the reports would go to it, not to a PDF file";
    ChoosePcrBuffer(false);
    Search();
    const auto taOpt = [this] {
        Results().DoCommand(CommandIds::kShowSenseResultsCommand);
        Results().DoCommand(CommandIds::kShowPairResultsCommand);
        auto& cell = dynamic_cast<PWR_CSubview&>(*Results().GetGrid()->GetCell(0, 4));
        return Trimmed(dynamic_cast<PWR_CText&>(*cell.GetSubviews().at(0)).GetText());
    };
    const auto exported = [this](const std::string& name) {
        responder.AnswerFile(folder.PathOf(name));
        Results().DoMenuCommand(CommandIds::kExportResultsTsvItem);
        return CsvRows(folder.PathOf(name), true);
    };
    const std::string foundTa = taOpt();
    const auto foundRows = exported("found.tsv");
    ASSERT_GT(foundRows.size(), 1u);
    ASSERT_EQ(foundRows[0].back(), "conditions");
    const std::string conditions = "classic (Breslauer 1986), Na+ equivalent 204.9 mM, oligo 50000 pM, dG at 25 C";
    for (std::size_t row = 1; row < foundRows.size(); ++row)
        EXPECT_EQ(foundRows[row].back(), conditions) << row;

    ChangePreferences({{PPreferencesDialog::Monovalent, "20"}, {PPreferencesDialog::Temperature, "37.0"}});
    EXPECT_EQ(Results().GetTitle(), "Search Results (found under earlier preferences)");
    EXPECT_EQ(taOpt(), foundTa);
    EXPECT_EQ(exported("later.tsv"), foundRows);
    const std::string printed = Printed(
        [](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintSearchResultsDialog&>(dialog), kPrintImage); },
        [this] { Results().DoMenuCommand(CommandIds::kPrintSearchResultsItem); });
    EXPECT_NE(printed.find("Search Results (found under earlier preferences)"), std::string::npos) << printed.substr(0, 400);
    EXPECT_NE(printed.find("Found under: " + conditions), std::string::npos) << printed.substr(0, 400);

    ChoosePcrBuffer(true);
    Search();
    ChoosePcrBuffer(false);
    const std::string unified = Printed(
        [](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintSearchResultsDialog&>(dialog), kPrintImage); },
        [this] { Results().DoMenuCommand(CommandIds::kPrintSearchResultsItem); });
    EXPECT_NE(unified.find(kUnified), std::string::npos) << unified.substr(0, 400);
    EXPECT_EQ(Results().GetTitle(), std::string("Search Results (found under earlier preferences) - ") + kUnified);
}

// One set of figures a list: after the preferences changed, the printed pairs give the Ta Opt of
// the window's rows and of the TSV export made before the change, each pair's product Tm is the
// one its Ta Opt was figured from (Ta Opt = 0.3 x lower primer Tm + 0.7 x product Tm - 25, to
// the rounding of three figures of one decimal), and printing leaves the window's figures as
// they were. The "Found under" lines, which name the unified model's long list of conditions,
// stand inside the page and clear of the list's title.
TEST_F(ThermodynamicModelWalkTest, ThePrintoutGivesTheFiguresOfTheWindowAndTheExport)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    ChoosePcrBuffer(true);
    Search();
    Results().DoCommand(CommandIds::kShowPairResultsCommand);
    const std::size_t pairCount = Design().GetResults().pairs->entries();
    // Each shown pair row's sense Tm, anti-sense Tm and Ta Opt.
    const auto shownRows = [this, pairCount] {
        const auto textOf = [](PWR_CView* cell, std::size_t at) {
            return Trimmed(dynamic_cast<PWR_CText&>(*dynamic_cast<PWR_CSubview&>(*cell).GetSubviews().at(at)).GetText());
        };
        PSearchResultGrid& grid = *Results().GetGrid();
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < grid.GetNumRows() && std::size_t(row) < pairCount; ++row)
            rows.push_back({textOf(grid.GetCell(row, 2), 0), textOf(grid.GetCell(row, 2), 1),
                            textOf(grid.GetCell(row, 4), 0)});
        return rows;
    };
    const std::vector<std::vector<std::string>> shown = shownRows();
    ASSERT_GE(shown.size(), 3u);
    responder.AnswerFile(folder.PathOf("pairs.tsv"));
    Results().DoMenuCommand(CommandIds::kExportResultsTsvItem);
    const std::vector<std::vector<std::string>> exported = CsvRows(folder.PathOf("pairs.tsv"), true);
    ASSERT_EQ(exported.size(), pairCount + 1);
    const auto column = [&exported](const std::string& name) {
        return std::size_t(std::find(exported[0].begin(), exported[0].end(), name) - exported[0].begin());
    };

    ChangePreferences({{PPreferencesDialog::Monovalent, "20"}, {PPreferencesDialog::Temperature, "37.0"}});
    ASSERT_TRUE(Design().AreResultsOfEarlierConditions());
    const std::string printedWords =
        Printed([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintSearchResultsDialog&>(dialog), kPrintImage); },
                [this] { Results().DoMenuCommand(CommandIds::kPrintSearchResultsItem); });
    EXPECT_NE(printedWords.find("All Primer Pairs:"), std::string::npos) << "no pair is marked: all are printed";
    const std::string pdf = folder.PathOf("printed.pdf");
    // A pair's own line: its rating, product size, Ta Opt and product Tm, in the list's order.
    const std::string layout = PdfText(pdf);
    static const std::regex pairLine(R"(\n *(\d+) +(\d+) +(-?\d+\.\d) +(-?\d+\.\d) *(?=\n))");
    std::vector<std::smatch> printed;
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), pairLine); it != std::sregex_iterator(); ++it)
        printed.push_back(*it);
    ASSERT_EQ(printed.size(), pairCount) << layout.substr(0, 1200);
    for (std::size_t i = 0; i < pairCount; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i + 1));
        const std::vector<std::string>& row = exported[i + 1];
        EXPECT_EQ(printed[i][1].str(), row[column("pair_rating")]);
        EXPECT_EQ(printed[i][2].str(), row[column("product_size")]);
        EXPECT_EQ(printed[i][3].str(), row[column("ta_opt")]);
        if (i < shown.size()) {
            EXPECT_EQ(printed[i][3].str(), shown[i][2]);
        }
        const double lowerTm = std::min(std::stod(row[column("sense_tm")]), std::stod(row[column("antisense_tm")]));
        EXPECT_NEAR(0.3 * lowerTm + 0.7 * std::stod(printed[i][4].str()) - 25, std::stod(printed[i][3].str()), 0.12);
    }
    EXPECT_EQ(shownRows(), shown) << "printing figured the primers anew";

    const std::string box = PdfToolOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(box, size, std::regex(R"re(<page width="([\d.]+)")re")));
    const double pageWidth = std::stod(size[1].str());
    const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
    const auto found = std::find_if(words.begin(), words.end(), [](const PdfWord& word) { return word.text == "Found"; });
    const auto rating = std::find_if(words.begin(), words.end(), [](const PdfWord& word) { return word.text == "Rating"; });
    ASSERT_NE(found, words.end());
    ASSERT_NE(rating, words.end());
    std::vector<PdfWord> heading;
    std::copy_if(words.begin(), words.end(), std::back_inserter(heading),
                 [&rating](const PdfWord& word) { return word.bottom <= rating->top; });
    for (std::size_t a = 0; a < heading.size(); ++a) {
        EXPECT_GE(heading[a].left, 0) << heading[a].text;
        EXPECT_LE(heading[a].right, pageWidth) << heading[a].text;
        for (std::size_t b = a + 1; b < heading.size(); ++b) {
            const bool apart = heading[a].right <= heading[b].left || heading[b].right <= heading[a].left ||
                               heading[a].bottom <= heading[b].top || heading[b].bottom <= heading[a].top;
            EXPECT_TRUE(apart) << heading[a].text << " overprints " << heading[b].text;
        }
    }
}

// The printed Search Results, Multiplex and primer report name the model in force.
TEST_F(ThermodynamicModelWalkTest, PrintoutsNameTheUnifiedModel)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the reports would go to it, not to a PDF file";
    ChoosePcrBuffer(true);
    Search();
    const std::string results = Printed(
        [](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintSearchResultsDialog&>(dialog), kPrintImage); },
        [this] { Results().DoMenuCommand(CommandIds::kPrintSearchResultsItem); });
    EXPECT_NE(results.find(kUnified), std::string::npos) << results.substr(0, 400);

    PMultiplexWindow& multiplex = Multiplex();
    const PCPrimer& location = *multiplex.GetSet().GetSenseLocations().front();
    multiplex.ClickLocation(PMultiplexMap::Lane::kSense, location.GetPosition());
    const std::string multiplexed = Printed(
        [](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintMultiplexDialog&>(dialog), kPrintImage); },
        [&multiplex] { multiplex.DoMenuCommand(CommandIds::kPrintItem); });
    EXPECT_NE(multiplexed.find(kUnified), std::string::npos) << multiplexed.substr(0, 400);

    const std::string report = Printed(
        [](PWR_CWindow& dialog) { WindowProbe::ClickImage(dynamic_cast<PPrintPrimerDialog&>(dialog), kPrintImage); },
        [this] { designWindow->DoMenuCommand(CommandIds::kPrintPairItem); });
    EXPECT_NE(report.find(kUnified), std::string::npos) << report.substr(0, 400);
}

// Multiplex with the first sense and the first anti-sense location of the search shows, as
// the most stable of its dimers, the one ntthal finds the most stable among the two primers and
// each with itself: its free energy and its Tm. Under the classic model it shows the stem
// rules' figure, and the aligned one again when the unified model comes back.
TEST_F(ThermodynamicModelWalkTest, MultiplexShowsTheMostStableDimerNtthalFindsAmongItsPrimers)
{
    ASSERT_EQ(access(NtthalFigures::kProgram, X_OK), 0) << "run scripts/install-deps";
    ChoosePcrBuffer(true);
    Search();
    PMultiplexWindow& multiplex = Multiplex();
    const PCPrimer& sense = *multiplex.GetSet().GetSenseLocations().front();
    const PCPrimer& antisense = *multiplex.GetSet().GetAntisenseLocations().front();
    multiplex.ClickLocation(PMultiplexMap::Lane::kSense, sense.GetPosition());
    multiplex.ClickLocation(PMultiplexMap::Lane::kAntisense,
                            antisense.GetPosition() + std::int32_t(antisense.GetSequence().length()) - 1);
    ASSERT_EQ(multiplex.GetSet().GetRows().size(), 2u);
    const std::string first = sense.GetSequence().str();
    const std::string second = antisense.GetSequence().str();
    NtthalFigures best;
    for (const auto& [upper, lower] : {std::pair{first, first}, std::pair{first, second}, std::pair{second, second}}) {
        const NtthalFigures found = NtthalFigures::Of("ANY", upper, lower, kNtthalBuffer);
        if (found.formed && (!best.formed || found.freeEnergy < best.freeEnergy))
            best = found;
    }
    ASSERT_TRUE(best.formed) << first << " " << second;
    const PStructurePanel::Items& items = multiplex.GetStructureItems();
    const auto shown = [&items] { return items[PStructurePanel::kEnergy]->GetText(); };
    EXPECT_EQ(items[PStructurePanel::kTitle]->GetText(), "Most Stable Cross Dimer:");
    EXPECT_EQ(shown(), OneDecimal(best.freeEnergy) + " ") << first << " " << second;
    EXPECT_NE(items[PStructurePanel::kNotes]->GetText().find(", Tm = " + OneDecimal(best.meltingTemperature) + " \u00B0C"),
              std::string::npos)
        << items[PStructurePanel::kNotes]->GetText();
    const std::string aligned = shown();
    ChoosePcrBuffer(false);
    EXPECT_EQ(items[PStructurePanel::kNotes]->GetText().find("Tm ="), std::string::npos);
    ChoosePcrBuffer(true);
    EXPECT_EQ(shown(), aligned);
}

// Under the unified model a primer the alignment refuses says why it shows no structure where
// the structure would be: typed to 61 bases in Edit Primer and analysed, alone in Multiplex, and in the
// hairpin report and its printout; at 60 bases it shows its structures. Typed with an N it says why too.
TEST_F(ThermodynamicModelWalkTest, APrimerTooLongToAlignSaysWhyEveryWindowShowsNoStructure)
{
    const std::string tooLong = "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
    ChoosePcrBuffer(true);
    Search();
    std::string working = Design().GetWorkingSequence();
    for (char& letter : working)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    const std::string sixtyOne = working.substr(200, 61);
    const std::string sixty = sixtyOne.substr(0, 60);
    const std::string degenerate = sixty.substr(0, 10) + "N" + sixty.substr(11, 9);

    // What Edit Primer shows of an analysed primer: the panel's title, the rating and the marks'
    // pictures and tooltips.
    struct Shown {
        std::string title;
        std::string rating;
        std::vector<long> images;
        std::vector<std::string> tips;
    };
    Shown at60;
    Shown withN;
    Shown at61;
    bool sense = true;
    responder.DriveModal([&](PWR_CWindow& window) {
        auto& edit = dynamic_cast<PEditPrimerWindow&>(window);
        PEditPrimerLine& line = *edit.GetDnaLine();
        for (const auto& [letters, shown] :
             {std::pair{&sixty, &at60}, std::pair{&degenerate, &withN}, std::pair{&sixtyOne, &at61}}) {
            line.SetKeyFocus();
            PWR_SetLineTextSelection(line, 0, static_cast<int>(line.GetText().size()));
            WindowProbe::Type(line, *letters);
            WindowProbe::Click(*edit.GetAnalyzeButton());
            shown->title = PanelTitle(edit.GetStructureItems());
            shown->rating = edit.GetFigures()[0]->GetText();
            for (int kind = 0; kind < 3; ++kind) {
                shown->images.push_back(edit.GetIndicator(kind)->GetImageId());
                shown->tips.push_back(edit.GetIndicator(kind)->GetTitle());
            }
        }
        sense = edit.GetPrimer().GetStrand() != 0;
        WindowProbe::ClickImage(edit, kOkImage);
    });
    Choose(CommandIds::kEditCurrentPrimerItem);
    EXPECT_NE(at60.title, tooLong);
    EXPECT_FALSE(at60.title.empty());
    EXPECT_EQ(at61.title, tooLong);
    // At 60 bases the marks are pictures and the rating a number; at 61 nothing was looked for.
    for (const long image : at60.images)
        EXPECT_TRUE(image == PPrimerPropertiesPanel::kStructuresFoundImage ||
                    image == PPrimerPropertiesPanel::kNoneFoundImage)
            << image;
    EXPECT_NE(at60.rating, "–");
    EXPECT_FALSE(at60.rating.empty());
    EXPECT_EQ(at61.images, std::vector<long>(3, PPrimerPropertiesPanel::kNotCheckedImage));
    EXPECT_EQ(at61.tips, std::vector<std::string>(3, tooLong));
    EXPECT_EQ(at61.rating, "–");
    const std::string notPlain = "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has N.";
    EXPECT_EQ(withN.title, notPlain);
    EXPECT_EQ(withN.images, std::vector<long>(3, PPrimerPropertiesPanel::kNotCheckedImage));
    EXPECT_EQ(withN.tips, std::vector<std::string>(3, notPlain));
    EXPECT_EQ(withN.rating, "–");

    // The design window shows the edited pair the same way: the primer's marks and rating, the
    // cross-dimer mark and the pair's rating.
    const auto& cells = designWindow->GetInfoCells();
    EXPECT_EQ(cells[sense ? PPrimerInfoTable::kSenseRow : PPrimerInfoTable::kAntisenseRow][0]->GetText(), "–");
    EXPECT_NE(cells[sense ? PPrimerInfoTable::kAntisenseRow : PPrimerInfoTable::kSenseRow][0]->GetText(), "–");
    EXPECT_EQ(cells[PPrimerInfoTable::kProductRow][0]->GetText(), "–");
    for (int kind = 0; kind < 3; ++kind) {
        const PWR_CButton& mark = *designWindow->GetStructureButton(sense ? kind : kind + 3);
        EXPECT_EQ(mark.GetImageId(), PPrimerPropertiesPanel::kNotCheckedImage) << kind;
        EXPECT_EQ(mark.GetTitle(), tooLong) << kind;
    }
    const PWR_CButton& crossDimerMark = *designWindow->GetStructureButton(PPrimerDesignWindow::kCrossDimerSelection);
    EXPECT_EQ(crossDimerMark.GetImageId(), PPrimerPropertiesPanel::kNotCheckedImage);
    EXPECT_EQ(crossDimerMark.GetTitle(), tooLong);

    // The edited primer is the pair's: its hairpin report says so, on screen and on paper.
    Choose(sense ? CommandIds::kSenseHairpinItem : CommandIds::kAntisenseHairpinItem);
    auto* report = dynamic_cast<PStructureReportWindow*>(
        document->GetReportWindow(sense ? PReportOwner::kSenseHairpinReport : PReportOwner::kAntisenseHairpinReport));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ((sense ? Design().GetCurrentPair()->GetSense() : Design().GetCurrentPair()->GetAntisense())
                  ->GetSequence()
                  .length(),
              61u);
    EXPECT_TRUE(HasText(FirstEntryOf(*report), "Hairpins and dimers are aligned for oligos"));
    EXPECT_TRUE(HasText(FirstEntryOf(*report), "of at most 60 bases; this one has 61."));
    EXPECT_EQ(report->GetPrintBlocks(), (std::vector<PReportPrintLines::Block>{{tooLong}}));

    // Alone in Multiplex, typed by Add Primer: no dimer, and why.
    PMultiplexWindow& multiplex = Multiplex();
    responder.DriveModal([&](PWR_CWindow& dialog) {
        PWR_PNLineText& seqNo = *WindowProbe::FindAll<PWR_PNLineText>(dialog).at(0);
        WindowProbe::ClearField(seqNo);
        WindowProbe::Type(seqNo, "201");
        WindowProbe::Type(*WindowProbe::FindAll<PPrimerLettersField>(dialog).at(0), sixtyOne);
        WindowProbe::ClickImage(dialog, kOkImage);
        if (!dialog.IsClosed())
            WindowProbe::ClickImage(dialog, kCancelImage);
    });
    multiplex.DoMenuCommand(CommandIds::kAddPrimerItem);
    ASSERT_EQ(multiplex.GetSet().GetRows().size(), 1u);
    EXPECT_EQ(PanelTitle(multiplex.GetStructureItems()), tooLong);
}

} // namespace

// The sense primer's hairpin and dimer reports, open while the model changes, show the aligned
// structure under the unified model, its free energy and Tm those ntthal gives the primer, and
// the stem rules' figures again under the classic model.
TEST_F(ThermodynamicModelWalkTest, StructureReportsShowTheAlignedFiguresUnderTheUnifiedModel)
{
    ASSERT_EQ(access(NtthalFigures::kProgram, X_OK), 0) << "run scripts/install-deps";
    ChoosePcrBuffer(false);
    Search();
    const std::string letters = Design().GetCurrentPair()->GetSense()->GetSequence().str();
    const struct {
        long command;
        PReportOwner::Report report;
        NtthalFigures aligned;
    } reports[] = {{CommandIds::kSenseHairpinItem, PReportOwner::kSenseHairpinReport,
                    NtthalFigures::Of("HAIRPIN", letters, "", kNtthalBuffer)},
                   {CommandIds::kSenseDimerItem, PReportOwner::kSenseDimerReport,
                    NtthalFigures::Of("ANY", letters, letters, kNtthalBuffer)}};
    std::vector<std::vector<std::string>> classic;
    for (const auto& entry : reports) {
        Choose(entry.command);
        ASSERT_NE(document->GetReportWindow(entry.report), nullptr);
        classic.push_back(FirstEntryOf(*document->GetReportWindow(entry.report)));
    }
    for (const bool unified : {true, false, true}) {
        SCOPED_TRACE(unified ? "unified" : "classic");
        ChoosePcrBuffer(unified);
        for (std::size_t i = 0; i < std::size(reports); ++i) {
            const std::vector<std::string> shown = FirstEntryOf(*document->GetReportWindow(reports[i].report));
            if (!unified) {
                EXPECT_EQ(shown, classic[i]);
                continue;
            }
            ASSERT_TRUE(reports[i].aligned.formed) << letters;
            EXPECT_NE(shown, classic[i]);
            EXPECT_TRUE(HasText(shown, OneDecimal(reports[i].aligned.freeEnergy) + " ")) << letters << " " << i;
            const std::string tm = ", Tm = " + OneDecimal(reports[i].aligned.meltingTemperature) + " \u00B0C";
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&tm](const std::string& text) {
                return text.find(tm) != std::string::npos;
            })) << letters << " " << i << " " << tm;
        }
    }
}
