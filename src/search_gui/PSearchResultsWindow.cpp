/*
 * Puts the design document's search results on screen and turns clicks into sorting, marking,
 * loading and exporting. The constructor builds the view buttons, the panel and both headers in
 * that order, then calls ResetView, which sorts the lists and opens the first view through
 * ShowView. ShowView swaps header and sort criterion, and BuildGrid replaces the grid with one
 * whose static row callbacks read the document and itsShownView. Clicks on buttons, headers, rows
 * and mark boxes come back through DoCommand. The lists stay in the document; the window keeps
 * only the criterion last used for each view.
 */
#include "search_gui/PSearchResultsWindow.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_dm.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search/PResultRowFigures.h"
#include "search/PResultTable.h"
#include "search_gui/PSearchResultGrid.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Static because the row callbacks are static too and get only the design document as context, so
// they have no window to ask. The value is therefore shared by the whole program, which works only
// with one results window at a time.
int PSearchResultsWindow::itsShownView = PSearchResultsWindow::kNoView;

namespace {

constexpr COLOR kSenseColour = XvtMakeColor(0, 0, 128);
constexpr COLOR kAntisenseColour = XvtMakeColor(128, 0, 0);
constexpr COLOR kRatingBlue = XvtMakeColor(0, 0, 255);
constexpr UNITS kScrollColumnWidth = 17;
// The count fixes the header array, the grid's columns and the cell indexes 0 to 6 used in
// BuildPrimerRow and FillPrimerRow; a new column has to be added in all of them.
constexpr int kSearchResultsPrimerColumns = 7;
constexpr int kSearchResultsPairColumns = 7;
// The design document's letters of the lists of the Pairs, Sense and Anti-sense views.
constexpr char kListLetters[] = {'P', 'S', 'A'};
constexpr const char* kSearchResultsTitle = "Search Results";
constexpr const char* kEarlierTitle = "Search Results (found under earlier preferences)";

struct HeaderCell {
    // A newline splits the label: the part before it goes on the button or first line, the part
    // after it is drawn underneath.
    const char* label;
    // Never displayed; its measured width is the least width of the column, so it stands for the
    // widest text the cells should hold.
    const char* sizing;
    long command;
};

// Columns without a command show their label as text; the rest are sort buttons.
constexpr HeaderCell kPrimerHeader[kSearchResultsPrimerColumns] = {
    {"  # ", "W#WW", 0},
    {"Rating", "WRating", CommandIds::kSortByRatingCommand},
    {"Seq No ", "WSeq No", CommandIds::kSortBySeqNoCommand},
    {"Length ", "WLength", CommandIds::kSortByLengthCommand},
    {" Tm \n[\u00B0C]", "WTmW", CommandIds::kSortByTmCommand},
    {"GC% ", "WGC%", CommandIds::kSortByGcCommand},
    {"Mark ", "WMark", 0},
};
constexpr HeaderCell kPairHeader[kSearchResultsPairColumns] = {
    {"  # ", "W#WW", 0},
    {"Rating", "WRating", CommandIds::kSortByRatingCommand},
    {" Tm \n[\u00B0C]", "WTmW", 0},
    {"Product \n Size ", "WProduct", CommandIds::kSortByProductSizeCommand},
    {"Ta Opt \n[\u00B0C]", "WTa Opt", CommandIds::kSortByAnnealingCommand},
    {"Off-\ntarget", "WOff-t", CommandIds::kSortByOffTargetsCommand},
    {"Mark ", "WMark", 0},
};

// The criterion each header command sorts by; the Tm and GC% commands cross.
int CriterionOf(long command)
{
    // These numbers are what SetSortCriterion receives and what the remembered array stores. 1 is
    // rating, the order that Close restores and that each view starts with.
    switch (command) {
    case CommandIds::kSortByRatingCommand: return 1;
    case CommandIds::kSortBySeqNoCommand: return 2;
    case CommandIds::kSortByLengthCommand: return 3;
    case CommandIds::kSortByTmCommand: return 4;
    case CommandIds::kSortByGcCommand: return 5;
    case CommandIds::kSortByProductSizeCommand: return 6;
    case CommandIds::kSortByAnnealingCommand: return 7;
    case CommandIds::kSortByOffTargetsCommand: return 8;
    // 0 means that the command is no sort command; DoCommand then hands it to the base class.
    default: return 0;
    }
}

const PWR_CEnvironment& TextEnvironment()
{
    return PCGlobalUser::Current().GetDefaultEnvironment();
}

UNITS TextWidth(const char* text)
{
    return static_cast<UNITS>(TextEnvironment().GetFont().GetTextWidth(text));
}

UNITS GridLineHeight()
{
    return static_cast<UNITS>(PCGlobalUser::Current().GetLineHeight());
}

PWR_CEnvironment Transparent(const PWR_CEnvironment& base)
{
    // Works on a copy, so the environment passed in, often the user's shared default, keeps its
    // own text setting.
    PWR_CEnvironment environment = base;
    environment.SetOpaqueText(false);
    return environment;
}

PWR_CEnvironment Coloured(COLOR colour)
{
    PWR_CEnvironment environment = Transparent(TextEnvironment());
    environment.SetForegroundColor(colour);
    return environment;
}

// A column is as wide as its sizing string, or as its label needs on a button.
UNITS ColumnWidth(const HeaderCell& cell)
{
    const std::string label = cell.label;
    const std::size_t split = label.find('\n');
    // Without a newline split is npos, and substr(0, npos) yields the whole label, so one-line
    // labels need no case of their own.
    const UNITS first = TextWidth(label.substr(0, split).c_str());
    const UNITS second = split == std::string::npos ? 0 : TextWidth(label.substr(split + 1).c_str());
    return std::max(TextWidth(cell.sizing), std::max(first, second) + 20);
}

// The window's width that shows the wider header whole, with the grid's scroll bar and margins.
UNITS NeededWidth()
{
    UNITS widest = 0;
    // Both headers are measured because the user can switch views without the window changing its
    // size.
    for (const auto& [cells, count] : {std::pair{kPrimerHeader, kSearchResultsPrimerColumns}, std::pair{kPairHeader, kSearchResultsPairColumns}}) {
        UNITS total = 0;
        for (int column = 0; column < count; ++column)
            total += ColumnWidth(cells[column]);
        widest = std::max(widest, total);
    }
    // With columns adding up to 400 this gives 462. BuildGrid then makes the panel run from 10 to
    // 457, which is 447 wide, and the grid ends at 5 + 400 + 17 = 422 inside it.
    return widest + kScrollColumnWidth + 45;
}

// A cell: a small subview holding one text, fitted to it.
PWR_CSubview* TextCell(PWR_CVariableGrid* grid, PWR_CPoint at, const std::string& placeholder,
                       const PWR_CEnvironment& environment)
{
    // The 5 by 5 frame is only a start; SizeToFit below sets the real size once the text is
    // inside.
    auto* cell = new PWR_CSubview(grid, PWR_CRect(0, 0, 5, 5));
    cell->SetEnvironment(Transparent(grid->GetEnvironment()));
    new PWR_CText(cell, at, placeholder, environment);
    cell->SizeToFit();
    return cell;
}

PWR_CSubview* MarkCell(PWR_CVariableGrid* grid, const PWR_CRect& box)
{
    auto* cell = new PWR_CSubview(grid, PWR_CRect(0, 0, 40, 25));
    cell->SetEnvironment(Transparent(grid->GetEnvironment()));
    // Ticking and clearing send two different commands, so DoCommand learns the new state from the
    // command alone. The box sits inside a subview of its own, which is the cell the grid knows;
    // Mark relies on that nesting.
    auto* check = new PWR_NCheckBox(cell, box, "", CommandIds::kResultMarkedCommand);
    check->SetClearCommand(CommandIds::kResultUnmarkedCommand);
    return cell;
}

void SetCellText(PWR_CView* cell, std::size_t index, const std::string& text)
{
    // The casts are unchecked: the cell must be a subview whose children are all texts, as
    // TextCell and the Tm cell of BuildPairRow make them. The index is the order in which the
    // texts were created.
    auto* holder = static_cast<PWR_CSubview*>(cell);
    auto* shown = static_cast<PWR_CText*>(holder->GetSubviews().at(index));
    shown->SetText(text);
    // The new text may be longer or shorter than the last one, so the holder is fitted again.
    holder->SizeToFit();
}

void SetMarkBox(PWR_CView* cell, bool marked)
{
    // Expects a cell from MarkCell, whose first and only child is the check box.
    static_cast<PWR_NCheckBox*>(static_cast<PWR_CSubview*>(cell)->GetSubviews().front())->Check(marked);
}

} // namespace

PWR_CRect PSearchResultsWindow::DefaultRect(UNITS screenWidth, UNITS screenHeight)
{
    const UNITS width = std::max(42 * TextWidth("G"), NeededWidth());
    // The bottom edge is at least 325. A screen 1000 high gives 750, while one 400 high would give
    // 300 and so gets 325.
    const UNITS bottom = std::max<UNITS>(325, std::floor(screenHeight * 3 / 4));
    // The right edge stays 40 units from the screen's edge and the width grows to the left.
    return PWR_CRect(screenWidth - 40 - width, 25, screenWidth - 40, bottom);
}

PSearchResultsWindow::PSearchResultsWindow(PWR_CDocument* document, PPrimerDesignDoc& design, const PWR_CRect& region,
                                           PWR_CController* preferences)
    : PDependentWindow(document, region, WithThermodynamicModel(kSearchResultsTitle), WSF_SIZE | WSF_CLOSE, W_DOC, CommandIds::kDesignMenuBar),
      design(design)
{
    // The controller is optional. Being its dependent is what brings preference changes to
    // DoUpdateModel.
    if (preferences != nullptr)
        preferences->AddDependent(this);
    SetEnvironment(TextEnvironment());
    itsShownView = kNoView;
    // The order matters: BuildPanel places itself below the view buttons, BuildHeader puts its
    // grid into the panel, and ResetView uses the buttons, the counts line and both headers.
    BuildViewButtons();
    BuildPanel();
    pairsHeader = BuildHeader(true);
    primersHeader = BuildHeader(false);
    SetMinSize(std::max(5 + 42 * TextWidth("G"), NeededWidth()), 210);
    ResetView();
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        menus->SetEnabled(CommandIds::kFindItem, false);
        menus->SetEnabled(CommandIds::kFindNextItem, false);
        menus->SetEnabled(CommandIds::kPrintSearchResultsItem, true);
        static constexpr long kConsensusItems[] = {CommandIds::kMinorityConsensusItem,
                                                   CommandIds::kMajorityConsensusItem};
        static constexpr long kGraphItems[] = {CommandIds::kTmGraphItem, CommandIds::kGcGraphItem,
                                               CommandIds::kStabilityGraphItem};
        // A single sequence has no use for the consensus items, and several sequences have none
        // for the graph items, so exactly one of the two groups is switched off here.
        if (design.IsSingleSequence()) {
            for (const long item : kConsensusItems)
                menus->SetEnabled(item, false);
        } else {
            for (const long item : kGraphItems)
                menus->SetEnabled(item, false);
        }
    }
    UpdateMenus();
    Show();
    BringToFront();
}

PSearchResultsWindow::~PSearchResultsWindow()
{
    // The static view outlives the window, so it is cleared to keep it from naming a view that is
    // gone.
    itsShownView = kNoView;
}

// Done here, while the design document is sure to be there; the window itself goes later.
void PSearchResultsWindow::Close()
{
    // A second call must not sort again, since the document need not be there any more by then.
    if (IsClosed())
        return;
    // SortResults takes only a list letter and no criterion, so the criterion has to be set before
    // the loop.
    design.SetSortCriterion(1);
    for (const char list : {'A', 'S', 'P'})
        design.SortResults(list);
    PDependentWindow::Close();
}

void PSearchResultsWindow::BuildViewButtons()
{
    viewButtons = new PWR_CRadioGroup(this, PWR_CRect(10, 10, 300, 30));
    viewButtons->SetEnvironment(TextEnvironment());
    // The ids returned by AddButton are kept by view, so that later code can select, enable or
    // focus a button from a View value. kNoView is 3 and has no slot here.
    buttonIds[kSenseView] = viewButtons->AddButton(PWR_CPoint(1, 0), "Sense", CommandIds::kShowSenseResultsCommand);
    buttonIds[kAntisenseView] =
        viewButtons->AddButton(PWR_CPoint(85, 0), "Anti-sense", CommandIds::kShowAntisenseResultsCommand);
    buttonIds[kPairsView] = viewButtons->AddButton(PWR_CPoint(190, 0), "Pairs", CommandIds::kShowPairResultsCommand);
}

void PSearchResultsWindow::BuildPanel()
{
    const PWR_CRect buttons = viewButtons->GetFrame();
    // If the button group spans 10 to 30, the strip runs from 35 to 55 and panelTop becomes 65.
    const UNITS stripTop = buttons.Bottom() + 5;
    countsStrip = new PWR_PShadowRect(this, PWR_CRect(10, stripTop, buttons.Right(), stripTop + buttons.Height()));
    countsLine = new PWR_CText(countsStrip, PWR_CPoint(10, 3), std::string(40, ' '), Transparent(TextEnvironment()));
    const UNITS below = countsStrip->GetFrame().Bottom();
    // This rectangle is provisional: BuildGrid stretches the panel from panelTop to the window's
    // edges each time it builds a view.
    panel = new PWR_PShadowRect(this, PWR_CRect(10, below + 5, 420, below + 25));
    panel->SetEnvironment(TextEnvironment());
    panel->SetGlue(ALLSTICKY);
    panelTop = below + 10;
}

PWR_CVariableGrid* PSearchResultsWindow::BuildHeader(bool pairs)
{
    const HeaderCell* cells = pairs ? kPairHeader : kPrimerHeader;
    const int columns = pairs ? kSearchResultsPairColumns : kSearchResultsPrimerColumns;
    // Room for a two-line label on a button.
    const UNITS height = 2 * GridLineHeight() + 16;
    auto* header = new PWR_CVariableGrid(panel, PWR_CRect(5, 5, 400, 5 + height), 1, columns);
    header->SetEnvironment(TextEnvironment());
    header->SetPlacementOffset(PWR_CPoint(2, 2));
    header->SetRowHeight(0, height);
    for (int column = 0; column < columns; ++column) {
        const HeaderCell& cell = cells[column];
        const std::string label = cell.label;
        const std::size_t split = label.find('\n');
        const std::string first = label.substr(0, split);
        const std::string second = split == std::string::npos ? "" : label.substr(split + 1);
        const UNITS width = ColumnWidth(cell);
        header->SetColWidth(column, width);
        // The first line on the sort button or as text, the unit under it.
        auto* holder = new PWR_CSubview(header, PWR_CRect(0, 0, width - 4, height - 4));
        holder->SetEnvironment(Transparent(TextEnvironment()));
        UNITS below = GridLineHeight();
        if (cell.command != 0) {
            // With a line height of 14 the header is 44 high and the holder 40. The button takes 0
            // to 22, so the second line starts at 23 and a text of 14 ends at 37, still inside.
            auto* button = new PWR_CButton(holder, PWR_CRect(0, 0, width - 4, GridLineHeight() + 8), first, cell.command);
            button->SetEnvironment(TextEnvironment());
            below = button->GetFrame().Bottom() + 1;
        } else {
            new PWR_CText(holder, PWR_CPoint(0, 0), first, Transparent(TextEnvironment()));
        }
        if (!second.empty())
            new PWR_CText(holder, PWR_CPoint(4, below), second, Transparent(TextEnvironment()));
        header->Insert(holder, 0, column);
    }
    UNITS total = 0;
    for (int column = 0; column < columns; ++column)
        total += header->GetColWidth(column);
    // The header is cut to the sum of its columns. BuildGrid reads the same widths back, which
    // keeps the grid's columns under their labels.
    header->Size(PWR_CRect(5, 5, 5 + total, 5 + height));
    // Both headers occupy the same place in the panel, so each starts hidden and ShowView shows
    // the one that fits.
    header->Hide();
    return header;
}

// The new lists come in the order of the criterion in force while they were found; each is
// shown sorted as its view was sorted last.
void PSearchResultsWindow::ResetView()
{
    // The document has one criterion for all lists, so it is switched to each view's remembered
    // one just before that list is sorted.
    for (const View view : {kPairsView, kSenseView, kAntisenseView}) {
        if (ListOf(view) != nullptr) {
            design.SetSortCriterion(remembered[std::size_t(view)]);
            design.SortResults(kListLetters[view]);
        }
    }
    // The loop leaves the criterion of the last list it sorted. It goes back to rating here, and
    // ShowView then sets the one belonging to the view it opens.
    design.SetSortCriterion(1);
    ShowWhenFound();
    const PSearchResults& results = design.GetResults();
    // All buttons are enabled first, since an earlier search may have disabled some that the new
    // lists can fill.
    for (const long id : buttonIds)
        viewButtons->GetButton(id)->Enable();
    View first = kSenseView;
    // Pairs win and leave every button enabled. Without pairs the anti-sense list comes first if
    // there is one: after a search that gave both strands but no pairs, the window opens on
    // Anti-sense with only Pairs disabled. With no list at all it opens on Sense.
    if (results.pairs) {
        first = kPairsView;
    } else if (results.antisense) {
        first = kAntisenseView;
        viewButtons->GetButton(buttonIds[kPairsView])->Disable();
        if (!results.sense)
            viewButtons->GetButton(buttonIds[kSenseView])->Disable();
    } else {
        viewButtons->GetButton(buttonIds[kPairsView])->Disable();
        viewButtons->GetButton(buttonIds[kAntisenseView])->Disable();
    }
    viewButtons->SetSelectedButton(buttonIds[first]);
    // ShowView returns at once when the view is already on. Clearing it forces a rebuild, without
    // which a new search landing on the same view would keep the old grid.
    itsShownView = kNoView;
    ShowView(first);
}

void PSearchResultsWindow::ShowView(View view)
{
    if (itsShownView == view)
        return;
    // While a view is on, the document's criterion must match the one its list is sorted by,
    // because Sort compares against it to skip needless work.
    if (design.GetSortCriterion() != remembered[std::size_t(view)])
        design.SetSortCriterion(remembered[std::size_t(view)]);
    // Sense and Anti-sense share one header, so hiding the header of the other kind is enough for
    // every change of view.
    GetHeader(view == kPairsView ? kSenseView : kPairsView)->Hide();
    GetHeader(view)->Show();
    PWR_CMenuBar* menus = GetMenuBar();
    if (view == kPairsView) {
        if (menus != nullptr) {
            menus->SetChecked(CommandIds::kAntisensePrimerItem, false);
            menus->SetChecked(CommandIds::kSensePrimerItem, false);
        }
    } else {
        // Set early because CoupleStrand reads it to find the strand. For pairs, which call for no
        // strand, BuildGrid sets it.
        itsShownView = view;
        CoupleStrand();
        if (menus != nullptr) {
            menus->SetChecked(CommandIds::kSensePrimerItem, view == kSenseView);
            menus->SetChecked(CommandIds::kAntisensePrimerItem, view == kAntisenseView);
        }
    }
    if (menus != nullptr)
        menus->DoUpdate();
    BuildGrid(view);
}

void PSearchResultsWindow::BuildGrid(View view)
{
    // The pointer is cleared along with the old grid, as Sort, LoadClickedItem and Mark take null
    // to mean that there is no grid.
    delete grid;
    grid = nullptr;
    const PWR_CRect window = GetLocalFrame();
    panel->Size(PWR_CRect(10, panelTop, window.Right() - 5, window.Bottom() - 2));
    const bool pairs = view == kPairsView;
    PWR_CVariableGrid* header = GetHeader(view);
    const int columns = pairs ? kSearchResultsPairColumns : kSearchResultsPrimerColumns;
    // The header starts at 5 in the panel, so a header 50 high ends at 55 and the grid begins at
    // 64.
    grid = new PSearchResultGrid(panel, PWR_CRect(5, header->GetFrame().Height() + 14, pairs ? 200 : 100, 150), 0,
                                 columns, PVariableGrid::kSingleSelection, -1);
    grid->Hide();
    // Must come before BuildRows: BuildPrimerRow takes the text colour from it and FillPrimerRow
    // the list to read.
    itsShownView = view;
    grid->SetEnvironment(TextEnvironment());
    grid->SetDefaultRowHeight(pairs ? 30 : 22);
    grid->SetPlacementOffset(PWR_CPoint(5, 2));
    grid->SetHighlightColumns(columns - 1);
    grid->SetClickCommand(CommandIds::kResultRowClickCommand);
    UNITS right = 5;
    for (int column = 0; column < columns; ++column) {
        grid->SetColWidth(column, header->GetColWidth(column));
        right += header->GetColWidth(column);
    }
    // The index just past the last data column is used for the scroll bar's width.
    grid->SetColWidth(columns, kScrollColumnWidth);
    grid->Size(PWR_CRect(5, grid->GetFrame().Top(), right + kScrollColumnWidth, grid->GetFrame().Bottom()));
    grid->SetGlue(ALLSTICKY);
    if (pairs)
        grid->SetRowCallbacks(BuildPairRow, FillPairRow);
    else
        grid->SetRowCallbacks(BuildPrimerRow, FillPrimerRow);
    // The document's address comes back to the fillers as their untyped context and is cast there
    // to PPrimerDesignDoc, so nothing else may be passed.
    grid->BuildRows(&design);
    const std::size_t count = PSearchResults::Count(pairs                 ? design.GetResults().pairs
                                                    : view == kSenseView ? design.GetResults().sense
                                                                         : design.GetResults().antisense);
    grid->SetRowCount(static_cast<long>(count));
    char text[80];
    if (pairs)
        std::snprintf(text, sizeof text, design.GetResults().offTargetNote.empty() ? "%i pairs found."
                                                                                   : "%i pairs found; background not used.",
                      static_cast<int>(count));
    else
        std::snprintf(text, sizeof text, "%i %s primers found.", static_cast<int>(count),
                      view == kSenseView ? "sense" : "anti-sense");
    countsLine->SetText(text);
    // The grid has been hidden since its creation, so it appears only once its widths, rows and
    // count are set.
    grid->Show();
    Invalidate();
}

void PSearchResultsWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode == NULLcmd)
        return;
    if (updateCode != CommandIds::kPreferencesChanged) {
        xvt_dm_post_note("Command (%ld) not handled in dependent window %s.", updateCode, GetTitle().c_str());
        return;
    }
    // Only the title is brought up to date; the lists and their rows stay as the search left them.
    ShowWhenFound();
}

void PSearchResultsWindow::ShowWhenFound()
{
    // The model named is the list's own, after what the list is, so neither note hides the other.
    std::string title = design.AreResultsOfEarlierConditions() ? kEarlierTitle : kSearchResultsTitle;
    if (const std::string model = ThermodynamicModelNote(design.GetResultsConditions()); !model.empty())
        title += " - " + model;
    // Compared first, so that a preference change which leaves the title alone does not set it
    // again.
    if (GetTitle() != title)
        SetTitle(title);
}

std::string PSearchResultsWindow::GetCountsText() const
{
    return countsLine->GetText();
}

RWSortedVector* PSearchResultsWindow::ListOf(int view) const
{
    // The pointer is borrowed from the document's results and lasts only as long as they do, so
    // callers fetch it for each action and do not store it. It is null for a list that was not
    // found and for kNoView.
    const PSearchResults& results = design.GetResults();
    switch (view) {
    case kPairsView: return results.pairs.get();
    case kSenseView: return results.sense.get();
    case kAntisenseView: return results.antisense.get();
    default: return nullptr;
    }
}

PPrimerDesignWindow* PSearchResultsWindow::DesignWindow() const
{
    PDependentWindow* window = design.GetWindow(PPrimerDesignDoc::kDesignWindow);
    // Null when the design window is closed or is of another type, so every caller has to test the
    // result.
    return design.IsWindowOpen(window) ? dynamic_cast<PPrimerDesignWindow*>(window) : nullptr;
}

void PSearchResultsWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kShowSenseResultsCommand: ShowView(kSenseView); return;
    case CommandIds::kShowAntisenseResultsCommand: ShowView(kAntisenseView); return;
    case CommandIds::kShowPairResultsCommand: ShowView(kPairsView); return;
    case CommandIds::kResultRowClickCommand: LoadClickedItem(); return;
    case CommandIds::kResultMarkedCommand:
    case CommandIds::kResultUnmarkedCommand:
        // For both mark commands data is the check box itself, from which Mark works out the row.
        Mark(static_cast<PWR_CView*>(data), command == CommandIds::kResultMarkedCommand);
        return;
    case NULLcmd:
    case MODELcmd: return;
    default: break;
    }
    if (const int criterion = CriterionOf(command); criterion != 0) {
        Sort(criterion);
        return;
    }
    PDependentWindow::DoCommand(command, data);
}

void PSearchResultsWindow::Sort(int criterion)
{
    const int old = design.GetSortCriterion();
    design.SetSortCriterion(criterion);
    // A second click on the same header changes nothing; it does not reverse the order. The test
    // for kNoView also guards the array indexes below, which have only three places.
    if (criterion == old || itsShownView == kNoView || grid == nullptr)
        return;
    design.SortResults(kListLetters[itsShownView]);
    // Kept per view, so that coming back to this view, or a new search, finds the list in the same
    // order.
    remembered[std::size_t(itsShownView)] = criterion;
    // The grid is kept and scrolled to the row already on top, so the user's place in the list is
    // not lost.
    grid->VScroll(0, static_cast<UNITS>(grid->GetTopRow()));
}

void PSearchResultsWindow::LoadClickedItem()
{
    RWSortedVector* list = ListOf(itsShownView);
    // -1 stands for no grid, and the range test below rejects it together with an index beyond the
    // list.
    const long item = grid != nullptr ? grid->GetSelectedItem() : -1;
    if (list == nullptr || item < 0 || item >= static_cast<long>(list->entries()))
        return;
    PPrimerDesignWindow* window = DesignWindow();
    if (itsShownView == kPairsView) {
        // A pair replaces both primers in the design window, so the reports and stability windows
        // of both strands are closed. A single primer below closes only those of its own strand.
        // The cross dimer window depends on both primers and is closed in either case.
        design.CloseSenseReports();
        design.CloseAntisenseReports();
        design.CloseCrossDimerWindow();
        design.CloseStabilityWindow1();
        design.CloseStabilityWindow2();
        if (window != nullptr)
            window->ShowPrimers(*static_cast<PPair*>(list->at(std::size_t(item))), true);
        return;
    }
    const bool sense = itsShownView == kSenseView;
    if (sense) {
        design.CloseSenseReports();
        design.CloseStabilityWindow1();
    } else {
        design.CloseAntisenseReports();
        design.CloseStabilityWindow2();
    }
    design.CloseCrossDimerWindow();
    auto* primer = static_cast<PCPrimer*>(list->at(std::size_t(item)));
    // ShowPrimers takes a pair, so a single primer is wrapped in one with the other side null. The
    // pair is a local and ends with this call.
    const PPair single(sense ? primer : nullptr, sense ? nullptr : primer);
    if (window != nullptr)
        window->ShowPrimers(single, true);
}

void PSearchResultsWindow::Mark(PWR_CView* box, bool marked)
{
    RWSortedVector* list = ListOf(itsShownView);
    // The grid knows the cell, not the box within it, so the box's enclosure is what is looked up.
    const long item = box != nullptr && grid != nullptr ? grid->GetItemIndex(box->GetEnclosure()) : -1;
    if (list == nullptr || item < 0 || item >= static_cast<long>(list->entries()))
        return;
    RWCollectable* entry = list->at(std::size_t(item));
    // The flag is stored in the list entry and not in the row. It therefore moves with the entry
    // when the list is sorted, and the fillers read it back whenever a row is filled.
    const std::int16_t flag = marked ? 1 : 0;
    if (itsShownView == kPairsView)
        static_cast<PPair*>(entry)->SetMarked(flag);
    else
        static_cast<PCPrimer*>(entry)->SetMarked(flag);
}

void PSearchResultsWindow::DoMenuCommand(long item, bool shift, bool control)
{
    switch (item) {
    case CommandIds::kMinorityConsensusItem:
    case CommandIds::kMajorityConsensusItem:
        // The consensus belongs to the design window, so the choice is passed on; this window only
        // moves the check mark in its own menu bar.
        if (PPrimerDesignWindow* window = DesignWindow())
            window->DoMenuCommand(item, shift, control);
        if (PWR_CMenuBar* menus = GetMenuBar()) {
            menus->SetChecked(CommandIds::kMinorityConsensusItem, item == CommandIds::kMinorityConsensusItem);
            menus->SetChecked(CommandIds::kMajorityConsensusItem, item == CommandIds::kMajorityConsensusItem);
            menus->DoUpdate();
        }
        return;
    case CommandIds::kAntisensePrimerItem: ChooseFromMenu(kAntisenseView); return;
    case CommandIds::kExportResultsTsvItem: Export(PExportFile::Kind::kTsv); return;
    case CommandIds::kExportResultsCsvItem: Export(PExportFile::Kind::kCsv); return;
    case CommandIds::kSensePrimerItem: ChooseFromMenu(kSenseView); return;
    case NULLcmd: return;
    default: PDependentWindow::DoMenuCommand(item, shift, control); return;
    }
}

void PSearchResultsWindow::Export(PExportFile::Kind kind)
{
    const bool pairs = PResultTable::HoldsPairs(design);
    const std::string& name = design.GetSourceName();
    // The function captures locals of this method by reference, so Save has to be finished with it
    // before it returns.
    PExportFile::Save(kind, name, "primers", [&](std::ostream& out) {
        // The same value chooses the columns and goes to WriteRows, which keeps the off-target
        // column and its figures in step.
        const bool offTargets = pairs && design.GetResults().offTargetsCounted;
        PTableWriter table(out, PExportFile::FormOf(kind),
                           pairs ? PResultTable::PairColumns(offTargets) : PResultTable::PrimerColumns());
        NameConditionsIn(table, design.GetResultsConditions());
        table.WriteHeaderIfNone();
        PResultTable::WriteRows(design, name, pairs, offTargets, table);
    });
}

void PSearchResultsWindow::ChooseFromMenu(View view)
{
    DoCommand(view == kSenseView ? CommandIds::kShowSenseResultsCommand : CommandIds::kShowAntisenseResultsCommand);
    // A menu choice does not pass through the radio buttons, so the matching one is selected by
    // hand.
    viewButtons->SetSelectedButton(buttonIds[std::size_t(view)]);
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        // Set again here because ShowView returns before it reaches the check marks when the view
        // is already on.
        menus->SetChecked(CommandIds::kSensePrimerItem, view == kSenseView);
        menus->SetChecked(CommandIds::kAntisensePrimerItem, view == kAntisenseView);
        menus->DoUpdate();
    }
    viewButtons->GetButton(buttonIds[std::size_t(view)])->SetKeyFocus();
}

void PSearchResultsWindow::UpdateMenus()
{
    PCPrimer::SetSortByCriterion(1);
    PCPrimer::SetSortByName(0);
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        const PSearchResults& results = design.GetResults();
        const bool pairs = results.pairs != nullptr;
        // With pairs present both strand items are enabled, just as ResetView then leaves both
        // strand buttons enabled.
        menus->SetEnabled(CommandIds::kAntisensePrimerItem, pairs || results.antisense != nullptr);
        menus->SetEnabled(CommandIds::kSensePrimerItem, pairs || results.sense != nullptr);
        for (const long item : {CommandIds::kExportResultsTsvItem, CommandIds::kExportResultsCsvItem})
            menus->SetEnabled(item, !results.IsEmpty());
        PPrimerDesignWindow* window = DesignWindow();
        if (!design.IsSingleSequence() && window != nullptr && window->GetMenuBar() != nullptr) {
            // The design window's check marks are the ones that count, so they are copied from
            // there and not worked out here.
            for (const long item : {CommandIds::kMinorityConsensusItem, CommandIds::kMajorityConsensusItem})
                menus->SetChecked(item, window->GetMenuBar()->IsChecked(item));
        }
    }
    CoupleStrand();
    PDependentWindow::UpdateMenus();
}

// A primer view keeps the design window on its strand; a window already there is left as it is.
void PSearchResultsWindow::CoupleStrand()
{
    PPrimerDesignWindow* window = DesignWindow();
    if (window == nullptr || (itsShownView != kSenseView && itsShownView != kAntisenseView))
        return;
    // The switch command is sent only if the document is on the other strand, so repeated calls
    // from UpdateMenus have no further effect.
    const bool antisense = itsShownView == kAntisenseView;
    if (design.IsAntisenseCurrent() == antisense)
        return;
    window->DoCommand(antisense ? CommandIds::kAntisenseSwitchCommand : CommandIds::kSenseSwitchCommand,
                      antisense ? window->GetAntisenseSwitch() : window->GetSenseSwitch());
}

void PSearchResultsWindow::BuildPrimerRow(PWR_CVariableGrid* grid, PWR_CView** cells)
{
    // The colour is fixed when the row is built, not when it is filled. Switching strand therefore
    // needs new rows, which BuildGrid provides.
    const PWR_CEnvironment strand = Coloured(itsShownView == kSenseView ? kSenseColour : kAntisenseColour);
    // This cell is a bare text, unlike the others, which are subviews holding a text.
    // FillPrimerRow casts it accordingly, so the two must change together.
    cells[0] = new PWR_CText(grid, PWR_CPoint(0, 0), "", Transparent(grid->GetEnvironment()));
    cells[1] = TextCell(grid, PWR_CPoint(0, 0), std::string(17, ' '), strand);
    cells[2] = TextCell(grid, PWR_CPoint(0, 0), std::string(17, ' '), strand);
    cells[3] = TextCell(grid, PWR_CPoint(0, 0), std::string(17, ' '), strand);
    cells[4] = TextCell(grid, PWR_CPoint(0, 0), std::string(10, ' '), strand);
    cells[5] = TextCell(grid, PWR_CPoint(0, 0), std::string(10, ' '), strand);
    cells[6] = MarkCell(grid, PWR_CRect(8, 0, 25, 13));
}

int PSearchResultsWindow::FillPrimerRow(void* context, long item, PWR_CView** cells)
{
    const auto& design = *static_cast<const PPrimerDesignDoc*>(context);
    const PSearchResults& results = design.GetResults();
    const RWSortedVector* list = itsShownView == kSenseView ? results.sense.get() : results.antisense.get();
    // Returns 0 without touching the cells when the item has no entry, and 1 once the row is
    // filled.
    if (list == nullptr || item < 0 || item >= static_cast<long>(list->entries()))
        return 0;
    const auto& primer = *static_cast<const PCPrimer*>(list->at(std::size_t(item)));
    // Items count from 0 and the shown numbers from 1. The number is the place in the present
    // order, so it stays with the row and not with the primer when the list is sorted.
    static_cast<PWR_CText*>(cells[0])->SetText(std::to_string(item + 1));
    SetCellText(cells[1], 0, primer.FormattedRating());
    SetCellText(cells[2], 0, std::to_string(primer.GetSeqNo(design.GetCurrentFirstBaseNumber())));
    SetCellText(cells[3], 0, std::to_string(primer.GetSequence().length()));
    SetCellText(cells[4], 0, primer.FormattedTm("%3.1f"));
    SetCellText(cells[5], 0, PNumberText::Of("%3.1f", double(primer.GetGcPercent())));
    SetMarkBox(cells[6], primer.GetMarked() != 0);
    return 1;
}

void PSearchResultsWindow::BuildPairRow(PWR_CVariableGrid* grid, PWR_CView** cells)
{
    const PWR_CEnvironment standard = Transparent(grid->GetEnvironment());
    cells[0] = TextCell(grid, PWR_CPoint(0, 5), std::string(7, ' '), standard);
    cells[1] = TextCell(grid, PWR_CPoint(0, 5), std::string(5, ' '), Coloured(kRatingBlue));
    // One cell with two texts, 12 units apart. The sense text is created first and so has index 0,
    // the anti-sense text index 1; FillPairRow depends on that order.
    auto* tm = new PWR_CSubview(grid, PWR_CRect(0, 0, 5, 5));
    tm->SetEnvironment(standard);
    new PWR_CText(tm, PWR_CPoint(0, 0), std::string(7, ' '), Coloured(kSenseColour));
    new PWR_CText(tm, PWR_CPoint(0, 12), std::string(9, ' '), Coloured(kAntisenseColour));
    tm->SizeToFit();
    cells[2] = tm;
    cells[3] = TextCell(grid, PWR_CPoint(0, 5), std::string(7, ' '), standard);
    cells[4] = TextCell(grid, PWR_CPoint(0, 5), std::string(17, ' '), standard);
    cells[5] = TextCell(grid, PWR_CPoint(0, 5), std::string(7, ' '), standard);
    cells[6] = MarkCell(grid, PWR_CRect(7, 3, 22, 23));
}

int PSearchResultsWindow::FillPairRow(void* context, long item, PWR_CView** cells)
{
    const auto& design = *static_cast<const PPrimerDesignDoc*>(context);
    // Reads the pairs list directly, without itsShownView, as these callbacks are set for the
    // Pairs view alone.
    const RWSortedVector* list = design.GetResults().pairs.get();
    if (list == nullptr || item < 0 || item >= static_cast<long>(list->entries()))
        return 0;
    const auto& pair = *static_cast<const PPair*>(list->at(std::size_t(item)));
    SetCellText(cells[0], 0, std::to_string(item + 1));
    SetCellText(cells[1], 0, pair.FormattedRating());
    // Both primers are used without a null test, so every pair in this list must be complete,
    // unlike the half-empty pair that LoadClickedItem makes.
    SetCellText(cells[2], 0, pair.GetSense()->FormattedTm("%3.1f"));
    SetCellText(cells[2], 1, pair.GetAntisense()->FormattedTm("%3.1f"));
    SetCellText(cells[3], 0, std::to_string(PResultRowFigures::ProductSize(pair)));
    // Taken from the conditions kept with the results and not from the present preferences, so the
    // annealing temperature fits the search that found the pair.
    const double ions = design.GetResultsConditions().monovalentIonMolar;
    SetCellText(cells[4], 0, PNumberText::Of("%3.1f", PResultRowFigures::AnnealingTemp(pair, design.GetWorkingSequence(), ions)));
    SetCellText(cells[5], 0, PResultTable::OffTargetText(pair.GetOffTargetProducts()));
    SetMarkBox(cells[6], pair.GetMarked() != 0);
    return 1;
}
