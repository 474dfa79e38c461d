/*
 * Builds the primer design window and keeps its panes showing the design's current pair: strand
 * switches, product map, Direct Select strip, figures table and structure panel. New primers, from
 * a click on the strip or from another pair, go through ShowPrimers, which copies them into the
 * current pair, and then RefreshPair, which analyzes them and redraws the panes. Menu items for
 * the strand are turned into the switch buttons' commands, so both take the same path. The current
 * pair and the current strand live in the design document, while the window remembers the
 * structure mark last pressed. The panes are built from top to bottom, as the later ones are
 * placed by the frames of those before.
 */
#include "search_gui/PPrimerDesignWindow.h"

#include "store/PPreferences.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "primer_gui/PProductMap.h"
#include "search_gui/PAlignmentRowsView.h"
#include "search/PDesignDocHost.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PFindSequenceDialog.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSequenceFind.h"
#include "search/PStripLayout.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCaptionBox.h"

#include <algorithm>
#include <cmath>

// Static, so it is shared by the windows of this class: the kind of structure to show when a
// refresh comes without a pressed mark. 0 is the sense hairpin.
int PPrimerDesignWindow::structureSelection = 0;

namespace {

// The panes are laid out at this width, which is also the window's minimum width; anything wider
// comes from the glue.
constexpr UNITS kWindowWidth = 636;
constexpr UNITS kCaptionHeight = 18;
constexpr UNITS kGap = 2;
constexpr UNITS kProductMapBottom = 67;
constexpr UNITS kDirectSelectTop = 70;
constexpr UNITS kOffTargetLeft = 200;
constexpr UNITS kSwitchSize = 24;
constexpr UNITS kToolButtonTop = 8;
constexpr UNITS kToolButtonGap = 10;
constexpr UNITS kStructureHeaderHeight = 36;
constexpr UNITS kStructureRowHeight = 29;
constexpr UNITS kLabelColumnWidth = 72;
constexpr UNITS kMarkColumnWidth = 64;
// The structure strands scroll sideways within this width.
constexpr UNITS kStructureScrollWidth = 1200;
constexpr UNITS kStrandsTop = 30;
// A consensus design keeps this many letters left of the strip for the row names.
constexpr int kRowNameColumns = 16;
constexpr UNITS kConsensusLabelLeft = 5;
// More aligned sequences than this scroll under the strip.
constexpr std::size_t kShownAlignedRows = 5;
constexpr int kSenseRow = 1;
constexpr int kAntisenseRow = 2;
// Hairpin, dimer and false priming. A selection number counts the sense strand's three marks
// first, then the anti-sense strand's three, then the cross dimer, so selection / 3 gives the
// strand and selection % 3 the kind for the first six.
constexpr int kMarkKinds = 3;
// What the preferences controller tells its dependents after a change.

struct ToolButton {
    long item;
    long image;
};
// The buttons stand from left to right in this order.
constexpr ToolButton kToolButtons[] = {{CommandIds::kSearchItem, 917},
                                       {CommandIds::kSearchResultsItem, 918},
                                       {CommandIds::kEditCurrentPrimerItem, 919}};

// Works on a copy, so that the colour does not spread to the other controls that use the base
// environment.
PWR_CEnvironment ColouredText(const PWR_CEnvironment& base, COLOR color)
{
    PWR_CEnvironment environment = base;
    environment.SetForegroundColor(color);
    return environment;
}

// Only builds the header; the caller still has to insert it into a cell of the grid.
PWR_CSubview* TwoLineHeader(PWR_CSubview& grid, const char* first, const char* second)
{
    auto* header = new PWR_CSubview(&grid, PWR_CRect(0, 0, 50, 30));
    header->SetEnvironment(grid.GetEnvironment());
    new PWR_CText(header, PWR_CPoint(2, 0), first, grid.GetEnvironment());
    new PWR_CText(header, PWR_CPoint(0, 13), second, grid.GetEnvironment());
    return header;
}

} // namespace

// The order of the steps matters. BuildToolButtons needs the switches for its left edge and
// resizes the product map, so the map's contents are built after it; the table is placed under the
// strip and the structure panel under the table. RefreshPair writes into all of these panes and
// therefore comes after them, but before Show, so that the window appears filled.
PPrimerDesignWindow::PPrimerDesignWindow(PWR_CDocument* document, PPrimerDesignDoc& design)
    : PDependentWindow(document, PWR_CRect(2, 20, 2 + kWindowWidth, 420), WithThermodynamicModel(TitleFor(design)), WSF_CLOSE, W_DOC,
                       CommandIds::kDesignMenuBar),
      design(design)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildPrimerBox();
    // The left edge of 0 is provisional; BuildToolButtons moves it once it knows where the last
    // button ends.
    productMap = new PWR_PShadowRect(this, PWR_CRect(0, kGap, kWindowWidth - 3, kProductMapBottom));
    productMap->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    BuildToolButtons(senseSwitch->GetEnclosure()->GetFrame().Right());
    PProductMap::BuildProductMap(*productMap, design.GetWorkingLength(), design.GetCurrentFirstBaseNumber());
    BuildDirectSelect(kDirectSelectTop);
    BuildTable(strip->GetEnclosure()->GetFrame().Bottom() + kGap);
    BuildStructurePanel(tableBox->GetFrame().Bottom() + kGap);
    // The first sizing fits the window to the width its panes were laid out at. Only then does the
    // second one below widen it to the opening width, so that the glued panes stretch from their
    // proper places.
    Size(PWR_CRect(2, 20, 2 + kWindowWidth, 20 + structurePanel->GetFrame().Bottom() + kGap));
    SetMinSize(kWindowWidth, structurePanel->GetFrame().Bottom() + kGap);
    const auto screenWidth = static_cast<UNITS>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_WIDTH));
    Size(PWR_CRect(2, 20, 2 + OpeningWidth(screenWidth), 20 + structurePanel->GetFrame().Bottom() + kGap));
    SetUpMenus();
    RefreshPair(true);
    Show();
    BringToFront();
}

PPrimerDesignWindow::~PPrimerDesignWindow()
{
    // The next design window starts again with the sense hairpin instead of the kind chosen in
    // this one.
    structureSelection = 0;
}

void PPrimerDesignWindow::BuildPrimerBox()
{
    auto* box = new PWR_PShadowRect(this, PWR_CRect(kGap, kGap, 64, 48), "Primer:");
    const PWR_CEnvironment& dialog = PCGlobalUser::Current().GetDefaultEnvironment();
    senseSwitch = new PWR_CButton(box, PWR_CRect(5, kCaptionHeight, 5 + kSwitchSize, kCaptionHeight + kSwitchSize),
                                  "S", CommandIds::kSenseSwitchCommand);
    senseSwitch->SetEnvironment(ColouredText(dialog, XvtMakeColor(0, 0, 128)));
    const UNITS right = senseSwitch->GetFrame().Right();
    antisenseSwitch = new PWR_CButton(box, PWR_CRect(right, kCaptionHeight, right + kSwitchSize,
                                                     kCaptionHeight + kSwitchSize),
                                      "A", CommandIds::kAntisenseSwitchCommand);
    antisenseSwitch->SetEnvironment(ColouredText(dialog, XvtMakeColor(128, 0, 0)));
    // The anti-sense switch starts pressed, in step with the menu check that SetUpMenus sets.
    antisenseSwitch->DoDown();
}

// Each button is placed by the right edge of the one before, and the product map gets the width
// that remains. The map must therefore exist already.
void PPrimerDesignWindow::BuildToolButtons(UNITS left)
{
    for (const ToolButton& tool : kToolButtons) {
        auto* button = new PWR_CMenuButton(this, PWR_CPoint(left + kToolButtonGap, kToolButtonTop), tool.item,
                                           tool.image);
        left = button->GetFrame().Right();
    }
    productMap->Size(PWR_CRect(left + 5, kGap, kWindowWidth - 3, kProductMapBottom));
}

void PPrimerDesignWindow::BuildDirectSelect(UNITS top)
{
    const bool consensus = !design.IsSingleSequence();
    // Limits the height, not the contents: with 8 aligned sequences the box has room for 5, but
    // the view below is given all 8 and scrolls.
    const std::size_t rowCount = std::min(design.GetAlignedRows().size(), kShownAlignedRows);
    // Includes the caption, so it serves both as the strip's bottom edge and as the top edge of
    // the aligned rows.
    const UNITS stripHeight = kCaptionHeight + PDesignStrip::NeededHeight();
    const UNITS rowsHeight = rowCount == 0 ? 0 : PAlignmentRowsView::HeightFor(rowCount);
    auto* box = new PWR_PShadowRect(this, PWR_CRect(kGap, top, kWindowWidth - kGap, top + stripHeight + rowsHeight),
                                    "Direct Select:");
    box->SetDrawCommand(CommandIds::kDirectSelectDrawnCommand);
    box->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    // The off-target count stands on the caption's line, where the strip leaves room.
    PWR_CEnvironment small = box->GetEnvironment();
    small.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    offTargetLine = new PWR_CText(box, PWR_CPoint(kOffTargetLeft, 3), "", small);
    // A consensus strip is moved right by 16 character widths, for instance 112 units at a width
    // of 7, which leaves the row names their place. A single sequence has no names and uses the
    // whole box.
    const UNITS margin = consensus ? kRowNameColumns * PCGlobalUser::Current().GetCharWidth() : 0;
    strip = new PDesignStrip(box, PWR_CRect(margin, kCaptionHeight, box->GetFrame().Width(), stripHeight),
                             [this](int32_t boundary) { DirectSelect(boundary); });
    strip->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    // A one-sequence design has neither the label nor the aligned rows. Code that uses
    // consensusLabel has to rule such a design out first, as SwitchConsensus does.
    if (!consensus)
        return;
    // Starts as Minority to agree with the menu check set in SetUpMenus; SwitchConsensus changes
    // the two together.
    consensusLabel = new PWR_CText(box, PWR_CPoint(kConsensusLabelLeft, kCaptionHeight + PDesignStrip::SequenceLineTop()),
                                   "Minority", ColouredText(box->GetEnvironment(), XvtMakeColor(0, 0, 128)));
    if (rowCount == 0)
        return;
    alignmentRows = new PAlignmentRowsView(
        box, PWR_CRect(0, stripHeight, box->GetFrame().Width() - 3, stripHeight + rowsHeight), design.GetAlignedRows());
    alignmentRows->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    // Set only after alignmentRows exists, since the handler uses it unchecked. It passes on the
    // strip's first base, its visible count and its left edge, which keeps the rows' columns under
    // the strip's letters.
    strip->SetLayoutHandler([this] {
        alignmentRows->ShowColumns(strip->GetStart(), strip->GetVisibleBases(), strip->SequenceLeft());
    });
}

void PPrimerDesignWindow::BuildTable(UNITS top)
{
    // The heights of the box and the grid are provisional here: the table's contents decide the
    // row and column sizes, and both are fitted once it is built.
    tableBox = new PWR_PShadowRect(this, PWR_CRect(kGap, top, kWindowWidth - kGap, top + 10));
    infoGrid = new PWR_CVariableGrid(tableBox, PWR_CRect(kGap, kGap, 620, 100), PPrimerInfoTable::kGridRows,
                                     PPrimerInfoTable::kGridColumns);
    infoGrid->SetPlacementOffset(PWR_CPoint(5, 2));
    infoGrid->SetEnvironment(tableBox->GetEnvironment());
    PPrimerInfoTable::BuildPrimerTable(*tableBox, *infoGrid, infoCells);
    // The grid's width is the sum of its columns plus one unit: columns of 100 and 50 would give
    // 151. The height is worked out from the rows in the same way.
    UNITS width = 1;
    for (int column = 0; column < infoGrid->GetNumCols(); ++column)
        width += infoGrid->GetColWidth(column);
    UNITS height = 1;
    for (int row = 0; row < infoGrid->GetNumRows(); ++row)
        height += infoGrid->GetRowHeight(row);
    infoGrid->Size(PWR_CRect(kGap, kGap, kGap + width, kGap + height));
    tableBox->SizeToFit();
    // SizeToFit may also change the width, so the box is put back to the full pane width and only
    // the fitted bottom edge is kept, with a gap added.
    tableBox->Size(PWR_CRect(kGap, top, kWindowWidth - kGap, tableBox->GetFrame().Bottom() + kGap));
}

void PPrimerDesignWindow::ShowOffTargets(const std::string& count, const std::string& background)
{
    // An empty count clears the line, and the background is then left out too, so its name does
    // not stand there alone.
    offTargetLine->SetText(count.empty() ? count : count + " " + background);
}

std::string PPrimerDesignWindow::GetOffTargetText() const
{
    return offTargetLine->GetText();
}

void PPrimerDesignWindow::BuildStructurePanel(UNITS top)
{
    structurePanel = new PWR_PShadowRect(this, PWR_CRect(kGap, top, kWindowWidth - kGap, top + 110));
    structurePanel->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    // The header and the two strand rows: 36 + 2 * 29 = 94 units.
    const UNITS gridHeight = kStructureHeaderHeight + 2 * kStructureRowHeight;
    structureGrid = new PWR_CVariableGrid(structurePanel,
                                          PWR_CRect(kGap, kGap, kGap + kLabelColumnWidth + kMarkKinds * kMarkColumnWidth,
                                                    kGap + gridHeight),
                                          3, 4);
    structureGrid->SetEnvironment(structurePanel->GetEnvironment());
    structureGrid->SetPlacementOffset(PWR_CPoint(5, 3));
    structureGrid->SetRowHeight(0, kStructureHeaderHeight);
    structureGrid->SetRowHeight(kSenseRow, kStructureRowHeight);
    structureGrid->SetRowHeight(kAntisenseRow, kStructureRowHeight);
    structureGrid->SetColWidth(0, kLabelColumnWidth);
    structureGrid->Insert(TwoLineHeader(*structureGrid, "Hairpin", ""), 0, 1);
    structureGrid->Insert(TwoLineHeader(*structureGrid, "Dimer", ""), 0, 2);
    structureGrid->Insert(TwoLineHeader(*structureGrid, " False", "Priming"), 0, 3);
    for (int column = 1; column <= kMarkKinds; ++column)
        structureGrid->SetColWidth(column, kMarkColumnWidth);
    structureGrid->Insert(new PWR_CText(structureGrid, PWR_CPoint(0, 0), "Sense", structureGrid->GetEnvironment()),
                          kSenseRow, 0);
    structureGrid->Insert(
        new PWR_CText(structureGrid, PWR_CPoint(0, 0), "Anti-sense", structureGrid->GetEnvironment()),
        kAntisenseRow, 0);

    const PWR_CRect gridFrame = structureGrid->GetFrame();
    // Starts one unit inside the structure grid's right edge, so that the two grids share a border
    // line instead of showing a double one.
    crossDimerGrid = new PWR_CVariableGrid(
        structurePanel, PWR_CRect(gridFrame.Right() - 1, gridFrame.Top(), gridFrame.Right() - 1 + kMarkColumnWidth,
                                  gridFrame.Bottom()),
        2, 1);
    crossDimerGrid->SetEnvironment(structurePanel->GetEnvironment());
    crossDimerGrid->SetPlacementOffset(PWR_CPoint(5, 3));
    crossDimerGrid->SetRowHeight(0, kStructureHeaderHeight);
    // As high as both strand rows together, 58 units, because a cross dimer belongs to the pair
    // and not to one strand.
    crossDimerGrid->SetRowHeight(1, 2 * kStructureRowHeight);
    crossDimerGrid->SetColWidth(0, kMarkColumnWidth);
    crossDimerGrid->Insert(TwoLineHeader(*crossDimerGrid, " Cross", " Dimer"), 0, 0);

    const UNITS boxLeft = crossDimerGrid->GetFrame().Right() + kGap;
    const UNITS boxRight = structurePanel->GetFrame().Width() - 7;
    auto* view = new PCaptionBox(this, structurePanel,
                                 PWR_CRect(boxLeft, gridFrame.Top(), boxRight, gridFrame.Bottom() + 3));
    auto* strands = new PWR_CScroller(structurePanel,
                                      PWR_CRect(boxLeft + 3, gridFrame.Top() + kStrandsTop, boxRight - 3,
                                                gridFrame.Bottom()),
                                      kStructureScrollWidth, 0);
    strands->IScroller(true, false, true, 10.0f, 50.0f);
    // Prepares the structure items that ShowStructure draws into later, so it has to run before
    // the first RefreshPair.
    PStructurePanel::DrawStructureText(*strands, structureItems, *view);
    view->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    strands->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    auto* all = new PWR_CButton(structurePanel, PWR_CRect(boxRight - 45, 5, boxRight - 5, 25), "All",
                                CommandIds::kAllStructuresCommand);
    all->SetEnvironment(structurePanel->GetEnvironment());
    // Glued to the top and right only: the button keeps its size and its distance from the right
    // edge when the window widens, while the strands' scroller stretches.
    all->SetGlue(TOPSTICKY | RIGHTSTICKY);
    // Replaces the provisional height of 110. With the grid's bottom at 2 + 94 = 96, the panel
    // becomes 96 + 3 + 4 = 103 units high.
    structurePanel->Size(PWR_CRect(kGap, top, kWindowWidth - kGap, top + gridFrame.Bottom() + 3 + kGap * 2));
}

void PPrimerDesignWindow::SetUpMenus()
{
    PWR_CMenuBar* menus = GetMenuBar();
    if (menus == nullptr)
        return;
    menus->SetChecked(CommandIds::kAntisensePrimerItem, true);
    menus->SetChecked(CommandIds::kSensePrimerItem, false);
    menus->SetEnabled(CommandIds::kPrintSearchResultsItem, false);
    const bool consensus = !design.IsSingleSequence();
    menus->SetEnabled(CommandIds::kMinorityConsensusItem, consensus);
    menus->SetEnabled(CommandIds::kMajorityConsensusItem, consensus);
    menus->SetChecked(CommandIds::kMinorityConsensusItem, consensus);
    menus->SetChecked(CommandIds::kMajorityConsensusItem, false);
    // A consensus holds gaps and ambiguity letters, which no profile can graph.
    for (long item : {CommandIds::kTmGraphItem, CommandIds::kGcGraphItem, CommandIds::kStabilityGraphItem})
        menus->SetEnabled(item, !consensus);
    menus->DoUpdate();
}

// The primers are copied into the design's current pair, so the pair passed in need not live on
// after the call. A missing primer leaves the current one of that strand as it is.
void PPrimerDesignWindow::ShowPrimers(const PPair& pair, bool scroll)
{
    PPair* current = design.GetCurrentPair();
    if (current == nullptr)
        return;
    TakePrimer(current->GetSense(), pair.GetSense());
    TakePrimer(current->GetAntisense(), pair.GetAntisense());
    RefreshPair(scroll);
}

// A primer from earlier results carries the figures of the conditions it was found under; it
// is shown under those in force.
void PPrimerDesignWindow::TakePrimer(PCPrimer* current, const PCPrimer* taken)
{
    // When the current pair is shown again, both pointers are the same and nothing is recalculated
    // here. A caller that changed the conditions must then clear the analyzed mark itself, as
    // SwitchConsensus does.
    if (taken == nullptr || taken == current)
        return;
    *current = *taken;
    current->CalcProperties();
    // The structures copied along were found under the old conditions. Clearing the mark before
    // RefreshPair makes ShowPrimer's Analyze call look for them anew.
    current->SetAnalyzed(0);
}

// Both primers are analyzed first, then the cross dimers are found and their mark replaced. The
// structure command follows once the new marks are in place, since it presses one of them. The
// reports are told last, when the pair's figures are up to date.
void PPrimerDesignWindow::RefreshPair(bool scroll)
{
    PPair* current = design.GetCurrentPair();
    if (current == nullptr)
        return;
    ShowPrimer(*current->GetSense());
    ShowPrimer(*current->GetAntisense());
    current->FindCrossDimers();
    ReplaceCrossDimerButton();
    PProductMap::PlaceOnProductMap(*productMap, *current, design.GetWorkingLength(),
                                   design.GetCurrentFirstBaseNumber());
    PProductMap::PairItems productItems{};
    const auto& productRow = infoCells[PPrimerInfoTable::kProductRow];
    // Copies the whole product row, so PairItems must have room for at least as many cells as a
    // row of infoCells.
    std::copy(productRow.begin(), productRow.end(), productItems.begin());
    PProductMap::ShowPairInfo(productItems, *current, 0);
    // Without a button no mark counts as pressed, so StructureCommand falls back on
    // structureSelection: the kind viewed before stays down and is redrawn for the new primers.
    DoCommand(CommandIds::kStructureMarkCommand, nullptr);
    ShowStrip(scroll);
    // The report windows of the pair follow it.
    design.CurrentPairChanged();
}

void PPrimerDesignWindow::ShowPrimer(PCPrimer& primer)
{
    primer.Analyze(design, 0);
    // A strand of 0 means anti-sense, anything else sense; DirectSelect makes its primers with 0
    // and 1 accordingly.
    const bool sense = primer.GetStrand() != 0;
    PPrimerPropertiesPanel::Figures figures{};
    const auto& row = infoCells[sense ? PPrimerInfoTable::kSenseRow : PPrimerInfoTable::kAntisenseRow];
    // Takes only as many cells as there are figures, so the table row may be longer than that but
    // not shorter.
    std::copy_n(row.begin(), figures.size(), figures.begin());
    PPrimerPropertiesPanel::ShowProperties(primer, design.GetCurrentFirstBaseNumber(), figures, *structureGrid,
                                           structureButtons, 0);
}

void PPrimerDesignWindow::ReplaceCrossDimerButton()
{
    const PPair& pair = *design.GetCurrentPair();
    const RWSortedVector* dimers = pair.GetCrossDimers();
    const std::string unchecked = pair.WhyCrossDimersUnchecked();
    // A reason for not checking comes first, whatever the list holds. Otherwise a list with
    // entries shows the found image, and a missing or empty list the none-found image.
    const long image = !unchecked.empty()                    ? PPrimerPropertiesPanel::kNotCheckedImage
                       : dimers != nullptr && !dimers->isEmpty() ? PPrimerPropertiesPanel::kStructuresFoundImage
                                                                 : PPrimerPropertiesPanel::kNoneFoundImage;
    // SelectionOf recognizes the pressed mark by this pointer, so it has to be renewed together
    // with the mark in the grid.
    crossDimerButton = PPrimerPropertiesPanel::MakeMark(*crossDimerGrid, image, unchecked);
    crossDimerGrid->Insert(crossDimerButton, 1, 0);
    crossDimerButton->DrawNow();
}

// The strip shows the strand the current primer pairs with: the sense strand under the
// anti-sense primer, and the anti-sense strand under the sense primer.
void PPrimerDesignWindow::ShowStrip(bool moveBar)
{
    const bool antisense = design.IsAntisenseCurrent();
    const PCPrimer* primer = antisense ? design.GetCurrentPair()->GetAntisense() : design.GetCurrentPair()->GetSense();
    PDesignStrip::Content content;
    content.templateText = antisense ? design.GetWorkingSequence() : design.GetWorkingAntisense();
    // The strip scrolls as far as the longest aligned sequence reaches.
    for (const PDesignSource::AlignedRow& row : design.GetAlignedRows())
        content.templateText.resize(std::max(content.templateText.size(), row.text.size()), ' ');
    content.antisenseCurrent = antisense;
    // The anti-sense primer is laid out 3' to 5', so that its letters run from left to right along
    // with the sense strand shown as its template.
    const RWCString& letters = antisense ? primer->GetSequence3to5() : primer->GetSequence();
    // The marks come from comparing the primer with the strand whose letters it carries, not with
    // the template strand that the strip displays.
    const std::string& compared = antisense ? design.GetWorkingAntisense() : design.GetWorkingSequence();
    PStripLayout::Buffers buffers = PStripLayout::BuildBuffers(primer->GetPosition(), letters.str(), compared);
    content.marks = std::move(buffers.marks);
    content.ticks = std::move(buffers.ticks);
    content.primerLength = static_cast<int32_t>(letters.length());
    content.translation = design.GetTranslationText();
    content.firstBaseNumber = design.GetCurrentFirstBaseNumber();
    // The content goes in before the layout, which places the new letters. With moveBar false the
    // scroll bar stays where it is.
    strip->SetContent(std::move(content));
    strip->LayoutAt(primer->GetPosition(), moveBar);
}

void PPrimerDesignWindow::ChooseStrand(bool antisense)
{
    (antisense ? senseSwitch : antisenseSwitch)->DoUp();
    (antisense ? antisenseSwitch : senseSwitch)->DoDown();
    // The checks follow here rather than in DoMenuCommand, so they are also right after a click on
    // a switch button.
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        menus->SetChecked(CommandIds::kAntisensePrimerItem, antisense);
        menus->SetChecked(CommandIds::kSensePrimerItem, !antisense);
        menus->DoUpdate();
    }
    // Must precede ShowStrip, which asks the design for the current strand.
    design.SetAntisenseCurrent(antisense);
    ShowStrip(true);
    // The primer then stands 10 to 14 bases from the strip's left edge.
    const PCPrimer* primer = antisense ? design.GetCurrentPair()->GetAntisense() : design.GetCurrentPair()->GetSense();
    // Counts in scroll steps. With a step of 5, a primer at 137 gives 137 / 5 - 2 = 25, so the
    // strip starts at base 125 and the primer stands 12 bases in.
    strip->SetBarPosition(primer->GetPosition() / PStripLayout::kScrollStep - 2);
    strip->LayoutAt(primer->GetPosition(), false);
}

void PPrimerDesignWindow::ListenToPreferences(PWR_CController& controller)
{
    // From then on the controller's changes arrive in DoUpdateModel.
    controller.AddDependent(this);
}

void PPrimerDesignWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode == NULLcmd)
        return;
    if (updateCode != CommandIds::kPreferencesChanged) {
        xvt_dm_post_note("Command (%ld) not handled in dependent window %s.", updateCode, GetTitle().c_str());
        return;
    }
    // The title names the thermodynamic model, which the preferences may have changed; it is
    // renewed even when there is no pair to show.
    NameTheModelInForce(TitleFor(design));
    PPair* current = design.GetCurrentPair();
    if (current == nullptr)
        return;
    // The primers keep their letters and places. Their figures are recalculated under the new
    // preferences, and clearing the analyzed mark has RefreshPair renew their structures; false
    // keeps the strip where the user left it.
    for (PCPrimer* primer : {current->GetSense(), current->GetAntisense()}) {
        primer->CalcProperties();
        primer->SetAnalyzed(0);
    }
    RefreshPair(false);
}

void PPrimerDesignWindow::DoMenuCommand(long item, bool shift, bool control)
{
    switch (item) {
    case CommandIds::kAntisensePrimerItem:
        // Goes through the button's command, so ChooseStrand sets the switches, the menu checks
        // and the strip for either way of choosing.
        DoCommand(CommandIds::kAntisenseSwitchCommand, antisenseSwitch);
        return;
    case CommandIds::kSensePrimerItem:
        DoCommand(CommandIds::kSenseSwitchCommand, senseSwitch);
        return;
    case CommandIds::kMinorityConsensusItem:
    case CommandIds::kMajorityConsensusItem:
        SwitchConsensus(item == CommandIds::kMajorityConsensusItem);
        return;
    case CommandIds::kFindItem:
    case CommandIds::kFindNextItem:
        Find(item == CommandIds::kFindNextItem);
        return;
    case CommandIds::kCopySensePrimerItem:
    case CommandIds::kCopyAntisensePrimerItem:
        CopyPrimer(item == CommandIds::kCopySensePrimerItem);
        return;
    case NULLcmd:
        return;
    default:
        // OpenStructureReport relies on the base class's handling for the report items, so they
        // must not be caught in this switch.
        PDependentWindow::DoMenuCommand(item, shift, control);
        return;
    }
}

void PPrimerDesignWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kAntisenseSwitchCommand:
    case CommandIds::kSenseSwitchCommand:
        ChooseStrand(command == CommandIds::kAntisenseSwitchCommand);
        return;
    // The Direct Select box sends this when it is drawn. It needs no answer and is stopped here,
    // so that the base class does not get it.
    case CommandIds::kDirectSelectDrawnCommand:
        return;
    case CommandIds::kStructureMarkCommand:
    case CommandIds::kAllStructuresCommand:
        // The data is cast without a check: a sender of these two commands must pass its button or
        // null.
        StructureCommand(command, static_cast<PWR_CButton*>(data));
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PDependentWindow::DoCommand(command, data);
        return;
    }
}

void PPrimerDesignWindow::Find(bool next)
{
    const PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow();
    // Another modal window in front, such as an open dialog, keeps the search from starting.
    if (front != nullptr && front != this && front->IsModal() && !front->IsClosed())
        return;
    std::string pattern = lastPattern;
    // One base past the start of the last find, so Find Next goes beyond the hit on display: after
    // a hit at 40 it searches from 41.
    int32_t from = strip->GetFindStart() + 1;
    // The dialog gets pattern and from by reference, and both are used right after it. Find Next
    // skips it and takes the last pattern again.
    if (!next)
        new PFindSequenceDialog(design, lastPattern, pattern, from);
    lastPattern = pattern;
    if (pattern.empty()) {
        strip->Invalidate();
        return;
    }
    // The same strand that ShowStrip displays, so a hit's position is also its place on the strip.
    const std::string& searched = design.IsAntisenseCurrent() ? design.GetWorkingSequence()
                                                               : design.GetWorkingAntisense();
    const std::optional<int32_t> hit = PSequenceFind::Search(searched, pattern, from);
    if (!hit)
        xvt_dm_post_note("The pattern %s could not be found after the current position.", pattern.c_str());
    const int32_t first = hit.value_or(-1);
    const int32_t end = first + static_cast<int32_t>(pattern.size());
    // The strip moves only when the hit is not fully in view. A 6-letter pattern found at 40
    // covers 40 up to but not including 46, and both ends are tested against the visible bases.
    if (!hit || !PStripLayout::HitInside(first, end, strip->GetStart(), strip->GetVisibleBases())) {
        // The hit then stands 0 to 4 bases from the strip's left edge; no hit shows the beginning.
        strip->SetBarPosition(std::max(first, 0) / PStripLayout::kScrollStep);
        strip->LayoutAt(0, false);
    }
    // Without a hit both ends are -1, which replaces the earlier hit.
    strip->SetFindHit(first, hit ? end : -1);
}

// The primer keeps its place when the consensus changes, so the other consensus must have
// letters where it stands.
bool PPrimerDesignWindow::ConsensusGapUnderPrimer(bool majority) const
{
    const bool antisense = design.IsAntisenseCurrent();
    const PPair* current = design.GetCurrentPair();
    const PCPrimer* primer = antisense ? current->GetAntisense() : current->GetSense();
    std::string checked;
    // Looks at the template strand opposite the primer. For an anti-sense primer on the majority
    // that is GetWorkSequence3, whereas DirectSelect takes such a primer's own letters from
    // GetWorkSequence2.
    if (majority)
        checked = antisense ? design.GetWorkSequence3() : design.GetWorkSequence2();
    else
        checked = antisense ? design.GetWorkSequence() : design.GetMinorityAntisense();
    const auto from = static_cast<std::size_t>(std::max<int32_t>(primer->GetPosition(), 0));
    // A primer that starts at or beyond the end has no letters to check there. The test also keeps
    // substr from throwing, which it does for a start past the end.
    if (from >= checked.size())
        return false;
    // A negative length would become a huge unsigned number and extend the check to the end of the
    // strand; as 0 it checks nothing.
    const auto length = static_cast<std::size_t>(std::max(design.GetPreferences().defaultPrimerLength, 0));
    return checked.substr(from, length).find('-') != std::string::npos;
}

void PPrimerDesignWindow::SwitchConsensus(bool majority)
{
    PPair* current = design.GetCurrentPair();
    PWR_CMenuBar* menus = GetMenuBar();
    if (design.IsSingleSequence() || current == nullptr)
        return;
    // Stands before any change, so a refused switch leaves the menu, the label and the design as
    // they were.
    if (ConsensusGapUnderPrimer(majority)) {
        xvt_dm_post_note("Cannot switch between consensus as gap is found at corresponding position there.");
        return;
    }
    if (majority == majorityShown)
        return;
    majorityShown = majority;
    if (menus != nullptr) {
        menus->SetChecked(CommandIds::kMajorityConsensusItem, majority);
        menus->SetChecked(CommandIds::kMinorityConsensusItem, !majority);
        menus->DoUpdate();
    }
    consensusLabel->SetText(majority ? "Majority" : "Minority");
    // Comes before ShowStrip, which reads the working sequences that this call switches.
    design.UseConsensus(majority);
    ShowStrip(false);
    // These windows show priming sites found on the consensus just left.
    design.CloseFalsePrimingWindows();
    // Has to be done here: ShowPrimers gets the current pair itself, so TakePrimer returns early
    // and does not clear the marks. Without this the structures would not be looked for on the new
    // consensus.
    current->GetSense()->SetAnalyzed(0);
    current->GetAntisense()->SetAnalyzed(0);
    ShowPrimers(*current, true);
}

UNITS PPrimerDesignWindow::OpeningWidth(UNITS screenWidth)
{
    // Five eighths of the screen, but not below the layout width: a screen of 1920 gives 1200,
    // while one of 1000 would give 625 and gets 636.
    return std::max(kWindowWidth, std::floor(screenWidth * 5 / 8));
}

// The product bar stands where the pair falls on the strands, which a resize stretched.
void PPrimerDesignWindow::SizeWindow(int width, int height)
{
    // The base class resizes the panes first, because the bar is placed by the product map's new
    // width.
    PDependentWindow::SizeWindow(width, height);
    if (PPair* current = design.GetCurrentPair())
        PProductMap::PlaceOnProductMap(*productMap, *current, design.GetWorkingLength(),
                                       design.GetCurrentFirstBaseNumber());
}

// Works from its argument alone, since the constructor needs the title before the window's own
// members are set. A consensus design named sample gives "Primer Design - sample (consensus)".
std::string PPrimerDesignWindow::TitleFor(const PPrimerDesignDoc& design)
{
    const std::string& name = design.GetSourceName();
    if (name.empty())
        return "Primer Design";
    return "Primer Design - " + name + (design.IsSingleSequence() ? "" : " (consensus)");
}

std::string PPrimerDesignWindow::ClipboardText(const PCPrimer& primer)
{
    // The primer ATGC becomes "5'  ATGC  3'" with a Windows line end, so pasted primers stand on
    // lines of their own.
    return "5'  " + primer.GetSequence().str() + "  3'\r\n";
}

void PPrimerDesignWindow::CopyPrimer(bool sense)
{
    const PPair* current = design.GetCurrentPair();
    const PCPrimer* primer = sense ? current->GetSense() : current->GetAntisense();
    xvt_cb_put_text(ClipboardText(*primer));
}

int PPrimerDesignWindow::SelectionOf(const PWR_CButton* button) const
{
    // -1 stands for no mark. RefreshPair's null button ends here, and so does any button that is
    // neither a structure mark nor the cross dimer's.
    if (button == nullptr)
        return -1;
    if (button == crossDimerButton)
        return kCrossDimerSelection;
    const auto found = std::find(structureButtons.begin(), structureButtons.end(), button);
    return found == structureButtons.end() ? -1 : static_cast<int>(found - structureButtons.begin());
}

// The reverse of SelectionOf. The result can be null for a number out of range or a mark not made,
// so callers test it.
PWR_CButton* PPrimerDesignWindow::GetStructureButton(int selection) const
{
    if (selection == kCrossDimerSelection)
        return crossDimerButton;
    return selection >= 0 && selection < kCrossDimerSelection ? structureButtons[std::size_t(selection)] : nullptr;
}

// A pressed mark sets both pressedSelection and structureSelection; a refresh without a button
// resets only the first. If the anti-sense false priming mark, number 5, is pressed and the pair
// then changes, pressedSelection becomes -1 and structureSelection still gives 5. All then opens
// the report of number 5.
void PPrimerDesignWindow::StructureCommand(long command, PWR_CButton* button)
{
    if (command == CommandIds::kStructureMarkCommand) {
        pressedSelection = SelectionOf(button);
        if (pressedSelection >= 0)
            structureSelection = pressedSelection;
    }
    const int shown = pressedSelection >= 0 ? pressedSelection : structureSelection;
    // Makes the marks work like radio buttons: the shown one goes down and the others up, the
    // cross dimer's included.
    for (int selection = 0; selection <= kCrossDimerSelection; ++selection) {
        if (PWR_CButton* each = GetStructureButton(selection))
            selection == shown ? each->DoDown() : each->DoUp();
    }
    if (command == CommandIds::kStructureMarkCommand)
        ShowStructure(shown);
    else
        OpenStructureReport(shown);
}

// The design menu's report of the structure, answered by the document.
void PPrimerDesignWindow::OpenStructureReport(int selection)
{
    // Indexed by the selection number, so the order must match that of structureButtons, with the
    // cross dimer last.
    static constexpr long kReportItems[] = {CommandIds::kSenseHairpinItem,       CommandIds::kSenseDimerItem,
                                            CommandIds::kSenseFalsePrimingItem,  CommandIds::kAntisenseHairpinItem,
                                            CommandIds::kAntisenseDimerItem,     CommandIds::kAntisenseFalsePrimingItem,
                                            CommandIds::kCrossDimerItem};
    // Calls the base class directly, so the item skips this window's own switch.
    PDependentWindow::DoMenuCommand(kReportItems[selection]);
}

void PPrimerDesignWindow::ShowStructure(int selection)
{
    PPair* current = design.GetCurrentPair();
    if (selection == kCrossDimerSelection) {
        PStructurePanel::DrawCrossDimers(structureItems, *current, nullptr, 0);
        return;
    }
    // Selection 4 is not below 3, so it belongs to the anti-sense primer, and 4 % 3 = 1 makes it
    // the dimer.
    const bool sense = selection < kMarkKinds;
    PCPrimer* primer = sense ? current->GetSense() : current->GetAntisense();
    PStructurePanel::DrawStructures(structureItems, *primer, selection % kMarkKinds, 0, current,
                                    design.GetCurrentFirstBaseNumber());
}

// On a consensus the primer takes the majority's bases, whichever consensus the strip shows.
void PPrimerDesignWindow::DirectSelect(int32_t boundary)
{
    const bool antisense = design.IsAntisenseCurrent();
    // The strand whose letters the new primer takes, not the template shown on the strip.
    std::string strand = antisense ? design.GetWorkingAntisense() : design.GetWorkingSequence();
    if (!design.IsSingleSequence())
        strand = antisense ? design.GetWorkSequence2() : design.GetWorkSequence3();
    const int32_t length = design.GetPreferences().defaultPrimerLength;
    const std::optional<int32_t> first = PStripLayout::DirectSelection(boundary, !antisense, length, strand);
    // No primer can be chosen at this boundary, and the current one stays.
    if (!first)
        return;
    PPair* current = design.GetCurrentPair();
    const PCPrimer* old = antisense ? current->GetAntisense() : current->GetSense();
    // Choosing the same primer again changes nothing, so its report windows may stay open.
    if (old->GetPosition() == *first && static_cast<int32_t>(old->GetSequence().length()) == length)
        return;
    PCPrimer chosen(*first, length, strand, int16_t(antisense ? 0 : 1), int16_t(0), int16_t(0));
    // Only the windows of the strand that changes are closed, before its primer is overwritten;
    // the other strand's reports still hold.
    if (antisense) {
        design.CloseAntisenseReports();
        design.CloseStabilityWindow2();
    } else {
        design.CloseSenseReports();
        design.CloseStabilityWindow1();
    }
    // A cross dimer involves both primers, so its window goes whichever strand changes.
    design.CloseCrossDimerWindow();
    // Joins the new primer with the unchanged one. The local primer may end with this method, as
    // ShowPrimers copies its value into the current pair; for the other strand the pointer is the
    // current primer.
    const PPair pair(antisense ? current->GetSense() : &chosen, antisense ? &chosen : current->GetAntisense());
    // False leaves the strip where the user clicked instead of scrolling it to the new primer.
    ShowPrimers(pair, false);
}

void PPrimerDesignWindow::Close()
{
    // The Search Results window goes along with the design window, and before it. The record is
    // checked against the open windows first, so that a window already gone is not closed again.
    if (PDependentWindow* results = design.GetWindow(PPrimerDesignDoc::kSearchResultsWindow);
        results != nullptr && design.IsWindowOpen(results))
        design.GetHost().CloseWindow(results);
    PDependentWindow::Close();
}
