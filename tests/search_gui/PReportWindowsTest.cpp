#include "PDesignDocumentFixture.h"
#include "support/TemporaryFolder.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer_gui/PStructureReportWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

struct ReportCase {
    long command;
    PReportOwner::Report report;
    const char* title;
    bool sense;
    int kind;
};

constexpr ReportCase kReports[] = {
    {530, PReportOwner::kSenseHairpinReport, "Hairpin Report (Sense Primer)", true, 0},
    {531, PReportOwner::kAntisenseHairpinReport, "Hairpin Report (Anti-sense Primer)", false, 0},
    {532, PReportOwner::kSenseDimerReport, "Dimer Report (Sense Primer)", true, 1},
    {533, PReportOwner::kAntisenseDimerReport, "Dimer Report (Anti-sense Primer)", false, 1},
    {534, PReportOwner::kSenseFalsePrimingReport, "False Priming Sites Report (Sense Primer)", true, 2},
    {536, PReportOwner::kAntisenseFalsePrimingReport, "False Priming Sites Report (Anti-sense Primer)", false, 2},
};

// What one entry of a report window shows.
struct Entry {
    std::string number;
    std::vector<std::string> texts;
};

std::vector<Entry> EntriesOf(PWR_CWindow& window)
{
    std::vector<Entry> entries;
    PWR_CScroller* scroller = WindowProbe::FindAll<PWR_CScroller>(window).at(0);
    std::string number;
    for (PWR_CView* view : scroller->GetSubviews()) {
        if (auto* label = dynamic_cast<PWR_CText*>(view)) {
            number = label->GetText();
        } else if (typeid(*view) == typeid(PWR_CSubview)) {
            Entry entry{number, {}};
            for (PWR_CView* item : static_cast<PWR_CSubview*>(view)->GetSubviews())
                if (auto* text = dynamic_cast<PWR_CText*>(item))
                    entry.texts.push_back(text->GetText());
            entries.push_back(entry);
            number.clear();
        }
    }
    return entries;
}

bool Shows(const Entry& entry, const std::string& text)
{
    return std::find(entry.texts.begin(), entry.texts.end(), text) != entry.texts.end();
}

std::string Energy(const PStructure& structure)
{
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.1f ", double(structure.GetFreeEnergy()));
    return energy;
}

class ReportWindowsTest : public DesignDocumentTest {
protected:
    PStructureReportWindow* Report(PReportOwner::Report report) const
    {
        return dynamic_cast<PStructureReportWindow*>(document->GetReportWindow(report));
    }
    PCPrimer& PrimerOf(bool sense) const
    {
        return sense ? *document->GetCurrentPair()->GetSense() : *document->GetCurrentPair()->GetAntisense();
    }
    // Checks each entry against the engine's structure of the same place.
    void ExpectEngineOrder(PWR_CWindow& window, const RWSortedVector* list, const char* what)
    {
        const std::vector<Entry> entries = EntriesOf(window);
        const std::size_t count = list ? std::min<std::size_t>(list->entries(), 50) : 0;
        ASSERT_EQ(entries.size(), std::max<std::size_t>(count, 1)) << what;
        for (std::size_t i = 0; i < count; ++i) {
            const auto& structure = *static_cast<const PStructure*>(list->at(i));
            EXPECT_EQ(entries[i].number, std::to_string(i + 1) + ".") << what << i;
            EXPECT_TRUE(Shows(entries[i], Energy(structure))) << what << i;
            EXPECT_TRUE(Shows(entries[i], structure.GetLine1().str())) << what << i;
            EXPECT_TRUE(Shows(entries[i], structure.GetLine2().str())) << what << i;
        }
        if (count == 0) {
            EXPECT_EQ(entries[0].number, "") << what;
        }
    }
    // The title shows whole, and every line of every entry fits beside the vertical scroll bar
    // without scrolling sideways.
    void ExpectWideEnough(PWR_CWindow& window, const char* what)
    {
        QFont font = QApplication::font();
        font.setBold(true);
        EXPECT_GE(window.GetFrameWidget()->width(),
                  QFontMetrics(font).horizontalAdvance(QString::fromStdString(window.GetTitle())) + 2 * (24 + 3 * 24))
            << what;
        PWR_CScroller& scroller = *WindowProbe::FindAll<PWR_CScroller>(window).at(0);
        const UNITS room = scroller.GetFrame().Width() - 16;
        for (PWR_CView* view : scroller.GetSubviews()) {
            if (typeid(*view) != typeid(PWR_CSubview))
                continue;
            for (PWR_CText* text : WindowProbe::FindAll<PWR_CText>(static_cast<PWR_CSubview&>(*view)))
                EXPECT_LE(view->GetFrame().left + text->GetFrame().right, room) << what << ": " << text->GetText();
        }
    }
    std::string PrintToPdf(PWR_CWindow& window)
    {
        const std::string pdf = folder.PathOf("report.pdf");
        responder.AnswerFile(pdf);
        window.DoMenuCommand(CommandIds::kPrintItem);
        return PdfText(pdf);
    }

    TemporaryFolder folder;
};

TEST_F(ReportWindowsTest, EachReportListsEveryStructureOfItsPrimerInTheEnginesOrder)
{
    for (const ReportCase& entry : kReports) {
        document->DoMenuCommand(entry.command);
        PStructureReportWindow* window = Report(entry.report);
        ASSERT_NE(window, nullptr) << entry.title;
        EXPECT_EQ(window->GetTitle(), entry.title);
        EXPECT_TRUE(document->IsWindowOpen(window));
        UNITS width = 0;
        UNITS height = 0;
        window->GetMinSize(&width, &height);
        EXPECT_EQ(width, 360);
        EXPECT_EQ(height, 240);
        EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kFindItem));
        EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kSensePrimerItem));
        ExpectEngineOrder(*window, PrimerOf(entry.sense).GetStructures(entry.kind), entry.title);
        ExpectWideEnough(*window, entry.title);
    }
    // All six stand open together, one window each.
    for (const ReportCase& entry : kReports)
        EXPECT_TRUE(document->IsWindowOpen(Report(entry.report))) << entry.title;
}

TEST_F(ReportWindowsTest, ChoosingAnOpenReportAgainBringsItForwardAndAClosedOneIsMadeAnew)
{
    document->DoMenuCommand(CommandIds::kSenseDimerItem);
    PStructureReportWindow* first = Report(PReportOwner::kSenseDimerReport);
    document->DoMenuCommand(CommandIds::kAntisenseDimerItem);
    document->DoMenuCommand(CommandIds::kSenseDimerItem);
    EXPECT_EQ(Report(PReportOwner::kSenseDimerReport), first);
    EXPECT_EQ(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow(), first);

    first->Close();
    WindowProbe::Settle();
    EXPECT_EQ(document->GetReportWindow(PReportOwner::kSenseDimerReport), nullptr);
    document->DoMenuCommand(CommandIds::kSenseDimerItem);
    PStructureReportWindow* second = Report(PReportOwner::kSenseDimerReport);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(document->IsWindowOpen(second));
}

// Esc closes a report as its close button does; choosing it again makes it anew.
TEST_F(ReportWindowsTest, EscClosesAReport)
{
    document->DoMenuCommand(CommandIds::kSenseHairpinItem);
    document->DoMenuCommand(CommandIds::kCrossDimerItem);
    for (PReportOwner::Report report : {PReportOwner::kSenseHairpinReport, PReportOwner::kCrossDimerReport}) {
        PStructureReportWindow* window = Report(report);
        ASSERT_NE(window, nullptr) << report;
        WindowProbe::PressKey(*window, "Esc");
        WindowProbe::Settle();
        EXPECT_EQ(document->GetReportWindow(report), nullptr) << report;
    }
    document->DoMenuCommand(CommandIds::kSenseHairpinItem);
    EXPECT_NE(Report(PReportOwner::kSenseHairpinReport), nullptr);
}

TEST_F(ReportWindowsTest, TheCrossDimerReportListsThePairsCrossDimers)
{
    document->DoMenuCommand(CommandIds::kCrossDimerItem);
    PStructureReportWindow* window = Report(PReportOwner::kCrossDimerReport);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Cross Dimer Report");
    const RWSortedVector* dimers = document->GetCurrentPair()->GetCrossDimers();
    ExpectEngineOrder(*window, dimers, "cross dimers");
    const std::vector<Entry> entries = EntriesOf(*window);
    if (dimers == nullptr || dimers->isEmpty())
        EXPECT_TRUE(Shows(entries[0], "No Cross Dimers Found"));
    else
        EXPECT_TRUE(Shows(entries[0], "Most Stable Cross Dimer:"));
}

TEST_F(ReportWindowsTest, AReportFollowsTheCurrentPairWhenItIsReplaced)
{
    document->DoMenuCommand(CommandIds::kSenseDimerItem);
    document->DoMenuCommand(CommandIds::kCrossDimerItem);
    PStructureReportWindow* dimers = Report(PReportOwner::kSenseDimerReport);
    PStructureReportWindow* crossDimers = Report(PReportOwner::kCrossDimerReport);
    const std::string before = PrimerOf(true).GetSequence().str();

    // The old pair and its primers are freed; the open windows show the new ones.
    ASSERT_TRUE(document->GetDoc().MakeCurrentPair(120, 400));
    ASSERT_NE(PrimerOf(true).GetSequence().str(), before);
    EXPECT_EQ(Report(PReportOwner::kSenseDimerReport), dimers);
    EXPECT_TRUE(document->IsWindowOpen(dimers));
    ExpectEngineOrder(*dimers, PrimerOf(true).GetDimers(), "dimers after");
    EXPECT_TRUE(document->IsWindowOpen(crossDimers));
    ExpectEngineOrder(*crossDimers, document->GetCurrentPair()->GetCrossDimers(), "cross dimers after");
}

TEST_F(ReportWindowsTest, APrintedReportHoldsEveryLineOfEveryEntryInOrder)
{
    for (long command : {CommandIds::kSenseDimerItem, CommandIds::kAntisenseHairpinItem, CommandIds::kCrossDimerItem}) {
        document->DoMenuCommand(command);
        auto* window = dynamic_cast<PStructureReportWindow*>(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow());
        ASSERT_NE(window, nullptr) << command;
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kPrintItem));
        const std::string printed = PdfWords(PrintToPdf(*window));
        ASSERT_FALSE(printed.empty()) << command;
        EXPECT_NE(printed.find(window->GetTitle()), std::string::npos);
        std::size_t from = 0;
        for (const auto& block : window->GetPrintBlocks()) {
            for (const std::string& line : block) {
                const std::string wanted = PdfWords(line);
                if (wanted.empty())
                    continue;
                const std::size_t found = printed.find(wanted, from);
                ASSERT_NE(found, std::string::npos) << wanted << " after " << from << " in\n" << printed;
                from = found + wanted.size();
            }
        }
    }
}

// The words of a printed line with the column each starts at, counted in letters (a UTF-8
// letter such as the Delta takes more than one byte).
std::vector<std::pair<std::size_t, std::string>> Tokens(const std::string& line)
{
    std::vector<std::pair<std::size_t, std::string>> tokens;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const auto letters = std::count_if(line.begin(), line.begin() + std::ptrdiff_t(at),
                                           [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
        tokens.emplace_back(std::size_t(letters), line.substr(at, end - at));
        at = line.find_first_not_of(' ', end);
    }
    return tokens;
}

// On paper every letter, bond mark and label of the cross dimer report stands in its column,
// as in the window: each word of a printed line starts its column's width times its column from
// the margin, so each bar stands between the letters it joins.
TEST_F(ReportWindowsTest, PrintedStructuresKeepEveryMarkInItsLettersColumn)
{
    document->DoMenuCommand(CommandIds::kCrossDimerItem);
    auto* window = dynamic_cast<PStructureReportWindow*>(PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow());
    ASSERT_NE(window, nullptr);
    PrintToPdf(*window);
    const std::vector<PdfPage> pages = ReadPdfPages(folder.PathOf("report.pdf"));
    ASSERT_FALSE(pages.empty());
    std::vector<PdfWord> starts = pages[0].Find("1.");
    ASSERT_EQ(starts.size(), 1u);
    const double margin = starts[0].left;
    const double column = (starts[0].right - starts[0].left) / 2;
    std::vector<std::string> lines;
    for (const auto& block : window->GetPrintBlocks())
        for (const std::string& line : block)
            if (!Tokens(line).empty())
                lines.push_back(line);
    PdfWord at = starts[0];
    std::size_t compared = 0;
    for (const std::string& line : lines) {
        std::vector<PdfWord> words = pages[0].LineAfter({"", 0, at.top, margin - 1, at.bottom});
        if (words.empty())
            break;
        const auto tokens = Tokens(line);
        ASSERT_EQ(words.size(), tokens.size()) << line;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(words[i].text, tokens[i].second) << line;
            EXPECT_NEAR(words[i].left, margin + double(tokens[i].first) * column, column / 2) << line;
        }
        ++compared;
        at = {"", 0, words[0].bottom + 0.5, 0, words[0].bottom + 1};
        const auto below = std::min_element(pages[0].words.begin(), pages[0].words.end(),
                                            [&at](const PdfWord& a, const PdfWord& b) {
                                                const bool aBelow = a.top >= at.top - 1;
                                                const bool bBelow = b.top >= at.top - 1;
                                                return aBelow != bBelow ? aBelow : a.top < b.top;
                                            });
        if (below == pages[0].words.end() || below->top < at.top - 1)
            break;
        at = *below;
    }
    EXPECT_GE(compared, 3u * 5u);
}

}  // namespace
