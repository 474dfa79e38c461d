/*
 * Shows the result of one search as a table, as labels along the sequence, as a map or as a list
 * of items not found. The constructor takes the result, builds all the views at once and lays them
 * out; later a view button's command only shows one view and hides the others. Layout runs again
 * whenever the window is resized. In the sequence view the label panel owns the scroll offset and
 * the strip follows it. The document's controller reports changes of the list to the window, which
 * may close it.
 */
#include "enzyme_gui/PSitesWindow.h"

#include "common/CommandIds.h"
#include "enzyme/ArrangeSiteLabels.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "enzyme_gui/PSitesMapView.h"
#include "enzyme_gui/PSitesSequenceStrip.h"
#include "enzyme_gui/PSitesTableSource.h"
#include "enzyme/PSitesViewText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_NScrollText.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "enzyme_gui/PScrollPanel.h"

#include <algorithm>

namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 250;
constexpr int kMinHeight = 255;
constexpr UNITS kMargin = 5;
constexpr UNITS kButtonRow = 30;
constexpr UNITS kStripHeight = 48;
constexpr UNITS kFirstLetterX = 11;
// The order matters: viewButtons is filled in this order, and GetViewButton and SetButtons match a
// button to its command by index.
constexpr long kViews[] = {CommandIds::kSitesTableCommand, CommandIds::kSitesSequenceCommand,
                           CommandIds::kSitesMapCommand, CommandIds::kSitesNotFoundCommand};
constexpr const char* kConflict =
    "Conflicting memory error, Error Id #%i. If you wish to report this error \t\t\t\t\t\t\t\t\tplease contact "
    "technical service.";

// Layout widens this column, so the positions must stay last in the table.
constexpr int kPositionsColumn = PSitesTableSource::columnCount - 1;

int ScreenSize(XvtScreenAttr side)
{
    return static_cast<int>(xvt_vobj_get_attr(nullptr, side));
}

int LabelColumnWidth()
{
    // The strip and the label panel both get this width, which keeps letters and labels in line. A
    // different width for one of them would shift the labels away from their cuts.
    return PCGlobalUser::Current().GetBoldHelvetica().GetTextWidth("n");
}

} // namespace

PSitesWindow::PSitesWindow(PSiteAnalysisDoc& doc, PEnzymeList::Kind kind)
    : PWR_PCWindow(&doc, MakeScreenRect(OpeningWidth(ScreenSize(ATTR_SCREEN_WIDTH)),
                                        OpeningHeight(ScreenSize(ATTR_SCREEN_HEIGHT))),
                   kind == PEnzymeList::enzymes ? "Restriction Sites" : "Motif Sites", WSF_SIZE | WSF_CLOSE, W_DOC,
                   CommandIds::kSitesMenuBar),
      doc(doc), kind(kind), result(PSiteSearchResult::Of(doc.GetModel(), kind)),
      sequenceLength(static_cast<long>(result.sequence.size())), currentView(CommandIds::kSitesTableCommand), previousView(CommandIds::kSitesTableCommand)
{
    SetMinSize(kWidth, kMinHeight);
    doc.GetController(kind).AddDependent(this);
    // The views must exist and the labels be arranged before Layout, which sizes the views and
    // hands the labels to the panel.
    BuildViews();
    ArrangeLabels();
    Layout();
    // The first view is shown directly and not through DoCommand, which would do nothing because
    // currentView already names the table.
    ShowView(CommandIds::kSitesTableCommand);
    FillView();
}

PSitesWindow::~PSitesWindow()
{
    // The source is released with this class's members, before the base class's destructor runs,
    // so the table must let go of it first.
    if (table != nullptr)
        table->SetSource(nullptr);
}

void PSitesWindow::BuildViews()
{
    // A first place for all the views; Layout gives them their real sizes afterwards.
    const PWR_CRect area(kMargin, kMargin, kWidth - kMargin, kHeight - kButtonRow - kMargin);
    source = std::make_unique<PSitesTableSource>(
        kind, PSitesViewText::BuildRows(result.hits, doc.GetCurrentFirstBaseNumber()));
    table = new PWR_CTable(this, area);
    table->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    table->SetSource(source.get());
    for (int column = 0; column < PSitesTableSource::columnCount; ++column)
        table->SetColWidth(column, PSitesTableSource::columnWidths[column]);

    strip = new PSitesSequenceStrip(this, area, result.sequence, doc.GetCurrentFirstBaseNumber(), LabelColumnWidth(),
                                    kFirstLetterX);
    labelPanel = new PScrollPanel(this, area, true, true, static_cast<float>(LabelColumnWidth()));
    labelPanel->SetSequenceLength(static_cast<unsigned long>(sequenceLength));
    map = new PSitesMapView(this, area, result.hits, sequenceLength, doc.GetCurrentFirstBaseNumber());
    notFound = new PWR_NScrollText(this, area, true);
    notFound->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));

    UNITS x = 10;
    for (long command : kViews) {
        const long image = command == CommandIds::kSitesTableCommand      ? 910
                           : command == CommandIds::kSitesSequenceCommand ? 911
                           : command == CommandIds::kSitesMapCommand      ? 912
                           : kind == PEnzymeList::enzymes                 ? 913
                                                                          : 2000;
        viewButtons.push_back(new PWR_CButton(this, PWR_CPoint(x, kHeight - kButtonRow + 4), image, command));
        x = static_cast<UNITS>(x + 70);
    }
}

void PSitesWindow::ArrangeLabels()
{
    labels = ArrangeSiteLabels(result.hits, 0);
    // The pointers lead into labels, so they are rebuilt whenever labels is assigned, and labels
    // must not grow or shrink while the panel uses them.
    labelPointers.clear();
    for (PEnzymeSites2& label : labels)
        labelPointers.push_back(&label);
}

void PSitesWindow::Layout()
{
    const PWR_CRect frame = GetLocalFrame();
    const PWR_CRect area(kMargin, kMargin, frame.Right() - kMargin, frame.Bottom() - kButtonRow - kMargin);
    for (PWR_CView* view : std::initializer_list<PWR_CView*>{table, map, notFound})
        view->Size(area);
    // The last column, the positions, takes the width the window gained.
    const int others = kWidth - 2 * static_cast<int>(kMargin) - PSitesTableSource::columnWidths[kPositionsColumn];
    // The other columns and the scroll bar's room take 580 - 10 - 225 = 345. A window 800 wide has
    // an area of 790 and gives the positions 790 - 345 = 445; at 580 or less they keep their 225.
    table->SetColWidth(kPositionsColumn, std::max(PSitesTableSource::columnWidths[kPositionsColumn],
                                                  static_cast<int>(area.Width()) - others));
    // The buttons stand under the views, wherever the frame had its bottom when they were made.
    for (PWR_CButton* button : viewButtons) {
        const PWR_CRect place = button->GetFrame();
        const UNITS top = frame.Bottom() - kButtonRow + 4;
        // Only the top changes; the button keeps its left edge, width and height.
        button->Size(PWR_CRect(place.Left(), top, place.Right(), top + place.Height()));
    }
    strip->Size(PWR_CRect(area.Left(), area.Top(), area.Right(), area.Top() + kStripHeight));
    labelPanel->Size(PWR_CRect(area.Left(), area.Top() + kStripHeight, area.Right(), area.Bottom()));
    // The strip must have its new size here, since its width decides how many letters are visible.
    // With 1000 bases and 69 visible letters the span is 941, ten columns more than the hidden
    // part; a sequence of 50 would give -9, which becomes 0 below.
    const long span = sequenceLength - strip->GetVisibleLetters() + 10;
    labelPanel->SetItems(labelPointers, true, std::max(0L, span));
    // The strip starts again at the panel's offset, which also cuts its letters anew for the new
    // width.
    strip->ShowFrom(static_cast<long>(labelPanel->GetHScrollOffset()));
}

PWR_CButton* PSitesWindow::GetViewButton(long command) const
{
    for (std::size_t i = 0; i < viewButtons.size(); ++i) {
        if (kViews[i] == command)
            return viewButtons[i];
    }
    // The command does not belong to a view.
    return nullptr;
}

// The new view shows before the old one hides, so that the key focus stays in this window and
// the window stays in front.
void PSitesWindow::ShowView(long command)
{
    currentView = command;
    // The strip and the label panel share one command, so they show and hide together.
    const std::pair<PWR_CView*, long> views[] = {{table, CommandIds::kSitesTableCommand},
                                                 {strip, CommandIds::kSitesSequenceCommand},
                                                 {labelPanel, CommandIds::kSitesSequenceCommand},
                                                 {map, CommandIds::kSitesMapCommand},
                                                 {notFound, CommandIds::kSitesNotFoundCommand}};
    for (const auto& [view, shownIn] : views) {
        if (shownIn == command)
            view->Show();
    }
    for (const auto& [view, shownIn] : views) {
        if (shownIn != command)
            view->Hide();
    }
    if (IsVisible())
        BringToFront();
}

void PSitesWindow::FillView()
{
    // The table and the map got their contents in BuildViews; only the text of missing items and
    // the strip's position are brought up to date here.
    if (currentView == CommandIds::kSitesNotFoundCommand)
        notFound->SetText(PSitesViewText::NotFoundText(kind, result.absent));
    else if (currentView == CommandIds::kSitesSequenceCommand)
        HScroll(SC_THUMB, static_cast<UNITS>(labelPanel->GetHScrollBar()->GetPosition()));
    SetButtons();
    previousView = currentView;
    Invalidate();
}

void PSitesWindow::SetButtons()
{
    for (std::size_t i = 0; i < viewButtons.size(); ++i) {
        // The button of the view on screen is disabled, which marks it as the current one.
        if (kViews[i] == currentView)
            viewButtons[i]->Disable();
        else
            viewButtons[i]->Enable();
    }
}

void PSitesWindow::DoCommand(long command, void* data)
{
    if (std::find(std::begin(kViews), std::end(kViews), command) != std::end(kViews)) {
        // Choosing the view already shown changes nothing; kFillSitesViewCommand is the way to
        // fill it again.
        if (command != currentView) {
            ShowView(command);
            FillView();
        }
        return;
    }
    switch (command) {
    case CommandIds::kFillSitesViewCommand:
        FillView();
        return;
    case CommandIds::kCloseSitesCommand:
        Close();
        return;
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PSitesWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    // A menu item without a command stops here and does not reach the base class.
    if (menuItem != NULLcmd)
        PWR_PCWindow::DoMenuCommand(menuItem, shift, control);
}

void PSitesWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    // The window shows a snapshot of its search. A new choice leaves it as it is; a replaced
    // list may have lost or changed the items it shows, so it closes.
    if (updateCode == PEnzymeList::changeAll)
        Close();
    else if (updateCode != PEnzymeList::changeSelection && updateCode != NULLcmd)
        xvt_dm_post_note(kConflict, 1);
}

void PSitesWindow::HScroll(int, UNITS)
{
    // The arguments are not used: the offset is read from the panel, so a scroll event and the
    // call from FillView work alike.
    strip->ShowFrom(static_cast<long>(labelPanel->GetHScrollOffset()));
    labelPanel->Invalidate();
}

int PSitesWindow::OpeningWidth(int screenWidth)
{
    // Half the screen, but no less than the layout needs: a screen 1920 wide gives 960, one 1024
    // wide gives 580 and not 512.
    return std::max(kWidth, screenWidth / 2);
}

int PSitesWindow::OpeningHeight(int screenHeight)
{
    return std::max(kHeight, screenHeight / 2);
}

void PSitesWindow::SizeWindow(int width, int height)
{
    PWR_PCWindow::SizeWindow(width, height);
    // The frame may size the window while it is still being built.
    if (notFound == nullptr)
        return;
    Layout();
    Invalidate();
}

void PSitesWindow::UpdateMenus()
{
    if (GetMenuBar() != nullptr && GetMenuBar()->HasItem(CommandIds::kPrintItem))
        GetMenuBar()->SetEnabled(CommandIds::kPrintItem, true);
    PWR_PCWindow::UpdateMenus();
}

void PSitesWindow::Close()
{
    // The document forgets the window before the base class closes it, so that it keeps no pointer
    // to a closed window.
    doc.ForgetWindow(this);
    PWR_PCWindow::Close();
}
