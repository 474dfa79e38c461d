/*
 * Graphs the stability of each window of five letters along a single primer. The constructor takes
 * the primer's letters and strand, builds the texts and read-outs, and then calls ShowStability,
 * which computes the values and creates the graph. A change of preferences calls the same method
 * again, and it replaces the graph in place. The graph reads the profile member through a span, so
 * the values may change only when the graph is about to be replaced.
 */
#include "primer_gui/PInternalStabilityWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PCPrimer.h"
#include "primer/ThermodynamicModelNote.h"
#include "primer_gui/PGraph.h"
#include "primer_gui/PGraphOwner.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>

namespace {

constexpr const char* kInternalStabilityTitle = "Internal Stability";
// Readouts empty until the pointer is over the graph.
constexpr const char* kBlankPosition = "       ";
constexpr const char* kBlankValue = "        ";
// The global user's courier in blue on light grey.
constexpr std::size_t kCourierBlue = 2;

// Switched off in this window for any design; the graph items below are added only for an
// alignment design.
constexpr long kInternalStabilityForeignItems[] = {CommandIds::kFindItem,          CommandIds::kFindNextItem,
                                  CommandIds::kGoToItem,          CommandIds::kPrintItem,
                                  CommandIds::kCopyPrimerMenu,    CommandIds::kMinorityConsensusItem,
                                  CommandIds::kMajorityConsensusItem, CommandIds::kAntisensePrimerItem,
                                  CommandIds::kSensePrimerItem,   CommandIds::kPrintPairItem};
constexpr long kInternalStabilityGraphItems[] = {CommandIds::kTmGraphItem, CommandIds::kGcGraphItem, CommandIds::kStabilityGraphItem};

// Leaves the bar alone when it lacks the item, so one list can serve bars with different items.
void DisableItem(PWR_CMenuBar& bar, long item)
{
    if (bar.HasItem(item))
        bar.SetEnabled(item, false);
}

constexpr UNITS kInternalStabilityCaptionRoom = PWR_PShadowRect::kCaptionRoom;

}  // namespace

// Any strand value other than 0 counts as sense. The read-out panel must come before
// ShowStability, which blanks its texts and hands them to the graph. The closing UpdateMenus call
// thus already finds a graph.
PInternalStabilityWindow::PInternalStabilityWindow(PGraphOwner& owner, const PCPrimer& primer)
    : PDependentWindow(&owner.GetGraphDocument(), MakeScreenRect(520, 375), WithThermodynamicModel(kInternalStabilityTitle),
                       WSF_CLOSE | WSF_SIZE,
                       W_DOC, CommandIds::kDesignMenuBar),
      owner(owner),
      letters(primer.GetSequence().data()),
      sense(primer.GetStrand() != 0)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CRect frame = GetLocalFrame();
    // The 58 units left at the bottom hold the read-out panel, which ends 57 below the graph: with
    // a frame 375 high the graph ends at 317 and the panel at 374.
    graphRect = PWR_CRect(frame.left + 8, frame.top + 8, frame.right - 8, frame.bottom - 58);
    auto* panel = new PWR_PShadowRect(this, graphRect);
    panel->SetGlue(ALLSTICKY);
    BuildTexts(graphRect, sense);
    BuildReadoutPanel(graphRect);
    if (PWR_CController* controller = owner.GetPreferencesController())
        controller->AddDependent(this);
    ShowStability();
    SetMinSize(400, 250);
    DisableForeignItems(owner.IsAlignmentDesign());
    Show();
    UpdateMenus();
}

// Serves both the first graph and each later one. As soon as the profile is computed anew, the old
// graph's span may be stale, so that graph must be deleted before anything draws it.
void PInternalStabilityWindow::ShowStability()
{
    // The true argument asks for stability instead of a melting temperature.
    const POligoTmProfile::Summary summary =
        POligoTmProfile::CalcOligoTm(letters, kWindowLength, true, owner.GetProfileConditions(), &profile);
    PGraph::Series series;
    series.values = profile;
    series.labelDecimals = 1;
    // Positions count from 1 within the primer, not by the design's base numbers.
    series.firstPosition = 1;
    // The range ends three past the last letter: a primer of 20 letters has 16 windows of five and
    // a range from 1 to 23.
    series.lastPosition = int(letters.size()) + 3;
    series.minimum = summary.minimum;
    series.maximum = summary.maximum;
    series.average = float(summary.average);
    series.letters = letters;
    series.readoutWidth = kWindowLength;
    // Gives the letters navy for a sense primer and maroon for an anti-sense one.
    series.navyLetters = sense;
    // The new graph takes the place and size of the one it replaces.
    const PWR_CRect place = graph != nullptr ? graph->GetFrame() : graphRect;
    // The frame had to be taken before this. The constructor's graphRect keeps the opening size,
    // so after a resize only the old graph knows the present one.
    delete graph;
    positionReadout->SetText(kBlankPosition);
    valueReadout->SetText(kBlankValue);
    // Scroll position 0 opens the graph at the first column, also when it replaces one that was
    // scrolled.
    graph = new PGraph(this, place, std::move(series), positionReadout, valueReadout, 0);
    graph->SetGlue(ALLSTICKY);
}

// The parameters hide the members of the same names. The longer anti-sense title starts five units
// further left.
void PInternalStabilityWindow::BuildTexts(const PWR_CRect& graphRect, bool sense)
{
    titleText = new PWR_CText(this, PWR_CPoint(sense ? 50 : 45, graphRect.top),
                              sense ? "Stability of 5mers (Sense Primer)" : "Stability of 5mers (Anti-sense Primer)");
    new PWR_CText(this, PWR_CPoint(100, graphRect.top + 19), "[-kcals/mole]");
}

// The legend is fitted around "Average" before its right edge gives the place of the read-outs.
// The value row is chained in the same way, each text starting from the right edge of the one
// before, so it adapts to the width of the fonts.
void PInternalStabilityWindow::BuildReadoutPanel(const PWR_CRect& graphRect)
{
    const PCGlobalUser& user = PCGlobalUser::Current();
    auto* legend = new PWR_PShadowRect(this, PWR_CRect(20, graphRect.bottom + 2, 120, graphRect.bottom + 40), "Legend:");
    new PWR_CText(legend, PWR_CPoint(3, kInternalStabilityCaptionRoom), "----", user.GetEnvironment(kCourierBlue));
    legend->FitAround(*new PWR_CText(legend, PWR_CPoint(35, kInternalStabilityCaptionRoom), "Average"));
    legend->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    const UNITS left = legend->GetFrame().right + 5;
    auto* readouts =
        new PWR_PShadowRect(this, PWR_CRect(left, graphRect.bottom + 2, left + 90, graphRect.bottom + 57), "Position:");
    readouts->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    new PWR_CText(readouts, PWR_CPoint(3, kInternalStabilityCaptionRoom), "Seq No: ");
    positionReadout = new PWR_CText(readouts, PWR_CPoint(55, kInternalStabilityCaptionRoom), kBlankPosition);
    PWR_CEnvironment symbol = readouts->GetEnvironment();
    // In the Symbol font the letter D appears as a capital delta, so the label reads as delta G.
    // The font is set on a copy, which leaves the panel's other texts in their own font.
    symbol.SetFont(user.GetSymbol());
    auto* delta = new PWR_CText(readouts, PWR_CPoint(3, kInternalStabilityCaptionRoom + 16), "D", symbol);
    auto* unit = new PWR_CText(readouts, PWR_CPoint(delta->GetFrame().right, kInternalStabilityCaptionRoom + 16), "G:");
    valueReadout = new PWR_CText(readouts, PWR_CPoint(unit->GetFrame().right + 4, kInternalStabilityCaptionRoom + 16), kBlankValue);
}

void PInternalStabilityWindow::DisableForeignItems(bool alignmentDesign)
{
    PWR_CMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    for (long item : kInternalStabilityForeignItems)
        DisableItem(*bar, item);
    // An alignment design offers no profile graphs, so their items go too.
    if (alignmentDesign) {
        for (long item : kInternalStabilityGraphItems)
            DisableItem(*bar, item);
    }
    bar->DoUpdate();
}

void PInternalStabilityWindow::DoCommand(long command, void* data)
{
    // A null command ends here; the rest is left to the base class.
    if (command != NULLcmd)
        PDependentWindow::DoCommand(command, data);
}

void PInternalStabilityWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem != NULLcmd)
        PDependentWindow::DoMenuCommand(menuItem, shift, control);
}

void PInternalStabilityWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode == NULLcmd)
        return;
    // An unexpected code is reported in a note and leaves the graph untouched.
    if (updateCode != CommandIds::kPreferencesChanged) {
        xvt_dm_post_note("Command (%ld) not handled in dependent window %s.", updateCode, GetTitle().c_str());
        return;
    }
    // The temperature and the model change the free energies: the graph is figured again.
    NameTheModelInForce(kInternalStabilityTitle);
    // The primer's letters stay the same; what is read afresh is the owner's set of conditions.
    ShowStability();
    Invalidate();
}

// Takes the cross-hair off before the window is redrawn; the next pointer move over the plot
// brings it back.
void PInternalStabilityWindow::UpdateMenus()
{
    PDependentWindow::UpdateMenus();
    if (graph != nullptr)
        graph->HideCrossHair();
    Invalidate();
}

void PInternalStabilityWindow::DoKey(const PWR_CKey& key)
{
    // Escape closes the window by way of the ordinary close request.
    if (key.GetVirtualKey() == K_ESC)
        HandleCloseRequest();
    else
        PDependentWindow::DoKey(key);
}
