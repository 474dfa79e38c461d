#include "search_gui/PMultiplexWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_CPolygon.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CTableEvent.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "primer_gui/PStructureReportWindow.h"
#include "search_gui/PMultiplexAddPrimerDialog.h"
#include "search_gui/PMultiplexOverview.h"
#include "search/PMultiplexSet.h"
#include "search/PMultiplexTable.h"
#include "search_gui/PMultiplexTableSource.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrintMultiplexDialog.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PCaptionBox.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PColours.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMultiplexColumnWidths[PMultiplexTableSource::kColumns] = {65, 65, 50, 473};
constexpr UNITS kMultiplexButtonsX = 531;
constexpr const char* kMultiplexTitle = "Multiplex/Nested Primers";

std::vector<std::int32_t> LeftmostBases(const PMultiplexSet::Primers& locations)
{
    std::vector<std::int32_t> bases;
    for (const std::unique_ptr<PCPrimer>& location : locations)
        bases.push_back(location->GetPosition());
    return bases;
}

} // namespace

PMultiplexWindow::PMultiplexWindow(PPrimerDesignDocument& document)
    : PDependentWindow(&document, MakeScreenRect(kWidth, kHeight), WithThermodynamicModel(kMultiplexTitle),
                       WSF_CLOSE, W_DOC,
                       CommandIds::kMultiplexMenuBar),
      owner(document),
      design(document.GetDoc())
{
    const PSearchResults& results = design.GetResults();
    set = std::make_unique<PMultiplexSet>(results.sense.get(), results.antisense.get(),
                                          PAnalysisSettings::Current().GetConditions());
    figuredUnder = design.GetResultsConditions();
    FollowTheConditionsInForce();
    source = std::make_unique<PMultiplexTableSource>(*set, design.GetCurrentFirstBaseNumber());
    BuildOverview();
    BuildMap();
    BuildLowerPanel();
    BuildButtons();
    overview->SetTicks(LeftmostBases(set->GetSenseLocations()), LeftmostBases(set->GetAntisenseLocations()));
    UpdateSet();
    if (PWR_CController* preferences = owner.GetPreferencesController())
        preferences->AddDependent(this);
    constructing = false;
    const PWR_CRect opening = GetFrame();
    const UNITS height = OpeningHeight(static_cast<UNITS>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_HEIGHT)));
    const UNITS top = std::max<UNITS>(0, opening.top - (height - opening.Height()) / 2);
    Size(PWR_CRect(opening.left, top, opening.right, top + height));
    Show();
    MoveOverviewMark();
    DrawNow();
}

PMultiplexWindow::~PMultiplexWindow()
{
    if (table != nullptr)
        table->SetSource(nullptr);
}

void PMultiplexWindow::BuildOverview()
{
    overviewBox = new PCaptionBox(this, this, PWR_CRect(5, 5, 525, 77), "Compatible Primer Locations:");
    overview = new PMultiplexOverview(overviewBox, PWR_CRect(5, 16, 515, 68), design.GetWorkingLength(),
                                      design.GetCurrentFirstBaseNumber());
    auto* click = new PWR_CText(this, PWR_CPoint(5, 79), "Click on ");
    const UNITS triangleLeft = click->GetFrame().Right() + 2;
    auto* triangle = new PWR_CPolygon(this, {PWR_CPoint(triangleLeft, 82), PWR_CPoint(triangleLeft, 92),
                                             PWR_CPoint(triangleLeft + 7, 87), PWR_CPoint(triangleLeft, 82)});
    new PWR_CText(this, PWR_CPoint(triangle->GetFrame().Right() + 3, 79), "to mark a primer:");
}

void PMultiplexWindow::BuildMap()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 95, 525, 205));
    map = new PMultiplexMap(
        panel, PWR_CPoint(5, 5), design.GetWorkingSequence().substr(0, std::size_t(design.GetWorkingLength())),
        design.GetCurrentFirstBaseNumber(),
        [this](PMultiplexMap::Lane lane, std::int32_t index) { ClickLocation(lane, index); },
        [this] { MoveOverviewMark(); });
}

void PMultiplexWindow::BuildLowerPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(5, 208, 525, 427));
    panel->SetGlue(ALLSTICKY);
    tableBox = new PCaptionBox(this, panel, PWR_CRect(6, 6, 514, 93));
    tableBox->SetGlue(ALLSTICKY);
    table = new PWR_CTable(tableBox, PWR_CRect(5, 5, 503, 84));
    table->SetGlue(ALLSTICKY);
    table->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    table->SetSelectionPolicy(PWR_CTable::Selection::SeveralRows);
    table->SetDefaultRowHeight(30);
    table->SetCommand(CommandIds::kMultiplexRowsCommand);
    table->SetSource(source.get());
    for (int column = 0; column < PMultiplexTableSource::kColumns; ++column)
        table->SetColWidth(column, kMultiplexColumnWidths[column]);

    PWR_CEnvironment noteEnvironment = PCGlobalUser::Current().GetEnvironment(1);
    noteEnvironment.SetFont(PCGlobalUser::Current().GetSmallBoldHelvetica());
    noteEnvironment.SetForegroundColor(kMaroon);
    uncheckedNote = new PWR_CText(panel, PWR_CPoint(8, 95), "", noteEnvironment);
    uncheckedNote->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    crossDimerBox = new PCaptionBox(this, panel, PWR_CRect(6, 110, 421, 213));
    crossDimerBox->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    scroller = new PWR_CScroller(crossDimerBox, PWR_CRect(6, 36, 407, 98), 1200, 0);
    scroller->IScroller(true, false, false, 10, 50);
    PStructurePanel::DrawStructureText(*scroller, structureItems, *crossDimerBox);
    auto* report = new PWR_CButton(panel, PWR_CPoint(426, 125), 915, CommandIds::kCrossDimerReportCommand);
    report->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
}

UNITS PMultiplexWindow::OpeningHeight(UNITS screenHeight)
{
    return std::max<UNITS>(kHeight, std::floor(screenHeight * 7 / 10));
}

void PMultiplexWindow::BuildButtons()
{
    addButton = new PWR_CMenuButton(this, PWR_CPoint(kMultiplexButtonsX, 75), CommandIds::kAddPrimerItem, 906);
    deleteButton = new PWR_CMenuButton(this, PWR_CPoint(kMultiplexButtonsX, 150), CommandIds::kDeletePrimerItem, 907);
    printButton = new PWR_CMenuButton(this, PWR_CPoint(kMultiplexButtonsX, 225), CommandIds::kPrintItem, 936);
    auto* help = new PWR_CButton(this, PWR_CPoint(kMultiplexButtonsX, 300), 902, CommandIds::kHelpCommand);
    // The buttons keep to the right of the table as it widens.
    for (PWR_CView* button : std::initializer_list<PWR_CView*>{addButton, deleteButton, printButton, help})
        button->SetGlue(TOPSTICKY | RIGHTSTICKY);
}

void PMultiplexWindow::UpdateSet()
{
    table->Refresh();
    const PWR_CFont font = PCGlobalUser::Current().GetBoldHelvetica();
    for (int row = 0; row < source->GetNumRows(); ++row)
        table->SetRow(row, font, set->GetRows()[std::size_t(row)]->GetStrand() ? kNavy : kMaroon);
    const PPair noPair;
    PStructurePanel::DrawCrossDimers(structureItems, noPair, &set->GetCrossDimers(), 0, set->GetRows());
    uncheckedNote->SetText(UncheckedNoteText(set->UncheckedNotes(design.GetCurrentFirstBaseNumber())));
    const auto length = std::size_t(design.GetWorkingLength());
    map->SetCodes(set->SenseCodes(length), set->AntisenseCodes(length), design.GetResults().sense != nullptr,
                  design.GetResults().antisense != nullptr);
    if (!constructing) {
        crossDimerBox->Invalidate();
        tableBox->Invalidate();
    }
    UpdateMenus();
}

const std::string& PMultiplexWindow::GetUncheckedNote() const
{
    return uncheckedNote->GetText();
}

std::string PMultiplexWindow::UncheckedNoteText(const std::vector<std::string>& notes)
{
    if (notes.empty())
        return {};
    if (notes.size() == 1)
        return notes.front();
    return notes.front() + " (" + std::to_string(notes.size() - 1) + " more in the printout)";
}

void PMultiplexWindow::MoveOverviewMark()
{
    overviewBox->DrawMark();
    overviewBox->SetMarkRect(overview->MarkRect(map->GetFirstShown(), map->GetVisibleBases()));
    overviewBox->DrawMark();
}

void PMultiplexWindow::UpdateMenus()
{
    PCPrimer::SetSortByCriterion(0);
    PCPrimer::SetSortByName(0);
    if (PWR_CMenuBar* bar = GetMenuBar()) {
        bar->SetEnabled(CommandIds::kDeletePrimerItem, table != nullptr && !table->GetSelectedRows().empty());
        for (const long item :
             {CommandIds::kPrintItem, CommandIds::kExportMultiplexTsvItem, CommandIds::kExportMultiplexCsvItem})
            bar->SetEnabled(item, set != nullptr && !set->IsEmpty());
        bar->DoUpdate();
    }
    for (PWR_CMenuButton* button : {addButton, deleteButton, printButton})
        if (button != nullptr)
            button->SyncWithMenu();
    PDependentWindow::UpdateMenus();
}

void PMultiplexWindow::Export(PExportFile::Kind kind) const
{
    const std::string& name = design.GetSourceName();
    PExportFile::Save(kind, name, "multiplex primers", [&](std::ostream& out) {
        PTableWriter table(out, PExportFile::FormOf(kind), PMultiplexTable::Columns());
        NameConditionsIn(table, PAnalysisSettings::Current().GetConditions());
        table.WriteHeaderIfNone();
        PMultiplexTable::WriteRows(*set, design, name, table);
    });
}

void PMultiplexWindow::ClickLocation(PMultiplexMap::Lane lane, std::int32_t index)
{
    const PCPrimer* location = lane == PMultiplexMap::Lane::kSense ? set->SenseLocationAt(index)
                                                                     : set->AntisenseLocationEndingAt(index);
    if (location == nullptr)
        return;
    set->ToggleLocation(location);
    UpdateSet();
}

void PMultiplexWindow::AddPrimer()
{
    PMultiplexAddPrimerDialog dialog(design, *set);
    if (const PCPrimer* primer = dialog.GetPrimer())
        set->AddTyped(*primer);
    UpdateSet();
}

// Each chosen row names its primer by what it shows: Seq No, length, letters and the colour
// of its strand.
void PMultiplexWindow::DeleteChosenRows()
{
    std::vector<std::unique_ptr<PCPrimer>> named;
    for (int row : table->GetSelectedRows())
        named.push_back(PMultiplexTableSource::PrimerOfRow(
            table->GetShownText(row, PMultiplexTableSource::kSeqNoColumn),
            table->GetShownText(row, PMultiplexTableSource::kLengthColumn),
            table->GetShownText(row, PMultiplexTableSource::kSequenceColumn), table->GetRowTextColor(row) == kNavy,
            design.GetCurrentFirstBaseNumber()));
    for (const std::unique_ptr<PCPrimer>& primer : named)
        set->Remove(*primer);
    UpdateSet();
}

void PMultiplexWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case TABLEcmd:
        if (auto* event = static_cast<PWR_CTableEvent*>(data);
            event != nullptr && (event->GetType() == PWR_CTableEvent::RowResized ||
                                 event->GetType() == PWR_CTableEvent::ColumnResized))
            event->Deny();
        break;
    case CommandIds::kMultiplexRowsCommand:
        UpdateMenus();
        break;
    case CommandIds::kCrossDimerReportCommand:
        PStructureReportWindow::OpenCrossDimerReport(owner, &set->GetCrossDimers(),
                                                     set->UncheckedNotes(design.GetCurrentFirstBaseNumber()));
        break;
    case CommandIds::kOkCommand:
        Close();
        break;
    case CommandIds::kHelpCommand:
        PCGlobalUser::Current().ShowHelpTopic(kHelpTopic);
        break;
    case MODELcmd:
    case NULLcmd:
        break;
    default:
        PDependentWindow::DoCommand(command, data);
        break;
    }
}

void PMultiplexWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode != CommandIds::kPreferencesChanged)
        return;
    NameTheModelInForce(kMultiplexTitle);
    if (FollowTheConditionsInForce())
        UpdateSet();
}

// The locations come with the figures of the search; every change of the conditions since
// (salt, strands, temperature, model) figures the set anew, as a window opened now would show.
bool PMultiplexWindow::FollowTheConditionsInForce()
{
    const AnalysisConditions& inForce = PAnalysisSettings::Current().GetConditions();
    if (inForce == figuredUnder)
        return false;
    figuredUnder = inForce;
    set->Refigure(inForce);
    return true;
}

void PMultiplexWindow::DoMenuCommand(long item, bool shift, bool control)
{
    switch (item) {
    case CommandIds::kAddPrimerItem:
        AddPrimer();
        break;
    case CommandIds::kDeletePrimerItem:
        DeleteChosenRows();
        break;
    case CommandIds::kPrintItem:
        if (!set->IsEmpty())
            new PPrintMultiplexDialog(*this);
        break;
    case CommandIds::kExportMultiplexTsvItem:
        Export(PExportFile::Kind::kTsv);
        break;
    case CommandIds::kExportMultiplexCsvItem:
        Export(PExportFile::Kind::kCsv);
        break;
    case NULLcmd:
        break;
    default:
        PDependentWindow::DoMenuCommand(item, shift, control);
        break;
    }
}
