/*
 * Shows one profile of the design's sequence at a time as a graph, with its title, legend,
 * read-outs and three switching buttons around it. SelectGraph and the profile commands meet in
 * DoCommand, which hands over to ShowProfile; that computes the values into the profile member and
 * puts a new PGraph in place of the old one. The graph reads those values through a span, so the
 * vector must stay unchanged for as long as the graph is in use. A change of preferences runs
 * ShowProfile again for the kind last shown. Until a first profile is chosen there is no graph,
 * which is why the other methods test the pointer.
 */
#include "primer_gui/PGraphicalAnalysisWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PGcProfile.h"
#include "primer/ThermodynamicModelNote.h"
#include "primer_gui/PGraph.h"
#include "primer_gui/PGraphOwner.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kTitle = "Graphical Sequence Analysis";
constexpr long kGcImage = 920;
constexpr long kTmImage = 921;
constexpr long kStabilityImage = 922;
const char* const kBlankReadout = "        ";

// Items of the shared design menu bar that are switched off while this window has it.
constexpr long kGraphicalAnalysisForeignItems[] = {CommandIds::kFindItem,          CommandIds::kFindNextItem,
                                  CommandIds::kGoToItem,          CommandIds::kPrintItem,
                                  CommandIds::kMinorityConsensusItem, CommandIds::kMajorityConsensusItem,
                                  CommandIds::kAntisensePrimerItem, CommandIds::kSensePrimerItem,
                                  CommandIds::kCopyPrimerMenu};

struct ProfileTexts {
    std::string title;
    const char* subtitle;
    const char* valueLabel;
    int labelDecimals;
};

// Only the first two titles carry the window length: 20 gives "Melting Temperature of 20mers". The
// stability title is fixed text and has to agree with kStabilityWindow. The leading spaces push
// shorter texts to the right, since the title and subtitle start at fixed places.
ProfileTexts TextsOf(long command, int windowLength)
{
    const std::string n = std::to_string(windowLength);
    switch (command) {
    case PGraphicalAnalysisWindow::kTmCommand:
        return {"Melting Temperature of " + n + "mers", "      [°C]", "Tm:", 1};
    case PGraphicalAnalysisWindow::kGcCommand:
        return {"        GC% of " + n + "mer Primers", "(Percent)", "GC%:", 0};
    default:
        return {"             Stability of 5mers", "(-kcals/mol)", "Stability: ", 1};
    }
}

constexpr UNITS kCaptionRoom = PWR_PShadowRect::kCaptionRoom;

}  // namespace

// Builds the frame around the graph but no graph. The title, value label and read-outs must exist
// before the first ShowProfile, which writes to them without testing.
PGraphicalAnalysisWindow::PGraphicalAnalysisWindow(PGraphOwner& owner)
    : PDependentWindow(&owner.GetGraphDocument(), MakeScreenRect(636, 375),
                       WithThermodynamicModel(kTitle),
                       WSF_CLOSE | WSF_SIZE, W_DOC, CommandIds::kDesignMenuBar),
      owner(owner)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    SetEnvironment(environment);
    graphRect = GraphRect(GetLocalFrame());
    auto* panel = new PWR_PShadowRect(this, graphRect);
    panel->SetGlue(ALLSTICKY);
    // The texts start at fixed distances left of the centre: a graph area from 2 to 624 has its
    // centre at 313, so the title starts at 215 and the subtitle at 271.
    const UNITS centre = (graphRect.left + graphRect.right) / 2;
    titleText = new PWR_CText(this, PWR_CPoint(centre - 98, graphRect.top), "");
    subtitleText = new PWR_CText(this, PWR_CPoint(centre - 42, graphRect.top + 17), "");
    BuildLegend(graphRect);
    // Without a controller the window still works, but no change of preferences reaches it this
    // way.
    if (PWR_CController* controller = owner.GetPreferencesController())
        controller->AddDependent(this);
    DisableForeignItems();
    SetMinSize(475, 380);
    Show();
    UpdateMenus();
}

// Leaves a strip of 62 units at the bottom for the legend, read-outs and buttons. A frame of 636
// by 375 from the origin gives 2, 5, 624, 313; the read-out panel then ends at 371, four units
// above the edge.
PWR_CRect PGraphicalAnalysisWindow::GraphRect(const PWR_CRect& frame)
{
    return PWR_CRect(frame.left + 2, frame.top + 5, frame.right - 12, frame.bottom - 62);
}

// Lays the bottom strip out from left to right, each part placed from the right edge of the one
// before. The legend therefore has to be fitted around its text before its right edge is read. The
// parts stick to the left and bottom, so they keep to the lower edge when the window grows.
void PGraphicalAnalysisWindow::BuildLegend(const PWR_CRect& graphArea)
{
    auto* legend = new PWR_PShadowRect(this, PWR_CRect(20, graphArea.bottom + 3, 120, graphArea.bottom + 40), "Legend:");
    legend->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    // The line view reaches four units beyond its ends, so it starts at 5 to stay in the panel.
    auto* line = new PWR_CLine(legend, PWR_CPoint(5, kCaptionRoom + 6), PWR_CPoint(28, kCaptionRoom + 6));
    // Works on a copy of the legend's environment, so that the blue dotted pen applies to the
    // sample line and not to the legend.
    PWR_CEnvironment dotted = legend->GetEnvironment();
    dotted.SetPenColor(COLOR_BLUE);
    dotted.SetPenStyle(P_DOT);
    line->SetEnvironment(dotted);
    legend->FitAround(*new PWR_CText(legend, PWR_CPoint(35, kCaptionRoom), "Average"));
    const UNITS left = legend->GetFrame().right + 5;
    auto* readouts = new PWR_PShadowRect(
        this, PWR_CRect(left, graphArea.bottom + 3, left + 104, graphArea.bottom + 58), "Position:");
    readouts->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    new PWR_CText(readouts, PWR_CPoint(2, kCaptionRoom), "Seq No: ");
    positionReadout = new PWR_CText(readouts, PWR_CPoint(59, kCaptionRoom), kBlankReadout);
    // Stays empty until ShowProfile knows which quantity is shown.
    valueLabel = new PWR_CText(readouts, PWR_CPoint(2, kCaptionRoom + 16), "");
    valueReadout = new PWR_CText(readouts, PWR_CPoint(59, kCaptionRoom + 16), "       ");
    BuildButtons(readouts->GetFrame().right + 20, graphArea.bottom + 19);
}

// The command given to a button is also what ShowProfile compares to find the button of the shown
// profile.
void PGraphicalAnalysisWindow::BuildButtons(UNITS left, UNITS top)
{
    tmButton = new PWR_CButton(this, PWR_CPoint(left, top), kTmImage, kTmCommand);
    gcButton = new PWR_CButton(this, PWR_CPoint(left + 80, top), kGcImage, kGcCommand);
    stabilityButton = new PWR_CButton(this, PWR_CPoint(left + 160, top), kStabilityImage, kStabilityCommand);
    for (PWR_CButton* button : {tmButton, gcButton, stabilityButton})
        button->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
}

void PGraphicalAnalysisWindow::DisableForeignItems()
{
    PWR_CMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    for (long item : kGraphicalAnalysisForeignItems) {
        // Items the bar does not have are passed over.
        if (bar->HasItem(item))
            bar->SetEnabled(item, false);
    }
    bar->DoUpdate();
}

// Takes the same way through DoCommand as the profile commands do; an unknown kind leaves the
// present graph alone.
void PGraphicalAnalysisWindow::SelectGraph(int kind)
{
    switch (kind) {
    case 0:
        DoCommand(kGcCommand);
        return;
    case 1:
        DoCommand(kTmCommand);
        return;
    case 2:
        DoCommand(kStabilityCommand);
        return;
    default:
        return;
    }
}

void PGraphicalAnalysisWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case kTmCommand:
    case kGcCommand:
    case kStabilityCommand:
        ShowProfile(command);
        return;
    case NULLcmd:
        return;
    default:
        PDependentWindow::DoCommand(command, data);
    }
}

// Computes the profile for one command and rebuilds the graph from it. The order matters: once the
// values are computed, the old graph's span may point at storage the vector has given up, so
// nothing may draw that graph before it is deleted.
void PGraphicalAnalysisWindow::ShowProfile(long command)
{
    const std::string& letters = owner.GetGraphSequence();
    const int length = int(letters.size());
    // A primer length beyond the sequence is cut to it: length 20 on 12 letters gives one window
    // of 12. The stability window stays at five whatever the sequence length.
    const int n = command == kStabilityCommand ? kStabilityWindow : std::min(owner.GetDefaultPrimerLength(), length);
    const ProfileTexts texts = TextsOf(command, n);
    titleText->SetText(texts.title);
    subtitleText->SetText(texts.subtitle);
    valueLabel->SetText(texts.valueLabel);
    const POligoTmProfile::Summary summary =
        command == kGcCommand
            ? PGcProfile::Calc(letters, n, &profile)
            : POligoTmProfile::CalcOligoTm(letters, n, command == kStabilityCommand, owner.GetProfileConditions(),
                                           &profile);
    // With no window to show, the new graph must get an empty series and not whatever the vector
    // still holds.
    if (summary.windows == 0)
        profile.clear();

    // Has to be read before the old graph goes; the new one opens at the same place. The first
    // graph opens at the start.
    const float scrollPosition = graph != nullptr ? graph->GetScrollPosition() : 0;
    delete graph;
    // The old read-outs belong to the deleted graph's cross-hair, so they are blanked.
    positionReadout->SetText(kBlankReadout);
    valueReadout->SetText(kBlankReadout);
    PGraph::Series series;
    series.values = profile;
    series.labelDecimals = texts.labelDecimals;
    series.firstPosition = owner.GetFirstBaseNumber();
    // The end lies one past the last base: a first number of 101 and 50 letters give 151.
    series.lastPosition = series.firstPosition + length;
    series.minimum = summary.minimum;
    series.maximum = summary.maximum;
    series.average = float(summary.average);
    series.letters = letters;
    series.readoutWidth = n;
    series.navyLetters = true;
    graph = new PGraph(this, graphRect, std::move(series), positionReadout, valueReadout, scrollPosition);
    graph->SetGlue(ALLSTICKY);
    currentKind = command;
    // The shown profile's button is disabled, so it cannot be chosen twice. A recalculation after
    // changed preferences does not need it, as it calls ShowProfile directly.
    for (PWR_CButton* button : {tmButton, gcButton, stabilityButton}) {
        if (button->GetCommand() == command)
            button->Disable();
        else
            button->Enable();
    }
    Invalidate();
}

void PGraphicalAnalysisWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd)
        PDependentWindow::DoMenuCommand(menuItem, shift, control);
}

// Null codes are ignored, and codes other than changed preferences only post a note.
void PGraphicalAnalysisWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode == NULLcmd)
        return;
    if (updateCode != CommandIds::kPreferencesChanged) {
        xvt_dm_post_note("Command (%ld) not handled in dependent window %s.", updateCode, GetTitle().c_str());
        return;
    }
    NameTheModelInForce(kTitle);
    // Before the first choice currentKind is 0, which is no profile command, so only the window
    // title is brought up to date.
    if (graph != nullptr)
        ShowProfile(currentKind);
}

// Also runs at the end of the constructor, when there is no graph yet.
void PGraphicalAnalysisWindow::UpdateMenus()
{
    PDependentWindow::UpdateMenus();
    if (graph != nullptr)
        graph->HideCrossHair();
    Invalidate();
}

// The cross-hair is taken away while the old layout still holds. The graph area is figured after
// the base class has resized the window, so that the next graph built by ShowProfile fits the new
// size.
void PGraphicalAnalysisWindow::SizeWindow(int width, int height)
{
    if (graph != nullptr)
        graph->HideCrossHair();
    PDependentWindow::SizeWindow(width, height);
    graphRect = GraphRect(GetLocalFrame());
}

void PGraphicalAnalysisWindow::DoKey(const PWR_CKey& key)
{
    // Escape asks to close the window; other keys keep their usual handling.
    if (key.GetVirtualKey() == K_ESC)
        HandleCloseRequest();
    else
        PDependentWindow::DoKey(key);
}
