/*
 * Runs the window in which primers are kept, edited, ordered, exported and printed. Commands
 * arrive in DoMenuCommand and DoCommand and change the working copy held by the document;
 * ShowPrimerCount and UpdateStates then bring the grid, menu and buttons back in step with it.
 * Primers pass both ways through the host: from the design into the database, and from a selected
 * row into the current pair. Switching or adding a database and closing the window first ask about
 * unsaved changes. The same object draws the printed report, one page at a call.
 */
#include "database_gui/PPrimerDatabaseWindow.h"

#include "common/CommandIds.h"
#include "database_gui/PDatabaseListWindow.h"
#include "database_gui/PDatabaseNameField.h"
#include "database/PDatabaseReportLayout.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "database_gui/PPrimerDatabaseHost.h"
#include "database_gui/PPrimerDatabasePanel.h"
#include "database/PPrimerDatabaseExport.h"
#include "database/PPrimerDatabaseTable.h"
#include "database_gui/PPrimerDatabaseScroller.h"
#include "database/PPrimerEntryCheck.h"
#include "database_gui/PPrimerEntryDialog.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CRectangle.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CToolBar.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dwin.h"
#include "database_gui/POrderFormDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/ThermodynamicModelNote.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"
#include "widgets/PMarkGrid.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr const char* kNoPrimers = "There are no primers in the database.";
constexpr COLOR kSenseColour = XvtMakeColor(0, 0, 128);
constexpr COLOR kAntisenseColour = XvtMakeColor(128, 0, 0);
constexpr std::size_t kLettersPerGridLine = 35;

// A nonzero strand counts as sense and gets dark blue, zero gets dark red. The primer grid and the
// pair grid both take their colours from here, so they agree.
PWR_CEnvironment StrandEnvironment(std::int16_t strand)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    environment.SetForegroundColor(strand ? kSenseColour : kAntisenseColour);
    environment.SetOpaqueText(false);
    return environment;
}

// The grid's rows show the working copy of the window the grid is in.
void BuildDatabaseGridRow(PWR_CVariableGrid* grid, PWR_CView** cells)
{
    // FillDatabaseGridRow casts these cells back to PWR_CText without a check, so a change of cell
    // type here needs the same change there.
    for (int column = 0; column < 3; ++column)
        cells[column] = new PWR_CText(grid, PWR_CPoint(0, 0), "");
    // Two lines of up to 35 letters with their end marks.
    auto* sequence = new PWR_CSubview(grid, PWR_CRect(0, 0, 370, 27));
    // The two texts must stay the first two subviews in this order: the fill step finds the lines
    // by their position in the holder.
    auto* first = new PWR_CText(sequence, PWR_CPoint(0, 0), "");
    new PWR_CText(sequence, PWR_CPoint(0, first->GetFrame().Bottom() - 1), "");
    cells[3] = sequence;
}

void SetCellText(PWR_CView* cell, const std::string& text, const PWR_CEnvironment& environment)
{
    auto* shown = static_cast<PWR_CText*>(cell);
    shown->SetEnvironment(environment);
    shown->SetText(text);
}

// Fills the cells of one primer row. The index counts primers from 0, without the heading row, and
// is checked against the database as it stands now; a row past its end is blanked and answered
// with 0, a filled one with 1.
int FillDatabaseGridRow(void* context, long index, PWR_CView** cells)
{
    // The cast from a bare pointer is unchecked: the context has to be the window that
    // BuildPrimerPanel hands to SetContext.
    auto& window = *static_cast<PPrimerDatabaseWindow*>(context);
    const PDatabasePrimer& database = window.GetDoc().GetCurrentDatabase();
    auto* sequenceCell = static_cast<PWR_CSubview*>(cells[3]);
    if (index < 0 || static_cast<std::size_t>(index) >= database.GetCount()) {
        for (int column = 0; column < 3; ++column)
            static_cast<PWR_CText*>(cells[column])->SetText("");
        for (PWR_CView* line : sequenceCell->GetSubviews())
            static_cast<PWR_CText*>(line)->SetText("");
        return 0;
    }
    const PCPrimer& primer = database.At(static_cast<std::size_t>(index));
    const PWR_CEnvironment environment = StrandEnvironment(primer.GetStrand());
    SetCellText(cells[0], std::to_string(index + 1), environment);
    SetCellText(cells[1], primer.GetName() ? primer.GetName()->str() : "", environment);
    // The number shown is worked out from the first base number, the position, the length and the
    // strand, so it need not equal the stored position.
    const long seqNo = PPrimerEntryCheck::SeqNoOf(window.GetHost().GetFirstBaseNumber(), primer.GetPosition(),
                                                  primer.GetSequence().length(), primer.GetStrand());
    SetCellText(cells[2], std::to_string(seqNo), environment);
    // A sense primer is shown from 5' to 3', an anti-sense one from 3' to 5'; letters and end
    // marks must be switched together or the row would name the wrong ends.
    const std::string letters = primer.GetStrand() ? primer.GetSequence().str() : primer.GetSequence3to5().str();
    const std::string begin = primer.GetStrand() ? "  5' " : "  3' ";
    const std::string end = primer.GetStrand() ? " 3'" : " 5'";
    std::string first = " " + begin + letters + end;
    std::string second = " ";
    // Exactly 35 letters still fit on the first line with their end mark. With 40, the first line
    // takes 35 and the second the other 5 and the end mark. The second line takes the whole rest,
    // however long, without another break.
    if (letters.size() > kLettersPerGridLine) {
        first = " " + begin + letters.substr(0, kLettersPerGridLine);
        second = " " + letters.substr(kLettersPerGridLine) + end;
    }
    const std::vector<PWR_CView*>& lines = sequenceCell->GetSubviews();
    SetCellText(lines.at(0), first, environment);
    SetCellText(lines.at(1), second, environment);
    return 1;
}

// Turns selected rows into indices for removal: the set sorts them and drops repeats, and negative
// rows are left out, so 4, -1, 2, 4 becomes 2, 4.
std::vector<std::size_t> Ascending(const std::vector<long>& rows)
{
    const std::set<long> sorted(rows.begin(), rows.end());
    std::vector<std::size_t> indices;
    for (long row : sorted)
        if (row >= 0)
            indices.push_back(static_cast<std::size_t>(row));
    return indices;
}

// Compares sequence, position and strand in order, and lists of different length differ. Names are
// left out, so a new name alone does not count as a new pair and does not cost the user the marks.
bool SamePrimers(const std::vector<PCPrimer>& left, const std::vector<PCPrimer>& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const PCPrimer& a, const PCPrimer& b) {
        return a.GetSequence() == b.GetSequence() && a.GetPosition() == b.GetPosition() &&
               a.GetStrand() == b.GetStrand();
    });
}

void DrawLine(WINDOW port, long fromX, long fromY, long toX, long toY)
{
    xvt_dwin_draw_set_pos(port, PNT{static_cast<int>(fromX), static_cast<int>(fromY)});
    xvt_dwin_draw_line(port, PNT{static_cast<int>(toX), static_cast<int>(toY)});
}

} // namespace

PPrimerDatabaseWindow::PPrimerDatabaseWindow(PPrimerDatabaseDocument& owner)
    : PWR_PCWindow(&owner, MakeScreenRect(kWidth, 395), "Primer Database", WSF_SIZE | WSF_CLOSE, W_DOC,
                   CommandIds::kDatabaseMenuBar),
      document(owner)
{
    document.SetWindow(this);
    // The order matters: the primer panel is placed below the toolbar's frame, and UpdateMenus
    // needs the pair grid and the export button, so the three parts are built before the states
    // are set.
    BuildToolBar();
    BuildPrimerPanel();
    BuildPairPanel();
    SetMinSize(kWidth, 295);
    UpdateMenus();
    UpdateStates();
    // The stops are cleared and then taken from the toolbar alone, so Tab and Down go forward
    // through its views, Back-Tab and Up go backward, and the grids stay out of the round.
    GetNavigator()->ClearTabStops();
    GetNavigator()->AppendSubviews(toolBar);
    GetNavigator()->DefineMovement(K_TAB, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_DOWN, PWR_CNavigator::FORWARD);
    GetNavigator()->DefineMovement(K_BTAB, PWR_CNavigator::BACKWARD);
    GetNavigator()->DefineMovement(K_UP, PWR_CNavigator::BACKWARD);
    DrawNow();
}

// Clears the document's record only while it names this window, so the record of another window is
// left alone.
void PPrimerDatabaseWindow::ReleaseDocument()
{
    if (document.GetWindow() == this)
        document.SetWindow(nullptr);
}

PPrimerDatabaseWindow::~PPrimerDatabaseWindow()
{
    // The field's focus commands are taken away before the views go, so that a loss of focus
    // during the destruction does not start a rename in a window that is half gone.
    nameField->SetFocusCommands(0, 0);
}

PPrimerDatabaseDoc& PPrimerDatabaseWindow::GetDoc() const
{
    return document.GetDoc();
}

PPrimerDatabaseHost& PPrimerDatabaseWindow::GetHost() const
{
    return document.GetHost();
}

// Makes a button whose title doubles as its hint: on the enter command DoCommand copies the title
// to the status bar, and on the leave command it clears the field again. Up and down send NULLcmd,
// which DoCommand ignores.
PWR_CMenuButton* PPrimerDatabaseWindow::AddToolButton(PWR_CSubview* holder, UNITS x, UNITS y, long item, long image,
                                                      const std::string& hint)
{
    auto* button = new PWR_CMenuButton(holder, PWR_CPoint(x, y), item, image);
    button->SetUpCommand(NULLcmd);
    button->SetDownCommand(NULLcmd);
    button->SetEnterCommand(CommandIds::kToolEnterCommand);
    button->SetLeaveCommand(CommandIds::kToolLeaveCommand);
    button->SetTitle(hint);
    return button;
}

void PPrimerDatabaseWindow::BuildToolBar()
{
    const PWR_CRect frame = GetLocalFrame();
    toolBar = new PWR_CToolBar(this, PWR_CRect(0, 0, frame.Width(), 32));
    toolBar->SetGlue(LEFTSTICKY | TOPSTICKY | RIGHTSTICKY);
    UNITS x = 2;
    // Moves x past the view just placed plus a gap. The name field's box runs from x to x + 124,
    // so with its gap of 1 the next button starts at x + 125.
    auto next = [&x](PWR_CView* view, UNITS gap) { x = view->GetFrame().Right() + gap; };
    next(AddToolButton(toolBar, x, 2, CommandIds::kPrintDatabaseCommand, 946, "Print Primer Database"), 2);
    // The button is kept because ToggleDatabaseList places the list by its right edge.
    saveButton = AddToolButton(toolBar, x, 2, CommandIds::kSaveItem, 947, "Save Primer Database");
    next(saveButton, 6);
    auto* frameBox = new PWR_CRectangle(toolBar, PWR_CRect(x, 3, x + 124, 29));
    nameField = new PDatabaseNameField(frameBox, PWR_CRect(1, 1, 123, 25), GetDoc().GetCurrentDatabase().GetName(),
                                       static_cast<int>(PDatabasePrimer::kMaxNameLength));
    nameField->SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    nameField->SetFocusCommands(CommandIds::kNameFieldEnterCommand, CommandIds::kNameFieldLeaveCommand);
    next(frameBox, 1);
    next(AddToolButton(toolBar, x, 2, CommandIds::kDatabaseListCommand, 2009, "Choose a Primer Database"), 6);
    next(AddToolButton(toolBar, x, 2, CommandIds::kAddDatabaseItem, 948, "Add Primer Database"), 1);
    next(AddToolButton(toolBar, x, 2, CommandIds::kDeleteDatabaseItem, 949, "Delete Primer Database"), 6);
    next(AddToolButton(toolBar, x, 2, CommandIds::kAddPrimerItem, 950, "Add Primer"), 1);
    next(AddToolButton(toolBar, x, 2, CommandIds::kDeletePrimerItem, 951, "Delete Primer"), 1);
    next(AddToolButton(toolBar, x, 2, CommandIds::kEditPrimerItem, 952, "Edit Primer"), 1);
    next(AddToolButton(toolBar, x, 2, CommandIds::kExportMarkedItem, 954, "Get Marked Primers"), 6);
    next(AddToolButton(toolBar, x, 2, CommandIds::kOpenOrderFormItem, 953, "Order Primers"), 6);
    AddToolButton(toolBar, x, 2, CommandIds::kDatabaseHelpCommand, 955, "Help");
}

void PPrimerDatabaseWindow::BuildPrimerPanel()
{
    const PWR_CRect frame = GetLocalFrame();
    // The lowest 179 units stay free for the import and export buttons at 175, the caption at 143,
    // the pair panel from 125 to 29 and the status bar at 26. Those keep their distance from the
    // bottom, so this panel takes up the change when the window's height changes.
    upperPanel = new PPrimerDatabasePanel(this, PWR_CRect(2, toolBar->GetFrame().Bottom() + 2, frame.Width() - 2,
                                                          frame.Bottom() - 179),
                                          "Primers :");
    upperPanel->SetGlue(ALLSTICKY);
    // The grid fills its holder, which leaves the panel's caption free.
    const PWR_CRect panel = upperPanel->GetLocalFrame();
    auto* holder = new PPrimerDatabasePanel(upperPanel, PWR_CRect(2, 16, panel.Width() - 2, panel.Bottom() - 2));
    holder->SetGlue(ALLSTICKY);
    const PWR_CRect inside = holder->GetLocalFrame();
    primerGrid = new PPrimerDatabaseGrid(holder, PWR_CRect(2, 2, inside.Width() - 2, inside.Bottom() - 2), 0, 4, 0);
    primerGrid->SetDefaultRowHeight(30);
    primerGrid->SetPlacementOffset(PWR_CPoint(5, 2));
    primerGrid->SetClickCommand(CommandIds::kPrimerGridClickCommand);
    const char* headings[] = {"  #  ", "Name", "Seq No", "Sequence"};
    for (int column = 0; column < 4; ++column)
        primerGrid->Insert(new PWR_CText(primerGrid, PWR_CPoint(0, 0), headings[column]), 0, column);
    // The context and the callbacks are set before the row count, so that rows brought up by the
    // count can be built and filled at once.
    primerGrid->SetContext(this);
    primerGrid->SetRowCallbacks(BuildDatabaseGridRow, FillDatabaseGridRow);
    primerGrid->SetRowHeight(0, 20);
    const UNITS widths[] = {25, 115, 55, 385};
    for (int column = 0; column < 4; ++column)
        primerGrid->SetColWidth(column, widths[column]);
    primerGrid->SetColWidth(4, 17);
    primerGrid->SetRowCount(static_cast<long>(GetDoc().GetCurrentDatabase().GetCount()));
    primerGrid->SetGlue(ALLSTICKY);

    // The import and export buttons belong to the window, not to the toolbar, so
    // toolBar->UpdateMenuButtons does not stand for them; UpdateStates syncs them one by one.
    importButton = AddToolButton(this, 190, frame.Bottom() - 175, CommandIds::kImportPrimerItem, 932,
                                 "Import Selected Primer");
    importButton->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    exportButton = AddToolButton(this, 370, frame.Bottom() - 175, CommandIds::kExportSelectedItem, 933,
                                 "Export Selected Primer");
    exportButton->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
}

void PPrimerDatabaseWindow::BuildPairPanel()
{
    const PWR_CRect frame = GetLocalFrame();
    auto* caption = new PWR_CText(this, PWR_CPoint(6, frame.Bottom() - 143), "Current Primer Pair:");
    caption->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    auto* lowerPanel =
        new PPrimerDatabasePanel(this, PWR_CRect(6, frame.Bottom() - 125, frame.Width() - 6, frame.Bottom() - 29));
    lowerPanel->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    auto* scroller = new PPrimerDatabaseScroller(lowerPanel, lowerPanel->GetLocalFrame().Inset(3, 3));
    scroller->SetGlue(ALLSTICKY);
    scroller->IScroller(false, true, true, 10, 50);
    // Starts with a heading row and two rows for a pair; FillPairGrid sets the real number of rows
    // later.
    pairGrid = new PMarkGrid(scroller, scroller->GetLocalFrame(), 3, 3);
    pairGrid->SetClickCommand(CommandIds::kPairGridMarkCommand);
    pairGrid->SetPlacementOffset(PWR_CPoint(5, 2));
    pairGrid->SetRowHeight(0, 15);
    const char* headings[] = {"#", "Seq No", "Primer Sequence"};
    for (int column = 0; column < 3; ++column)
        pairGrid->Insert(new PWR_CText(pairGrid, PWR_CPoint(0, 0), headings[column]), 0, column);
    statusBar = new PWR_CStatusBar(this, PWR_CRect(0, frame.Bottom() - 26, frame.Right(), frame.Bottom()));
    statusBar->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    statusBar->AddField(kHintField, "  ", -1);
    SetStatusBar(statusBar);
}

// The current pair's rows keep their marks until the design's pair changes.
void PPrimerDatabaseWindow::FillPairGrid(const std::vector<PCPrimer>& primers)
{
    const long firstBase = document.GetHost().GetFirstBaseNumber();
    // The old cells are taken out and deleted before the row count changes, while their rows still
    // exist. Counting starts at 1 because row 0 holds the headings, which stay.
    for (int row = 1; row < pairGrid->GetNumRows(); ++row)
        for (int column = 0; column < pairGrid->GetNumCols(); ++column)
            delete pairGrid->Remove(row, column);
    // One row more than there are primers, for the headings: a pair gives 3 rows, no design gives
    // 1. The old marks go because they belonged to the pair shown before.
    pairGrid->SetNumRows(static_cast<int>(primers.size()) + 1);
    pairGrid->ClearMarks();
    for (std::size_t index = 0; index < primers.size(); ++index) {
        const PCPrimer& primer = primers[index];
        const int row = static_cast<int>(index) + 1;
        const PWR_CEnvironment environment = StrandEnvironment(primer.GetStrand());
        // Both strands are written from 5' to 3' here, unlike in the primer grid, where an
        // anti-sense primer reads from 3' to 5'.
        const std::string texts[] = {
            " " + std::to_string(row),
            " " + std::to_string(PPrimerEntryCheck::SeqNoOf(firstBase, primer.GetPosition(),
                                                             primer.GetSequence().length(), primer.GetStrand())) +
                " ",
            " 5' " + primer.GetSequence().str() + " 3'"};
        for (int column = 0; column < 3; ++column)
            pairGrid->Insert(new PWR_CText(pairGrid, PWR_CPoint(0, 0), texts[column], environment), row, column);
    }
    pairGrid->AdjustAllCells(3);
    pairGrid->Invalidate();
}

// Reads the host's state afresh: the checked results, the commands it offers and the current pair.
// UpdateStates, called at the end, covers what depends on the document.
void PPrimerDatabaseWindow::UpdateMenus()
{
    // These settings belong to the PCPrimer class, not to this window, so they are set again at
    // each update; Order sorts with compareTo and counts on them.
    PCPrimer::SetSortByCriterion(0);
    PCPrimer::SetSortByName(1);
    PPrimerDatabaseHost& host = document.GetHost();
    PWR_CMenuBar* bar = GetMenuBar();
    bar->SetEnabled(CommandIds::kExportMarkedItem, !host.GetMarkedResultPrimers().empty());
    for (long item : {CommandIds::kNewOrderFormItem, CommandIds::kOpenOrderFormItem, CommandIds::kTarvelynItem,
                      CommandIds::kPrimerDesignItem, CommandIds::kRestrictionEnzymesItem, CommandIds::kMotifsItem})
        bar->SetEnabled(item, host.IsCommandAvailable(item));
    std::vector<PCPrimer> current = host.GetCurrentPairPrimers();
    // A refill clears the marks, so it waits for a changed pair. The row test covers the first
    // call without a design: both lists are empty and equal, but the grid still has its 3 starting
    // rows instead of 1.
    if (!SamePrimers(current, pairPrimers) || pairGrid->GetNumRows() != static_cast<int>(current.size()) + 1) {
        pairPrimers = std::move(current);
        FillPairGrid(pairPrimers);
    }
    UpdateExportState();
    UpdateStates();
}

// Row 0 is the heading, so a marked row of 0 can stand for nothing to export. The menu item is set
// first and the button then copies it.
void PPrimerDatabaseWindow::UpdateExportState()
{
    const int marked = pairGrid->GetSingleMarkedRow();
    GetMenuBar()->SetEnabled(CommandIds::kExportSelectedItem, marked != 0);
    exportButton->SyncWithMenu();
}

// The menu holds the states and the buttons follow it, so the items are set before the toolbar and
// the two separate buttons are synced. Run it after a change to the working copy, or Save and
// Import keep their old state.
void PPrimerDatabaseWindow::UpdateStates()
{
    PWR_CMenuBar* bar = GetMenuBar();
    const bool hasPrimers = GetDoc().GetCurrentDatabase().GetCount() > 0;
    bar->SetEnabled(CommandIds::kSaveItem, GetDoc().NeedsSaving() || !GetDoc().IsSaved());
    bar->SetEnabled(CommandIds::kImportPrimerItem, hasPrimers);
    toolBar->UpdateMenuButtons();
    importButton->SyncWithMenu();
    exportButton->SyncWithMenu();
}

// The selection is a set of row numbers, which may name other primers once the rows have changed,
// so it is cleared before the new count is set. A caller that wants a row selected, such as
// EditPrimer, selects it afterwards.
void PPrimerDatabaseWindow::ShowPrimerCount()
{
    primerGrid->ClearSelection();
    primerGrid->SetRowCount(static_cast<long>(GetDoc().GetCurrentDatabase().GetCount()));
    upperPanel->Invalidate();
}

// The document switches first, because the name, the row count and the states are then read from
// its current database. Unsaved changes must be settled before the call; SwitchDatabase asks about
// them.
void PPrimerDatabaseWindow::ShowDatabase(std::size_t index)
{
    GetDoc().ShowDatabase(index);
    nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
    ShowPrimerCount();
    UpdateStates();
}

// Commands -----------------------------------------------------------------------------------

void PPrimerDatabaseWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kPrimerGridClickCommand:
        UpdateStates();
        break;
    case CommandIds::kPairGridMarkCommand:
        UpdateExportState();
        break;
    case CommandIds::kToolEnterCommand:
        if (const auto* button = static_cast<const PWR_CView*>(data))
            statusBar->SetFieldText(kHintField, button->GetTitle());
        break;
    case CommandIds::kToolLeaveCommand:
        statusBar->SetFieldText(kHintField, "");
        break;
    case CommandIds::kDatabaseChoiceCommand:
        SwitchDatabase();
        break;
    case CommandIds::kNameFieldEnterCommand:
        CloseDatabaseList();
        break;
    // Leaving the field is what puts a typed name into effect. Save, Print and Close can run while
    // the focus is still in it, so they take the name themselves through TakeNameQuietly.
    case CommandIds::kNameFieldLeaveCommand:
        CloseDatabaseList();
        RenameFromField();
        break;
    // These two end here and are not passed on to the base window.
    case MODELcmd:
    case NULLcmd:
        break;
    default:
        PWR_PCWindow::DoCommand(command, data);
        break;
    }
}

void PPrimerDatabaseWindow::DoMenuCommand(long menuItem, bool shift, bool control)
{
    // The list's own button is left out because ToggleDatabaseList has to find the list open to
    // close it; closed here first, it would open again at once. Help leaves the list as it is.
    if (menuItem != CommandIds::kDatabaseListCommand && menuItem != CommandIds::kDatabaseHelpCommand &&
        menuItem != NULLcmd)
        CloseDatabaseList();
    switch (menuItem) {
    case CommandIds::kSaveItem: Save(); break;
    case CommandIds::kPrintItem:
    case CommandIds::kPrintDatabaseCommand: Print(); break;
    case CommandIds::kAddPrimerItem: AddPrimer(); break;
    case CommandIds::kDeletePrimerItem: DeletePrimers(); break;
    case CommandIds::kEditPrimerItem: EditPrimer(); break;
    case CommandIds::kCopyPrimersItem: CopyPrimers(); break;
    case CommandIds::kAddDatabaseItem: AddDatabase(); break;
    case CommandIds::kDeleteDatabaseItem: DeleteDatabase(); break;
    case CommandIds::kExportSelectedItem: ExportSelected(); break;
    case CommandIds::kExportMarkedItem: ExportMarked(); break;
    case CommandIds::kImportPrimerItem: Import(); break;
    case CommandIds::kExportDatabaseTsvItem: ExportDatabase(PExportFile::Kind::kTsv); break;
    case CommandIds::kExportDatabaseCsvItem: ExportDatabase(PExportFile::Kind::kCsv); break;
    case CommandIds::kExportDatabaseFastaItem: ExportDatabase(PExportFile::Kind::kFasta); break;
    case CommandIds::kDatabaseListCommand: ToggleDatabaseList(); break;
    case CommandIds::kDatabaseHelpCommand: PCGlobalUser::Current().ShowHelpTopic(kHelpTopic); break;
    case CommandIds::kNewOrderFormItem:
    case CommandIds::kOpenOrderFormItem: Order(menuItem == CommandIds::kOpenOrderFormItem); break;
    case NULLcmd: break;
    default: PWR_PCWindow::DoMenuCommand(menuItem, shift, control); break;
    }
}

void PPrimerDatabaseWindow::ExportDatabase(PExportFile::Kind kind) const
{
    const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
    // The starter database has a name the user never chose: the open sequence names its file.
    const std::string subject = database.GetName() == PPrimerDatabaseTable::kStarterName ? "" : database.GetName();
    PExportFile::Save(kind, subject, "primers", [&](std::ostream& out) {
        // FASTA has no columns, so it goes round the table writer and takes neither the conditions
        // nor the first base number. TSV and CSV share the rest and differ in the form given to
        // the writer.
        if (kind == PExportFile::Kind::kFasta) {
            PPrimerDatabaseExport::WriteFasta(database, out);
            return;
        }
        PTableWriter table(out, PExportFile::FormOf(kind), PPrimerDatabaseExport::Columns());
        NameConditionsIn(table, PAnalysisSettings::Current().GetConditions());
        // Asked for here and not left to the rows, so that a database without primers still gives
        // a file with its column names.
        table.WriteHeaderIfNone();
        PPrimerDatabaseExport::WriteRows(database, static_cast<int>(GetHost().GetFirstBaseNumber()),
                                         GetHost().GetProfileConditions(), table);
    });
}

// The name in the field is offered to the document before the write, so that a name still being
// typed is not left out of the saved table.
void PPrimerDatabaseWindow::Save()
{
    TakeNameQuietly();
    GetDoc().Save();
    UpdateStates();
}

// None and several selected are refused alike, with the caller's own note, so a caller that gets
// true may read the first selected row.
bool PPrimerDatabaseWindow::HasSinglePrimerSelected(const char* refusal) const
{
    if (primerGrid->GetSelectedRows().size() == 1)
        return true;
    xvt_dm_post_note("%s", refusal);
    return false;
}

void PPrimerDatabaseWindow::AddPrimer()
{
    const std::size_t before = GetDoc().GetCurrentDatabase().GetCount();
    // The dialog has to be over when its constructor returns, since the count is compared right
    // after. An unchanged count means no primer was added, and the grid then keeps its rows and
    // selection.
    new PPrimerEntryDialog(document, false);
    if (GetDoc().GetCurrentDatabase().GetCount() != before)
        ShowPrimerCount();
    UpdateStates();
}

void PPrimerDatabaseWindow::EditPrimer()
{
    if (GetDoc().GetCurrentDatabase().GetCount() == 0) {
        xvt_dm_post_note("%s", kNoPrimers);
        return;
    }
    if (!HasSinglePrimerSelected("Please select a single primer for editing."))
        return;
    const long row = primerGrid->GetSelectedRows().front();
    if (row < 0 || static_cast<std::size_t>(row) >= GetDoc().GetCurrentDatabase().GetCount())
        return;
    // The index tells the dialog which primer to edit, and it is read again afterwards as the row
    // to select, because the edited primer may have moved.
    GetDoc().SetSelectedPrimerIndex(static_cast<std::size_t>(row));
    new PPrimerEntryDialog(document, true);
    ShowPrimerCount();
    // The edited primer stays selected in its row, also when its new name sorts elsewhere.
    primerGrid->SelectRow(static_cast<long>(GetDoc().GetSelectedPrimerIndex()));
    UpdateStates();
}

// An empty result means that the user has already been told why, so callers just return. The note
// on an empty database comes before the one on a missing selection. The rows are not checked
// against the primer count; callers do that.
std::vector<long> PPrimerDatabaseWindow::SelectedPrimerRows(const char* noneSelected) const
{
    if (GetDoc().GetCurrentDatabase().GetCount() == 0) {
        xvt_dm_post_note("%s", kNoPrimers);
        return {};
    }
    std::vector<long> selected = primerGrid->GetSelectedRows();
    if (selected.empty())
        xvt_dm_post_note("%s", noneSelected);
    return selected;
}

void PPrimerDatabaseWindow::DeletePrimers()
{
    const std::vector<long> selected = SelectedPrimerRows("No primer is selected for deletion.");
    if (selected.empty())
        return;
    // Rows are collected while the questions run and removed together at the end, so their numbers
    // hold meanwhile: with rows 2 and 5 chosen, removing 2 at once would move the other primer to
    // 4.
    std::vector<long> confirmed;
    bool toAll = false;
    for (long row : selected) {
        // Looked up again after each question: the question runs events.
        const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
        if (row < 0 || static_cast<std::size_t>(row) >= database.GetCount())
            continue;
        if (!toAll) {
            const PCPrimer& primer = database.At(static_cast<std::size_t>(row));
            const std::string name = primer.GetName() ? primer.GetName()->str() : " ";
            const ASK_RESPONSE answer = xvt_dm_post_ask("Yes", "Yes to all", "Cancel",
                                                        "Are you sure you want to delete the primer %s of %s?",
                                                        name.c_str(), nameField->GetText().c_str());
            // Cancel at one of the questions leaves before RemovePrimers is reached, also when
            // earlier primers were confirmed.
            if (answer == RESP_3) {
                UpdateStates();
                return;
            }
            // After the second answer, the remaining rows are taken without a question.
            toAll = answer == RESP_2;
        }
        GetDoc().MarkForDeletion(static_cast<std::size_t>(row));
        confirmed.push_back(row);
    }
    GetDoc().RemovePrimers(Ascending(confirmed));
    ShowPrimerCount();
    UpdateStates();
}

void PPrimerDatabaseWindow::CopyPrimers()
{
    const std::vector<long> selected = SelectedPrimerRows("No primer is selected for Copy.");
    if (selected.empty())
        return;
    const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
    std::string text;
    // Each primer becomes a line of its own from 5' to 3', also an anti-sense one that the grid
    // shows the other way round. Rows outside the database are passed over.
    for (long row : selected)
        if (row >= 0 && static_cast<std::size_t>(row) < database.GetCount())
            text += "5'  " + database.At(static_cast<std::size_t>(row)).GetSequence().str() + "  3'\r\n";
    xvt_cb_put_text(text);
}

// Hands copies of the selected primers to the design's order form and then opens its file or
// starts a new one, as openForm says.
void PPrimerDatabaseWindow::Order(bool openForm)
{
    // Emptied first, so that an order refused below does not leave the previous one standing.
    orderList.reset();
    const std::vector<long> selected = SelectedPrimerRows("Please select primer for order.");
    if (selected.empty())
        return;
    const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
    std::vector<PCPrimer> order;
    for (long row : selected)
        if (row >= 0 && static_cast<std::size_t>(row) < database.GetCount())
            order.push_back(database.At(static_cast<std::size_t>(row)));
    // Counted after rows outside the database have dropped out. Too many primers refuse the whole
    // order; it is not cut down to the limit.
    if (order.size() > kMaxOrder) {
        xvt_dm_post_note("Only %i primers can be ordered at a time.  Please select fewer primers.", int(kMaxOrder));
        return;
    }
    // By name first, as the window keeps the primer ordering.
    std::stable_sort(order.begin(), order.end(),
                     [](const PCPrimer& left, const PCPrimer& right) { return left.compareTo(&right) < 0; });
    // Copied before the move in TakeOrder gives the primers away. The form also receives them
    // before DoOpen or DoNew is called, so it has its order when it comes up.
    orderList = order;
    POrderFormDocument& form = GetHost().GetOrderForm();
    form.TakeOrder(std::move(order));
    if (openForm)
        form.DoOpen();
    else
        form.DoNew();
}

void PPrimerDatabaseWindow::AddDatabase()
{
    if (!GetDoc().CanAddDatabase())
        return;
    // Asked before the new database takes the place of the current one; an answer that does not
    // let the action go on leaves the present database shown.
    if ((GetDoc().NeedsSaving() || !GetDoc().IsSaved()) && !AskSaveDatabase(false))
        return;
    GetDoc().AddDatabase();
    nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
    ShowPrimerCount();
    UpdateStates();
}

// The database shown is deleted, whatever stands in the name field.
void PPrimerDatabaseWindow::DeleteDatabase()
{
    if (!GetDoc().CanDeleteDatabase())
        return;
    const std::string name = GetDoc().GetCurrentDatabase().GetName();
    // Cancel is the first button, so the deletion needs the second one chosen; each other response
    // leaves the database alone.
    if (xvt_dm_post_ask("Cancel", "Delete", nullptr, "Are you sure you want to delete %s %s?", "database",
                        name.c_str()) != RESP_2)
        return;
    GetDoc().DeleteCurrentDatabase();
    nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
    ShowPrimerCount();
    UpdateStates();
}

void PPrimerDatabaseWindow::ExportSelected()
{
    // The grid was filled from pairPrimers, so the mark in row index + 1 belongs to
    // pairPrimers[index]: row 1 to the first primer, row 2 to the second.
    for (std::size_t index = 0; index < pairPrimers.size() && index < 2; ++index)
        if (pairGrid->GetMark(static_cast<int>(index) + 1) != 0)
            GetDoc().AddToDatabase(pairPrimers[index]);
    // Read after both primers have been offered, so two duplicates bring one note. The flag is
    // then cleared, or the next export would report an old duplicate.
    if (GetDoc().GetCurrentDatabase().HasSkippedDuplicate()) {
        xvt_dm_post_note("There is already a primer with this sequence in the current database. Please enter a "
                         "different sequence.");
        GetDoc().GetCurrentDatabase().SetSkippedDuplicate(false);
    }
    ShowPrimerCount();
    UpdateExportState();
    UpdateStates();
}

void PPrimerDatabaseWindow::ExportMarked()
{
    for (const PCPrimer& primer : document.GetHost().GetMarkedResultPrimers())
        GetDoc().AddToDatabase(primer);
    // Duplicates among the checked results are passed over without a note; the flag is cleared so
    // that a later ExportSelected does not report them.
    GetDoc().GetCurrentDatabase().SetSkippedDuplicate(false);
    ShowPrimerCount();
    UpdateStates();
}

void PPrimerDatabaseWindow::Import()
{
    if (HasSinglePrimerSelected("Please select a single primer for importing.")) {
        const long row = primerGrid->GetSelectedRows().front();
        const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
        if (row >= 0 && static_cast<std::size_t>(row) < database.GetCount()) {
            const PCPrimer& primer = database.At(static_cast<std::size_t>(row));
            PPrimerDatabaseHost& host = document.GetHost();
            // Position plus length may reach the sequence length but not pass it: in 100 bases a
            // primer of 20 letters is accepted at position 80 and refused at 81.
            if (primer.GetPosition() + static_cast<long>(primer.GetSequence().length()) > host.GetSequenceLength()) {
                xvt_dm_post_note("The primer exceeds sequence. Reduce the seq no. or primer length.");
                return;
            }
            // The host may still refuse the primer; its text is then shown as the note and the
            // pair grid stays as it was. An empty text means the pair has taken it, and
            // UpdateMenus reads the pair back from the host.
            const std::string refusal = host.TakeIntoCurrentPair(primer);
            if (!refusal.empty()) {
                xvt_dm_post_note("%s", refusal.c_str());
                return;
            }
            UpdateMenus();
        }
    }
    GetMenuBar()->SetEnabled(CommandIds::kExportSelectedItem, false);
    exportButton->SyncWithMenu();
}

void PPrimerDatabaseWindow::Print()
{
    // The name is taken before drawing starts because the report prints the current database's
    // name below its heading.
    TakeNameQuietly();
    if (GetDoc().GetCurrentDatabase().GetCount() == 0) {
        xvt_dm_post_note("%s", kNoPrimers);
        return;
    }
    PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

// Database list and name field -----------------------------------------------------------------

void PPrimerDatabaseWindow::ToggleDatabaseList()
{
    if (databaseList != nullptr) {
        CloseDatabaseList();
        return;
    }
    // The toolbar puts the name field's box 6 units right of the Save button and makes it 124
    // wide. The list repeats this, from right + 6 to right + 130, to lie under the box; a change
    // to that gap or width is needed in both places.
    const UNITS right = saveButton->GetFrame().Right();
    databaseList = new PDatabaseListWindow(*this, PWR_CRect(right + 6, 31, right + 130, 111));
}

void PPrimerDatabaseWindow::CloseDatabaseList()
{
    if (databaseList == nullptr)
        return;
    // The member is cleared before the list closes, so a call that comes back here during the
    // closing finds null and returns instead of closing it twice.
    PDatabaseListWindow* closing = databaseList;
    databaseList = nullptr;
    closing->Close();
    Invalidate();
}

void PPrimerDatabaseWindow::SwitchDatabase()
{
    if (databaseList == nullptr)
        return;
    // The name is copied while the list still exists; CloseDatabaseList ends the list and its
    // selection.
    const std::string name = databaseList->GetList()->GetFirstSelectedItem();
    if (name == GetDoc().GetCurrentDatabase().GetName()) {
        CloseDatabaseList();
        return;
    }
    if ((GetDoc().NeedsSaving() || !GetDoc().IsSaved()) && !AskSaveDatabase(false))
        return;
    // Looked up after the question, because the answer may have changed the databases. A name no
    // longer found gives a negative index, and the window then stays with the database it has.
    const int found = GetDoc().FindDatabase(name);
    CloseDatabaseList();
    if (found >= 0)
        ShowDatabase(static_cast<std::size_t>(found));
}

void PPrimerDatabaseWindow::RenameFromField()
{
    // A note put up by RenameCurrent can move the focus and so send the leave command again; the
    // flag stops that second rename, and TakeNameQuietly too.
    if (renaming)
        return;
    renaming = true;
    const std::string text = nameField->GetText();
    // When the document does not take the name, the field goes back to the one in force.
    if (GetDoc().RenameCurrent(text) != PPrimerDatabaseDoc::Naming::Renamed)
        nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
    renaming = false;
}

void PPrimerDatabaseWindow::TakeNameQuietly()
{
    if (renaming)
        return;
    // The field is set from the document afterwards in either case, so it shows the name in force
    // whether the typed one was taken or not.
    GetDoc().TakeNameQuietly(nameField->GetText());
    nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
}

// True means that the caller may go on, false that it must stop and leave things as they are. The
// deferred form is used by Close while the document is open: it takes the typed name first and
// passes the answer to AnswerLater; the other form acts on it through AnswerNow.
bool PPrimerDatabaseWindow::AskSaveDatabase(bool deferred)
{
    if (deferred)
        TakeNameQuietly();
    const std::string name = GetDoc().GetCurrentDatabase().GetName();
    const ASK_RESPONSE response = xvt_dm_post_ask("Save", "Discard", "Cancel",
                                                  "%s database has been modified. Save it to Primer Database?",
                                                  name.c_str());
    using Answer = PPrimerDatabaseDoc::Answer;
    // The first button saves and the second discards; whatever else comes back counts as Cancel,
    // so unsaved work is not dropped by an unclear answer.
    const Answer answer = response == RESP_DEFAULT ? Answer::Save : response == RESP_2 ? Answer::Discard
                                                                                       : Answer::Cancel;
    const bool answered = deferred ? GetDoc().AnswerLater(answer) : GetDoc().AnswerNow(answer);
    // An answer acted on now may have changed the working copy, for instance by discarding edits,
    // so the name and rows are read again. The deferred form serves a closing window and skips
    // this.
    if (answered && !deferred) {
        nameField->SetText(GetDoc().GetCurrentDatabase().GetName());
        ShowPrimerCount();
    }
    UpdateStates();
    return answered;
}

void PPrimerDatabaseWindow::Close()
{
    CloseDatabaseList();
    TakeNameQuietly();
    // The typed name is taken just before this test, since a rename can itself be a change to
    // save. Cancel returns here with the window still open and still recorded by the document.
    if ((GetDoc().NeedsSaving() || !GetDoc().IsSaved()) && !AskSaveDatabase(GetDoc().IsOpen()))
        return;
    // The document forgets the window before the base class closes it; otherwise its destructor
    // would later delete a window that is already gone.
    ReleaseDocument();
    PWR_PCWindow::Close();
}

void PPrimerDatabaseWindow::MouseDown(const PWR_CPoint& point, short button, bool shift, bool control)
{
    // Covers presses that reach the window itself; the grid, the panels and the scroller close the
    // list in their own handlers.
    CloseDatabaseList();
    PWR_PCWindow::MouseDown(point, button, shift, control);
}

// The name field takes no clipboard keys; its blanks it refuses itself.
void PPrimerDatabaseWindow::DoKey(const PWR_CKey& key)
{
    const int character = key.GetChar();
    if (GetDeepKeyFocus() == nameField && (character == ' ' || character == K_CTRL_X || character == K_CTRL_C ||
                                           character == K_CTRL_V))
        return;
    PWR_PCWindow::DoKey(key);
}

// The printed list ---------------------------------------------------------------------------

void PPrimerDatabaseWindow::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawDatabaseReport(); });
}

// Draws the one page whose number the print manager gives. The layout is worked out anew at each
// call, so a page does not depend on those drawn before it.
void PPrimerDatabaseWindow::DrawDatabaseReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr)
        return;
    const PPrintPage page = PPrintPage::Query();
    // Margins follow the paper: a page of 2000 by 3000 units gets 80 at the left and 90 at the
    // top.
    const long left = page.width * 4 / 100;
    const long top = page.height * 3 / 100;
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    // Measured before the title font is set. The lower bound of 1 keeps the row height at 3 * 1 /
    // 2 = 1 or more, so the division into lines per page has no zero divisor.
    const long lineHeight = std::max(1, leading + ascent + descent);

    PWR_CFont title = PCGlobalUser::Current().GetBoldHelvetica();
    title.SetStyle(title.GetStyle() | XVT_FS_BOLD);
    title.SetSize(static_cast<int>(1.3 * title.GetSize()));
    xvt_dwin_set_font(port, title);
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    // Measured in the title font, 1.3 times the size used for the rows, so the columns have some
    // room to spare for the body text. It is also a divisor below, hence the lower bound.
    const long charWidth = std::max(1L, static_cast<long>(xvt_dwin_get_text_width(port, "G")));
    const std::string heading = "Primer Database";
    xvt_dwin_draw_text(port, static_cast<int>((page.width - xvt_dwin_get_text_width(port, heading)) / 2),
                       static_cast<int>(top), heading);
    const PDatabasePrimer& database = GetDoc().GetCurrentDatabase();
    xvt_dwin_draw_text(port, static_cast<int>(left), static_cast<int>(2 * top), "Database :" + database.GetName());

    xvt_dwin_set_font(port, PCGlobalUser::Current().GetBoldHelvetica());
    // With top at 90 and a line height of 40, the column titles stand at 225 + 20 = 245, rows are
    // 60 apart and the first one stands at 305.
    const long titlesY = 5 * top / 2 + lineHeight / 2;
    const long rowHeight = 3 * lineHeight / 2;
    const long firstY = titlesY + rowHeight;
    const long x0 = left + charWidth / 2;
    const long columns[] = {x0, x0 + 3 * charWidth, x0 + 14 * charWidth, x0 + 20 * charWidth};
    const char* titles[] = {"#", " Name ", " Seq No ", " Primer Sequence"};
    for (int column = 0; column < 4; ++column)
        xvt_dwin_draw_text(port, static_cast<int>(columns[column]), static_cast<int>(titlesY), titles[column]);

    std::vector<std::size_t> lengths;
    for (const PCPrimer& primer : database.GetPrimers())
        lengths.push_back(PDatabaseReportLayout::RowText(primer).size());
    // On 3000 units of height with those figures, (3000 - 45 - 305) / 60 leaves 44 lines. With a
    // width of 2000, a left margin of 80 and a character width of 30, (2000 - 160 - 15 - 600) / 30
    // leaves 40 characters in the sequence column.
    const long linesPerPage = (page.height - top / 2 - firstY) / rowHeight;
    const long charactersPerLine = (page.width - 2 * left - charWidth / 2 - 20 * charWidth) / charWidth;
    const PDatabaseReportLayout layout(lengths, linesPerPage, charactersPerLine);
    const auto pageNumber = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    // Taken back from the layout, not from the figure passed in, so that the text is cut just as
    // the layout counted its lines.
    const std::size_t perLine = layout.GetCharactersPerLine();
    const long firstBase = document.GetHost().GetFirstBaseNumber();
    long y = firstY;
    for (const PDatabaseReportLayout::Piece& piece : layout.GetPage(pageNumber)) {
        const PCPrimer& primer = database.At(piece.row);
        // A primer whose lines run over a page end comes back as a later piece with firstLine
        // above 0; its number, name and position are not printed a second time.
        if (piece.firstLine == 0) {
            const long seqNo = PPrimerEntryCheck::SeqNoOf(firstBase, primer.GetPosition(),
                                                          primer.GetSequence().length(), primer.GetStrand());
            char number[16];
            std::snprintf(number, sizeof number, "%5li ", seqNo);
            xvt_dwin_draw_text(port, static_cast<int>(columns[0]), static_cast<int>(y), std::to_string(piece.row + 1));
            xvt_dwin_draw_text(port, static_cast<int>(columns[1]), static_cast<int>(y),
                               primer.GetName() ? primer.GetName()->str() : " - ");
            xvt_dwin_draw_text(port, static_cast<int>(columns[2]), static_cast<int>(y), number);
        }
        const std::string text = PDatabaseReportLayout::RowText(primer);
        for (std::size_t line = piece.firstLine; line < piece.firstLine + piece.lineCount; ++line, y += rowHeight)
            xvt_dwin_draw_text(port, static_cast<int>(columns[3]), static_cast<int>(y),
                               text.substr(line * perLine, perLine));
        // The loop has already moved y past the last line, so the rule goes one row back and half
        // a line down: after a single line at 305, y is 365 and the rule lies at 325.
        const long rule = y - rowHeight + lineHeight / 2;
        DrawLine(port, left, rule, page.width - left, rule);
    }
    const long frameTop = 5 * top / 2 - lineHeight / 2;
    const long frameBottom = y - rowHeight + lineHeight / 2;
    // The uprights reach at least to the rule under the column titles, also on a page without
    // pieces, where y has not moved from the first row.
    for (long x : {left, left + 3 * charWidth, left + 14 * charWidth, left + 20 * charWidth, page.width - left})
        DrawLine(port, x, frameTop, x, std::max(frameBottom, 5 * top / 2 + lineHeight));
    for (long rule : {frameTop, 5 * top / 2 + lineHeight})
        DrawLine(port, left, rule, page.width - left, rule);
    // The last page is moved on by one while rows remain: of three pages, page 0 sets 1, page 1
    // sets 2, and page 2 sets nothing, so no further page is asked for.
    if (pageNumber + 1 < layout.GetPageCount())
        manager->SetLastPg(static_cast<long>(pageNumber) + 1);
}
