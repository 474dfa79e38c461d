// The primer design window on a design document: the strip with the current primer, the
// primer information table, the strand switches, Find, direct selection and the structure
// panel.
#include "GuiTest.h"
#include "PDesignWindowFixture.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CModel.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_cb.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "store/PNumberLine.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PPrimerDesignWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A fixed pseudo-random sequence: the same letters in every run.
std::string Letters(std::size_t count)
{
    std::string text;
    unsigned state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        text += "ACGT"[(state >> 16) & 3u];
    }
    return text;
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class DesignWindowTest : public PDesignWindowFixture {
protected:
    PPrimerDesignWindow& OpenWindow(int32_t firstBaseNumber = 1, std::size_t length = 400)
    {
        sequence = Letters(length);
        Open(sequence, firstBaseNumber);
        return ShowWindow();
    }

    // Clicks the strip just left of the base boundary, as a user would.
    void ClickBoundary(int32_t boundary)
    {
        PDesignStrip& strip = window->GetStrip();
        const int x = strip.SequenceLeft() + (boundary - strip.GetStart()) * strip.CharWidth() - 2;
        const PWR_CRect area = strip.HitArea();
        strip.MouseDown(PWR_CPoint(x, (area.Top() + area.Bottom()) / 2), 0, false, false);
    }

    void FindWithDialog(const std::string& startNumber, const std::string& pattern)
    {
        TestResponder::Global().DriveModal([startNumber, pattern](PWR_CWindow& dialog) {
            auto fields = WindowProbe::FindAll<PWR_PNLineText>(dialog);
            WindowProbe::ClearField(*fields.at(0));
            WindowProbe::Type(*fields.at(0), startNumber);
            WindowProbe::ClearField(*fields.at(1));
            WindowProbe::Type(*fields.at(1), pattern);
            WindowProbe::ClickImage(dialog, 900);
        });
        window->DoMenuCommand(CommandIds::kFindItem);
    }

    std::string sequence;
};

// The window opens five eighths of the screen wide, never narrower than its content; a wider
// window stretches the strip, which then shows a base more for each letter's width gained.
TEST_F(DesignWindowTest, AWiderWindowShowsMoreBasesInTheStrip)
{
    EXPECT_EQ(PPrimerDesignWindow::OpeningWidth(1600), 1000);
    EXPECT_EQ(PPrimerDesignWindow::OpeningWidth(1020), 637);
    EXPECT_EQ(PPrimerDesignWindow::OpeningWidth(800), 636);
    PPrimerDesignWindow& shown = OpenWindow(1, 2000);
    PDesignStrip& strip = shown.GetStrip();
    const PWR_CRect before = strip.GetFrame();
    const int32_t basesBefore = strip.GetVisibleBases();
    ASSERT_EQ(strip.SequenceLine().size(), std::size_t(basesBefore));
    QWidget* canvas = shown.GetCanvas();
    canvas->resize(canvas->width() + 40 * strip.CharWidth(), canvas->height());
    EXPECT_EQ(strip.GetFrame().Width(), before.Width() + 40 * strip.CharWidth());
    EXPECT_EQ(strip.GetFrame().Height(), before.Height());
    EXPECT_EQ(strip.GetVisibleBases(), basesBefore + 40);
    EXPECT_EQ(strip.SequenceLine().size(), std::size_t(basesBefore + 40));
}

TEST_F(DesignWindowTest, OpensOnTheAntisensePrimerOverTheSenseStrand)
{
    PPrimerDesignWindow& shown = OpenWindow();
    EXPECT_EQ(shown.GetTitle(), "Primer Design");
    EXPECT_TRUE(shown.GetAntisenseSwitch()->IsDown());
    EXPECT_FALSE(shown.GetSenseSwitch()->IsDown());
    EXPECT_TRUE(document->IsAntisenseCurrent());
    const PDesignStrip& strip = shown.GetStrip();
    EXPECT_EQ(strip.GetStart(), 0);
    EXPECT_EQ(strip.SequenceLine(), sequence.substr(0, static_cast<std::size_t>(strip.GetVisibleBases())));
    // The default anti-sense primer at the first base: its label stands right before it.
    const std::string line = strip.MarkLine();
    EXPECT_EQ(line.substr(0, 2), "3'");
    EXPECT_EQ(line.substr(2, 20), document->GetWorkingAntisense().substr(0, 20));
    // Every base of it pairs with the sense strand below.
    EXPECT_EQ(strip.TickColumns().size(), 20u);
    EXPECT_TRUE(shown.GetStructureButton(0)->IsDown());
    EXPECT_FALSE(shown.GetMenuBar()->IsEnabled(CommandIds::kPrintSearchResultsItem));
    EXPECT_TRUE(shown.GetMenuBar()->IsChecked(CommandIds::kAntisensePrimerItem));
    // Nothing of the window lies outside a 1280 by 1024 screen.
    EXPECT_LE(shown.GetFrame().Width(), 1280);
    EXPECT_LE(shown.GetFrame().Height(), 1024);
}

TEST_F(DesignWindowTest, StripAndSeqNoFollowTheUsersNumbering)
{
    struct Case {
        int32_t firstBase;
        int senseSeqNo;
        int antisenseSeqNo;
    } const cases[] = {
        // Sense primer from index 100, anti-sense primer over indexes 150 to 169 (its 5' end).
        {1, 101, 170},
        {-10, 91, 160},
        {-120, -20, 50},
    };
    for (const Case& c : cases) {
        OpenWindow(c.firstBase);
        ShowPair(100, 150);
        const PDesignStrip& strip = window->GetStrip();
        // The current (anti-sense) primer stands 20 bases in.
        EXPECT_EQ(strip.GetStart(), 130) << c.firstBase;
        EXPECT_EQ(strip.MarkLine().substr(22, 20), document->GetWorkingAntisense().substr(150, 20)) << c.firstBase;
        const auto& cells = window->GetInfoCells();
        EXPECT_EQ(cells[PPrimerInfoTable::kSenseRow][1]->GetText(), std::to_string(c.senseSeqNo)) << c.firstBase;
        EXPECT_EQ(cells[PPrimerInfoTable::kAntisenseRow][1]->GetText(), std::to_string(c.antisenseSeqNo))
            << c.firstBase;
        EXPECT_EQ(strip.NumberLine(), PNumberLine::Build(130 + c.firstBase, c.firstBase, strip.GetShownCount(), false));
        window->Close();
        window = nullptr;
        WindowProbe::Settle();
    }
}

// Numbered from -5, the sense primer ACCGCATACCACCCTGGGGT at 40 starts at 35 + 1 (no base 0) and
// the anti-sense primer ATGAGACGAATCAATCAAAC over 230 to 249 ends at 244 + 1. At 250 pM and
// 204.9 mM of Na+ equivalent (the default preferences) and 25 degrees their figures are, from
// the steps' sums: Tm 65.74 and 49.39, GC% 65 and 35, free energy -43.50 and -33.83, 6143.03 x
// 5.4083 / 1000 = 33.22 and 6207.11 x 4.7304 / 1000 = 29.36 ug/OD. The product of 210 bases
// holds 104 G+C (49.52 %): Tm 81.5 - 12.40 + 20.30 - (500 div 210 = 2) = 87.41, Ta 0.3 x 49.39
// + 0.7 x 87.41 - 25 = 51.00. The ratings are the engine's, worked from the structures it finds.
TEST_F(DesignWindowTest, TheTablesCellsShowTheEnginesFigures)
{
    OpenWindow(-5);
    ShowPair(40, 230);
    const PPair& pair = *document->GetCurrentPair();
    const auto& cells = window->GetInfoCells();
    const auto shown = [&cells](int row) {
        std::vector<std::string> texts;
        for (std::size_t column = 0; column < PPrimerInfoTable::kValueColumns; ++column)
            texts.push_back(cells[row][column]->GetText());
        return texts;
    };
    EXPECT_EQ(shown(PPrimerInfoTable::kSenseRow),
              (std::vector<std::string>{std::to_string(pair.GetSense()->GetRating()), "36", "20", "65.7", "65.0",
                                        "-43.5", "33.2", "1", "--"}));
    EXPECT_EQ(shown(PPrimerInfoTable::kAntisenseRow),
              (std::vector<std::string>{std::to_string(pair.GetAntisense()->GetRating()), "245", "20", "49.4", "35.0",
                                        "-33.8", "29.4", "1", "--"}));
    PPair fresh(pair.GetSense(), pair.GetAntisense());
    EXPECT_EQ(shown(PPrimerInfoTable::kProductRow),
              (std::vector<std::string>{std::to_string(fresh.GetRating()), "--", "210", "87.4 ", "49.5 ", "--", "--",
                                        "--", "51.0 "}));
}

TEST_F(DesignWindowTest, SwitchingToTheSensePrimerShowsTheAntisenseStrand)
{
    OpenWindow();
    ShowPair(100, 150);
    WindowProbe::Click(*window->GetSenseSwitch());
    EXPECT_FALSE(document->IsAntisenseCurrent());
    EXPECT_TRUE(window->GetSenseSwitch()->IsDown());
    EXPECT_FALSE(window->GetAntisenseSwitch()->IsDown());
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(CommandIds::kSensePrimerItem));
    const PDesignStrip& strip = window->GetStrip();
    // The primer stands 10 to 14 bases from the left edge: (100 / 5 - 2) * 5 = 90.
    EXPECT_EQ(strip.GetStart(), 90);
    EXPECT_EQ(strip.SequenceLine().substr(0, 10), document->GetWorkingAntisense().substr(90, 10));
    EXPECT_EQ(strip.MarkLine().substr(12, 20), sequence.substr(100, 20));
    window->DoMenuCommand(CommandIds::kAntisensePrimerItem);
    EXPECT_TRUE(document->IsAntisenseCurrent());
    EXPECT_EQ(strip.GetStart(), 140);
}

TEST_F(DesignWindowTest, FindSearchesTheStrandTheStripShows)
{
    OpenWindow();
    const std::string senseTarget = sequence.substr(300, 12);
    const std::string antisenseTarget = document->GetWorkingAntisense().substr(250, 12);
    // Anti-sense primer current: the sense strand.
    FindWithDialog("1", senseTarget);
    const PDesignStrip& strip = window->GetStrip();
    ASSERT_EQ(strip.GetFindStart(), static_cast<int32_t>(sequence.find(senseTarget)));
    EXPECT_EQ(strip.GetStart(), strip.GetFindStart() / 5 * 5);
    // Sense primer current: the anti-sense strand.
    window->DoMenuCommand(CommandIds::kSensePrimerItem);
    FindWithDialog("1", antisenseTarget);
    EXPECT_EQ(strip.GetFindStart(), static_cast<int32_t>(document->GetWorkingAntisense().find(antisenseTarget)));
    EXPECT_EQ(window->GetLastPattern(), antisenseTarget);
}

TEST_F(DesignWindowTest, FindNextGoesOnAfterTheHitAndSaysWhenNothingFollows)
{
    OpenWindow(-20);
    const std::string pattern = sequence.substr(10, 3);
    const auto first = static_cast<int32_t>(sequence.find(pattern));
    // Base -20 is index 0; the search starts at the base typed.
    FindWithDialog("-20", pattern);
    EXPECT_EQ(window->GetStrip().GetFindStart(), first);
    window->DoMenuCommand(CommandIds::kFindNextItem);
    const auto second = static_cast<int32_t>(sequence.find(pattern, static_cast<std::size_t>(first) + 1));
    EXPECT_EQ(window->GetStrip().GetFindStart(), second);
    TestResponder::Global().AnswerPrompt("OK");
    FindWithDialog("179", "TTTTTTTTTTTTTTTTTTTTTT");
    EXPECT_EQ(TestResponder::Global().GetPrompts().back().text,
              "The pattern TTTTTTTTTTTTTTTTTTTTTT could not be found after the current position.");
    EXPECT_EQ(window->GetStrip().GetFindStart(), -1);
    EXPECT_EQ(window->GetStrip().GetStart(), 0);
}

TEST_F(DesignWindowTest, AClickMakesTheCurrentStrandsPrimerEndingAtTheBoundary)
{
    OpenWindow();
    ShowPair(100, 150);
    // Anti-sense primer: it starts at the boundary.
    ClickBoundary(160);
    EXPECT_EQ(document->GetCurrentPair()->GetAntisense()->GetPosition(), 160);
    EXPECT_EQ(document->GetCurrentPair()->GetSense()->GetPosition(), 100);
    // Sense primer: it ends before the boundary.
    window->DoMenuCommand(CommandIds::kSensePrimerItem);
    ClickBoundary(125);
    EXPECT_EQ(document->GetCurrentPair()->GetSense()->GetPosition(), 105);
    // A sense primer would begin before the template: nothing changes.
    window->GetStrip().SetBarPosition(0);
    window->GetStrip().LayoutAt(0, false);
    ClickBoundary(10);
    EXPECT_EQ(document->GetCurrentPair()->GetSense()->GetPosition(), 105);
}

// The wheel over the strip turns its bar: a notch is three steps of five bases.
TEST_F(DesignWindowTest, TheWheelOverTheStripScrollsIt)
{
    OpenWindow(1, 1000);
    PDesignStrip& strip = window->GetStrip();
    strip.SetBarPosition(0);
    strip.LayoutAt(0, false);
    ASSERT_EQ(strip.GetStart(), 0);
    WindowProbe::TurnWheel(strip, -1);
    EXPECT_EQ(strip.GetStart(), 15);
    EXPECT_EQ(strip.SequenceLine().substr(0, 10), sequence.substr(15, 10));
    WindowProbe::TurnWheel(strip, -2);
    EXPECT_EQ(strip.GetStart(), 45);
    WindowProbe::TurnWheel(strip, 1);
    EXPECT_EQ(strip.GetStart(), 30);
}

TEST_F(DesignWindowTest, CopyPutsAPrimersFivePrimeLettersBetweenItsLabels)
{
    OpenWindow();
    ShowPair(100, 150);
    window->DoMenuCommand(CommandIds::kCopyAntisensePrimerItem);
    const std::string antisense = document->GetCurrentPair()->GetAntisense()->GetSequence().str();
    EXPECT_EQ(xvt_cb_get_text(), std::optional<std::string>("5'  " + antisense + "  3'\r\n"));
    // Written 5' to 3', not as the strip shows it along the template.
    EXPECT_EQ(std::string(antisense.rbegin(), antisense.rend()), document->GetWorkingAntisense().substr(150, 20));
    window->DoMenuCommand(CommandIds::kCopySensePrimerItem);
    EXPECT_EQ(xvt_cb_get_text(), std::optional<std::string>("5'  " + sequence.substr(100, 20) + "  3'\r\n"));
}

TEST_F(DesignWindowTest, TheStructureShownStaysChosenForTheNextPair)
{
    OpenWindow();
    WindowProbe::Click(*window->GetStructureButton(4));
    EXPECT_EQ(PPrimerDesignWindow::GetStructureSelection(), 4);
    EXPECT_TRUE(window->GetStructureButton(4)->IsDown());
    EXPECT_FALSE(window->GetStructureButton(0)->IsDown());
    ShowPair(100, 150);
    // New buttons for the new primers; the anti-sense dimer one is down again.
    EXPECT_TRUE(window->GetStructureButton(4)->IsDown());
    EXPECT_NE(window->GetStructureItems()[PStructurePanel::kTitle]->GetText().find("imer"), std::string::npos);
    window->Close();
    window = nullptr;
    WindowProbe::Settle();
    EXPECT_EQ(PPrimerDesignWindow::GetStructureSelection(), 0);
}

// The preferences changed: both primers are analysed again under them, the strip stays.
TEST_F(DesignWindowTest, APreferencesChangeReanalysesBothPrimers)
{
    class Accepting : public PWR_CModel {
    public:
        bool Change(long, void*) override { return true; }
    } model;
    PWR_CController controller(&model);
    OpenWindow();
    ShowPair(100, 150);
    window->ListenToPreferences(controller);
    const auto& cells = window->GetInfoCells();
    const std::string senseTm = cells[PPrimerInfoTable::kSenseRow][3]->GetText();
    const std::string antisenseTm = cells[PPrimerInfoTable::kAntisenseRow][3]->GetText();
    preferences->totalNaEquivalent *= 10;
    preferences->ApplyAnalysisConditions();
    controller.DoChange(140, nullptr);
    EXPECT_NE(cells[PPrimerInfoTable::kSenseRow][3]->GetText(), senseTm);
    EXPECT_NE(cells[PPrimerInfoTable::kAntisenseRow][3]->GetText(), antisenseTm);
    EXPECT_EQ(cells[PPrimerInfoTable::kSenseRow][3]->GetText(),
              Format("%.1f", document->GetCurrentPair()->GetSense()->GetTm()));
    EXPECT_EQ(window->GetStrip().GetStart(), 130);
    TestResponder::Global().AnswerPrompt("OK");
    controller.DoChange(77, nullptr);
    EXPECT_EQ(TestResponder::Global().GetPrompts().back().text, "Command (77) not handled in dependent window Primer Design.");
}

// Every pointer shape a window of the program takes, in order.
class CursorLog : public QObject {
public:
    CursorLog() { qApp->installEventFilter(this); }
    ~CursorLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::CursorChange)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                shapes.push_back(widget->cursor().shape());
        return false;
    }
    std::vector<Qt::CursorShape> shapes;
};

// Over the letters the pointer takes the strip's own shape and a caret line shows, but only
// while the window is in front; a click on a long template shows the wait cursor while the
// pair is rebuilt.
TEST_F(DesignWindowTest, StripPointerAndCaretFollowTheFrontWindowAndLongTemplatesWait)
{
    OpenWindow(1, 10001);
    ShowPair(100, 150);
    PWR_CDesktop& desktop = *PWR_CGlobalClassLib::GetDesktop();
    desktop.SetFrontWindow(window);
    PDesignStrip& strip = window->GetStrip();
    const PWR_CRect area = strip.HitArea();
    const int y = static_cast<int>((area.Top() + area.Bottom()) / 2);
    const PWR_CPoint inside(strip.SequenceLeft() + 12 * strip.CharWidth(), y);
    strip.MouseMove(inside, 0, false, false);
    EXPECT_EQ(xvt_win_get_cursor(window->GetPort()), 20101);
    strip.MouseMove(PWR_CPoint(area.Left() - 5, y), 0, false, false);
    EXPECT_EQ(xvt_win_get_cursor(window->GetPort()), CURSOR_ARROW);

    CursorLog log;
    ClickBoundary(strip.GetStart() + 40);
    EXPECT_EQ(log.shapes, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));

    PWR_CWindow other(nullptr, PWR_CRect(0, 0, 100, 100), "Other");
    desktop.SetFrontWindow(&other);
    ASSERT_EQ(desktop.GetFrontWindow(), &other);
    strip.MouseMove(inside, 0, false, false);
    EXPECT_EQ(strip.GetCaretX(), -1);
    EXPECT_FALSE(window->GetOverlay().IsShown(strip.OverlayOwner(PDesignStrip::kCaretMarks)));
}

TEST_F(DesignWindowTest, AClickOnATemplateOfTenThousandBasesDoesNotWait)
{
    OpenWindow(1, 10000);
    ShowPair(100, 150);
    CursorLog log;
    const int32_t boundary = window->GetStrip().GetStart() + 40;
    ClickBoundary(boundary);
    EXPECT_EQ(document->GetCurrentPair()->GetAntisense()->GetPosition(), boundary) << "the click chose a primer";
    EXPECT_TRUE(log.shapes.empty());
}

// Caret and find hit are marks the window draws over its views in every paint: one of each
// at most, wherever the pointer went before, and gone when they leave the strip.
TEST_F(DesignWindowTest, CaretAndHitAreMarksDrawnLast)
{
    OpenWindow();
    ShowPair(100, 150);
    PDesignStrip& strip = window->GetStrip();
    PWR_COverlay& overlay = window->GetOverlay();
    const PWR_CRect area = strip.HitArea();
    const int y = static_cast<int>((area.Top() + area.Bottom()) / 2);
    const int width = strip.CharWidth();
    for (int column : {12, 30}) {
        strip.MouseMove(PWR_CPoint(strip.SequenceLeft() + column * width - 3, y), 0, false, false);
        EXPECT_EQ(strip.GetCaretX(), strip.SequenceLeft() + column * width);
    }
    const auto* caret = overlay.GetMarks(strip.OverlayOwner(PDesignStrip::kCaretMarks));
    ASSERT_NE(caret, nullptr);
    ASSERT_EQ(caret->size(), 1u);
    EXPECT_EQ(caret->front().area.left, strip.SequenceLeft() + 30 * width);
    // A repaint draws the caret again from its state rather than taking it away.
    window->DrawNow();
    WindowProbe::Settle();
    EXPECT_TRUE(overlay.IsShown(strip.OverlayOwner(PDesignStrip::kCaretMarks)));
    strip.MouseMove(PWR_CPoint(area.Left() - 5, y), 0, false, false);
    EXPECT_FALSE(overlay.IsShown(strip.OverlayOwner(PDesignStrip::kCaretMarks)));
    EXPECT_EQ(strip.GetCaretX(), -1);

    // A hit partly left of the strip is marked only within it.
    strip.SetFindHit(125, 140);
    const auto* hit = overlay.GetMarks(strip.OverlayOwner(PDesignStrip::kFindMarks));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->front().area.left, strip.SequenceLeft() + 1);
    EXPECT_EQ(hit->front().area.right, strip.SequenceLeft() + 10 * width);
    // Scrolled away, the hit is no longer marked; a click forgets it.
    strip.SetBarPosition(40);
    strip.LayoutAt(0, false);
    EXPECT_FALSE(overlay.IsShown(strip.OverlayOwner(PDesignStrip::kFindMarks)));
    strip.SetBarPosition(26);
    strip.LayoutAt(0, false);
    EXPECT_TRUE(overlay.IsShown(strip.OverlayOwner(PDesignStrip::kFindMarks)));
    strip.MouseDown(PWR_CPoint(area.Left() - 5, y), 0, false, false);
    EXPECT_EQ(strip.GetFindStart(), -1);
    EXPECT_FALSE(overlay.IsShown(strip.OverlayOwner(PDesignStrip::kFindMarks)));
}

// The table's layout as designed: widths, header texts and row labels.
TEST_F(DesignWindowTest, TheInformationTableHasItsDesignedColumns)
{
    OpenWindow();
    PWR_CVariableGrid* grid = WindowProbe::FindAll<PWR_CVariableGrid>(*window).front();
    ASSERT_EQ(grid->GetNumRows(), 4);
    ASSERT_EQ(grid->GetNumCols(), 10);
    const int widths[] = {70, 56, 60, 60, 40, 52, 69, 66, 92, 58};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(grid->GetColWidth(column), widths[column]) << column;
    EXPECT_EQ(grid->GetRowHeight(0), 35);
    const char* headers[] = {" Rating  ", " Seq No ", " Length ", " Tm", " GC% ", " \u0394G", " Activity", " Degeneracy ",
                             " Ta Opt"};
    for (int column = 1; column < 10; ++column) {
        auto* header = dynamic_cast<PWR_CSubview*>(grid->GetCell(0, column));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(dynamic_cast<PWR_CText*>(header->GetSubviews().front())->GetText(), headers[column - 1]);
    }
    const char* labels[] = {"Sense", "Anti-sense ", "Product"};
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(dynamic_cast<PWR_CText*>(grid->GetCell(row, 0))->GetText(), labels[row - 1]);
    // The product row's cells of the primers' own figures stay empty.
    for (std::size_t column : {1u, 5u, 6u, 7u})
        EXPECT_EQ(window->GetInfoCells()[PPrimerInfoTable::kProductRow][column]->GetText(), "--") << column;
}

} // namespace
