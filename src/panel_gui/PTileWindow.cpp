/*
 * The window in which a tiling panel is set up, designed, looked at, saved, printed and exported.
 * Run gathers the fields into a request, reads the reference, lets the designer work behind a
 * progress meter and hands the result to ShowDesign; opening a saved design ends in the same
 * place. ShowDesign replaces design, reference and reference path together and passes them to both
 * tables and the map, so the views agree. A chosen primer is held by the map, and the table's
 * selection, Edit Primer and the order form follow it. An empty designPath marks a shown design as
 * not yet saved, which decides whether closing asks first.
 */
#include "panel_gui/PTileWindow.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "panel/PTileDesign.h"
#include "panel/PTileDesignFile.h"
#include "panel/PTileDesigner.h"
#include "panel/PTileExport.h"
#include "panel/PTileInputReader.h"
#include "panel/PTileReference.h"
#include "panel_gui/PTileMap.h"
#include "panel_gui/PTilePoolTable.h"
#include "panel_gui/PTilePrintout.h"
#include "panel_gui/PTileRun.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CTableEvent.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "search/PSearchCriteriaFile.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "store/PPreferences.h"
#include "store/PProgressSink.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PPrintPage.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <sstream>
#include <utility>

namespace {

constexpr int kTileWidth = 940;
constexpr int kTileHeight = 740;
constexpr UNITS kRight = kTileWidth - 10;
constexpr UNITS kRunTop = 196;
constexpr UNITS kMapTop = 228;
constexpr UNITS kMapBottom = 366;
// The pools' table under the primers' table: its title row and three pools.
constexpr UNITS kPoolTableHeight = 84;
// Leaves 72 units at the bottom for the summary line, the status line and the Edit Primer button.
constexpr UNITS kPoolTableBottom = kTileHeight - 72;
// In the order of the source's columns; they add up to 872, within the table's width of 920.
constexpr int kColumnWidths[PTileTableSource::kColumns] = {62, 34, 116, 46, 46, 332, 40, 42, 76, 78};
// In the order of the pool table's columns; they add up to 894, also within 920.
constexpr int kPoolColumnWidths[PTilePoolTable::kColumns] = {40, 74, 100, 78, 100, 204, 298};

// Where each criterion stands: its label, its field, and the unit after it.
struct Place {
    UNITS top;
    UNITS label;
    UNITS field;
    UNITS fieldWidth;
};
// Indexed by PTileRequestForm::Field, so the rows must keep its order. A unit is set 4 units after
// its field: the spread's field runs from 440 to 484, and "bases" starts at 488. A wider field
// therefore pushes its unit towards the next label.
constexpr Place kPlaces[PTileRequestForm::kFieldCount] = {
    {42, 10, 64, 170},    // region
    {42, 250, 362, 56},   // amplicon length
    {42, 424, 440, 44},   // spread
    {42, 534, 628, 50},   // overlap
    {42, 742, 792, 30},   // pools
    {74, 10, 142, 50},    // variation threshold
    {74, 300, 410, 44},   // degeneracy
    {74, 500, 610, 50},   // dimer threshold
    {74, 732, 826, 64},   // scheme
    {106, 10, 84, 40},    // lowest Tm
    {106, 130, 148, 40},  // highest Tm
    {106, 230, 284, 34},  // shortest primer
    {106, 324, 342, 34},  // longest primer
    {106, 430, 460, 34},  // lowest GC
    {106, 500, 518, 34},  // highest GC
    {106, 600, 688, 34},  // longest run
    {138, 10, 184, 40},   // structure margin
    {138, 370, 446, 40},  // most stable 3' end
    {138, 492, 510, 40},  // least stable 3' end
    {138, 650, 750, 40},  // dimer temperature
};

// Used to compare sequences without regard to case; the cast keeps toupper off negative values,
// for which it is undefined.
std::string Upper(std::string text)
{
    for (char& letter : text)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

// The panel's figures are the unified model's under the Preferences' ions, whatever model the
// Preferences choose; the free energies' temperature is a criterion of the panel.
std::string ModelText()
{
    const std::string conditions =
        ConditionsText(PTileDesigner::PanelConditions(PAnalysisSettings::Current().GetConditions(), 0));
    // The dG temperature is cut from the text because it belongs to the request. If the phrase is
    // not there, find gives npos and substr keeps the whole text.
    return "Tm and dG: " + conditions.substr(0, conditions.find(", dG at")) + ".";
}

// Falls back to the default request's criteria when the user's file yields none; no message is
// shown. It is read anew on each call, so a run uses what the file holds at that moment.
PSearchCriteria LastSearchCriteria(const PPreferences& preferences)
{
    PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(
        PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()), preferences.offTargetDefault);
    return loaded.criteria != nullptr ? *loaded.criteria : PTileRequest::MakeDefault().criteria;
}

} // namespace

// The build steps come first because ShowRequest writes into the fields they create. The controls
// are made with this window as their parent and kept as plain pointers, which the destructor does
// not delete.
PTileWindow::PTileWindow(PPrimerDesignDocument& document, PProgressSink& progressSink,
                         const std::string& offeredReference)
    : PDependentWindow(&document, MakeScreenRect(kTileWidth, kTileHeight), WithThermodynamicModel(kTitle),
                       WSF_CLOSE | WSF_SIZE, W_DOC, CommandIds::kTileMenuBar),
      owner(document),
      progress(progressSink)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildReferenceRow(offeredReference);
    BuildFields();
    BuildBackgroundRow();
    BuildMapAndTable();
    ShowRequest(PTileRequest::MakeDefault());
    // Registers for the preferences' changes, which arrive in DoUpdateModel; without a controller
    // the model line keeps its first text.
    if (PWR_CController* preferences = owner.GetPreferencesController())
        preferences->AddDependent(this);
    UpdateMenus();
    referenceField->SetKeyFocus();
    DrawNow();
}

// The two sources are members and are destroyed before the base window is, so the tables must let
// go of them first or they would point at dead objects.
PTileWindow::~PTileWindow()
{
    if (table != nullptr)
        table->SetSource(nullptr);
    if (poolTable != nullptr)
        poolTable->SetSource(nullptr);
}

// The offered path is filled in only when it names an existing regular file. The error_code form
// of the check reports a bad path as false and does not throw.
void PTileWindow::BuildReferenceRow(const std::string& offered)
{
    new PWR_CText(this, PWR_CPoint(10, 14), "Reference or alignment:");
    std::error_code error;
    referenceField = new PWR_NLineText(this, PWR_CRect(170, 10, 620, 34),
                                       std::filesystem::is_regular_file(offered, error) ? offered : "");
    new PWR_CButton(this, PWR_CRect(628, 9, 708, 35), "Choose...", CommandIds::kChooseTileReferenceCommand);
    new PWR_CText(this, PWR_CPoint(718, 14), "Record:");
    recordField = new PWR_NLineText(this, PWR_CRect(774, 10, kRight, 34), "");
}

// Creates label, field and unit for the criteria from the form's table and the places above; all
// three are indexed by the same field number.
void PTileWindow::BuildFields()
{
    for (int field = 0; field < PTileRequestForm::kFieldCount; ++field) {
        const PTileRequestForm::Row& row = PTileRequestForm::RowOf(PTileRequestForm::Field(field));
        const Place& place = kPlaces[field];
        new PWR_CText(this, PWR_CPoint(place.label, place.top + 4), row.label);
        fields[field] = new PWR_NLineText(
            this, PWR_CRect(place.field, place.top, place.field + place.fieldWidth, place.top + 24), "");
        // The region's unit is a hint for typing and has no room beside the field, so it is not
        // placed.
        if (*row.unit != '\0' && field != PTileRequestForm::kRegion)
            new PWR_CText(this, PWR_CPoint(place.field + place.fieldWidth + 4, place.top + 4), row.unit);
    }
}

// Builds the background's row and, under it, the line that names the model with the Run button at
// its right.
void PTileWindow::BuildBackgroundRow()
{
    new PWR_CText(this, PWR_CPoint(10, 174), "Background genome:");
    backgroundField = new PWR_NLineText(this, PWR_CRect(170, 170, 620, 194), "");
    new PWR_CButton(this, PWR_CRect(628, 169, 708, 195), "Choose...", CommandIds::kChooseTileBackgroundCommand);
    rateDownBox = new PWR_NCheckBox(this, PWR_CRect(718, 170, kRight, 194), "Rate down, not drop");
    modelLine = new PWR_CText(this, PWR_CPoint(10, kRunTop + 8), ModelText());
    new PWR_CButton(this, PWR_CRect(kRight - 90, kRunTop, kRight, kRunTop + 26), "Run", CommandIds::kRunTileCommand);
}

void PTileWindow::BuildMapAndTable()
{
    // A click on a primer in the map goes to ChoosePrimer, which brings the table along.
    map = new PTileMap(this, PWR_CRect(10, kMapTop, kRight, kMapBottom),
                       [this](std::size_t primer) { ChoosePrimer(primer); });
    map->SetGlue(LEFTSTICKY | RIGHTSTICKY | TOPSTICKY);
    table = new PWR_CTable(this, PWR_CRect(10, kMapBottom + 6, kRight, kPoolTableBottom - kPoolTableHeight - 6));
    // When the window is resized the primers' table takes the change in height; the map above it
    // keeps to the top, and the pools' table and the lines below keep to the bottom.
    table->SetGlue(ALLSTICKY);
    table->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    table->SetSelectionPolicy(PWR_CTable::Selection::OneRow);
    // A selection in this table comes back through DoCommand as this command and ends in
    // ChooseRow.
    table->SetCommand(CommandIds::kTileRowsCommand);
    // The table gets the address of a member, so one call serves for the window's life; a new
    // design needs SetDesign on the source and a Refresh.
    table->SetSource(&source);
    for (int column = 0; column < PTileTableSource::kColumns; ++column)
        table->SetColWidth(column, kColumnWidths[column]);
    poolTable = new PWR_CTable(this, PWR_CRect(10, kPoolTableBottom - kPoolTableHeight, kRight, kPoolTableBottom));
    poolTable->SetGlue(LEFTSTICKY | RIGHTSTICKY | BOTTOMSTICKY);
    poolTable->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    poolTable->SetSource(&pools);
    for (int column = 0; column < PTilePoolTable::kColumns; ++column)
        poolTable->SetColWidth(column, kPoolColumnWidths[column]);
    summaryLine = new PWR_CText(this, PWR_CPoint(10, kTileHeight - 66), "");
    summaryLine->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    statusLine = new PWR_CText(this, PWR_CPoint(10, kTileHeight - 44),
                               "Choose a reference or an aligned FASTA of genomes, set the criteria, and Run.");
    statusLine->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
    auto* edit = new PWR_CButton(this, PWR_CRect(kRight - 110, kTileHeight - 40, kRight, kTileHeight - 14),
                                 "Edit Primer", CommandIds::kEditTilePrimerCommand);
    edit->SetGlue(RIGHTSTICKY | BOTTOMSTICKY);
}

// Fills the fields from a request, the reverse of GatherRequest. The field holds one background
// file, so the first of the list is shown. front() needs a file whenever the setting is on, a
// pairing GatherRequest keeps.
void PTileWindow::ShowRequest(const PTileRequest& request)
{
    const PTileRequestForm::Texts texts = PTileRequestForm::TextsOf(request);
    for (int field = 0; field < PTileRequestForm::kFieldCount; ++field)
        fields[field]->SetText(texts[std::size_t(field)]);
    const POffTargetSettings& offTarget = request.criteria.offTarget;
    backgroundField->SetText(offTarget.IsOn() ? offTarget.files.front() : "");
    rateDownBox->Check(offTarget.IsOn() && offTarget.action == POffTargetSettings::kRateDown);
}

// Starts from the default request, puts in the user's last search criteria and reads the window's
// fields over them. On a refusal it shows the form's message and returns nothing, so the caller
// has no more to report.
std::optional<PTileRequest> PTileWindow::GatherRequest() const
{
    PTileRequestForm::Texts texts;
    for (int field = 0; field < PTileRequestForm::kFieldCount; ++field)
        texts[std::size_t(field)] = fields[field]->GetText();
    PTileRequest base = PTileRequest::MakeDefault();
    base.criteria = LastSearchCriteria(owner.GetDoc().GetPreferences());
    PTileRequestForm::Gathered gathered = PTileRequestForm::Gather(texts, std::move(base));
    if (!gathered.request) {
        xvt_dm_post_note("%s", gathered.error.c_str());
        return std::nullopt;
    }
    // The background comes from this window and not from the search criteria: what they brought is
    // cleared first, so an empty field switches the check off even when the last search had one.
    POffTargetSettings& offTarget = gathered.request->criteria.offTarget;
    const std::string background = backgroundField->GetText();
    offTarget.files.clear();
    offTarget.action = POffTargetSettings::kOff;
    if (!background.empty()) {
        offTarget.files.push_back(background);
        offTarget.action = rateDownBox->IsChecked() ? POffTargetSettings::kRateDown : POffTargetSettings::kDrop;
    }
    return gathered.request;
}

// A refused reference or request leaves the shown panel as it was; so does a cancelled run.
void PTileWindow::Run()
{
    const std::optional<PTileRequest> request = GatherRequest();
    if (!request)
        return;
    const std::string path = referenceField->GetText();
    if (path.empty()) {
        xvt_dm_post_note("Choose the reference, or an aligned FASTA of genomes, first.");
        return;
    }
    // The file is read at each run, so changes made to it since the last one are taken up.
    PTileInputReader::Outcome read = PTileInputReader::Read(path, recordField->GetText());
    if (!read.reference) {
        xvt_dm_post_error("%s", read.error.c_str());
        return;
    }
    // The form could not know the reference's length, so this is where the request is first held
    // against it.
    if (const std::string refusal = request->Refusal(read.reference->GetLength()); !refusal.empty()) {
        xvt_dm_post_error("%s", refusal.c_str());
        return;
    }
    // Held in a shared pointer because the map keeps the reference together with the window. It
    // lies outside the try block, as the designer works on it by address and it is handed on after
    // the run.
    auto shownReference = std::make_shared<const PTileReference>(std::move(*read.reference));
    // One copy of the conditions is taken before the run and used for the whole design, even if
    // events handled on the way change the settings.
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    std::optional<PTileDesign> made;
    try {
        // The meter lives inside the try block, so it is destroyed before the error message or the
        // result is shown.
        std::unique_ptr<PProgressMeter> meter = progress.Open(kTitle, "Placing the amplicons…", true);
        made = PTileRun::Run(
            [&](PTileProgress& shown) {
                // The designer is built inside the callback and not before it: PTileRun has then
                // already noted the current documents, and the designer is gone again before they
                // are put back.
                PTileDesigner designer(*request, *shownReference, conditions);
                return designer.Run(shown);
            },
            *meter);
    } catch (const std::exception& failure) {
        xvt_dm_post_error("The panel could not be designed. %s", failure.what());
        return;
    }
    if (!made) {
        statusLine->SetText(kCancelledText);
        return;
    }
    // A new design has no file yet. Clearing the path makes Save ask for a name and closing ask
    // whether to save, and it is done only once the run has succeeded.
    designPath.clear();
    ShowDesign(std::make_shared<const PTileDesign>(std::move(*made)), std::move(shownReference), path);
    statusLine->SetText("Designed on " + path + ".");
}

// Takes design, reference and path as a set; the reference may be null for an opened design. The
// path is kept apart from the field, which the user can edit while the old design is still shown.
void PTileWindow::ShowDesign(std::shared_ptr<const PTileDesign> shown, std::shared_ptr<const PTileReference> shownReference,
                       std::string shownReferencePath)
{
    design = std::move(shown);
    reference = std::move(shownReference);
    referencePath = std::move(shownReferencePath);
    // The sources hold plain pointers, and the assignment above may have freed the design they
    // pointed at. They get the new one before their tables are refreshed, and nothing may draw in
    // between.
    source.SetDesign(design.get());
    table->Refresh();
    pools.SetDesign(design.get());
    poolTable->Refresh();
    map->ShowDesign(reference, design);
    summaryLine->SetText(CoverageSummary());
    UpdateMenus();
}

std::string PTileWindow::GetSummary() const
{
    return CoverageSummary();
}

// Gives a sentence such as "98 amplicons in 2 pools cover 99.5 % of the region; 1 gap." and an
// empty text without a design. The screen and the printed heading share it.
std::string PTileWindow::CoverageSummary() const
{
    if (design == nullptr)
        return {};
    std::ostringstream text;
    text << design->GetAmplicons().size() << " amplicons in " << design->GetRequest().pools << " pools cover "
         << PNumberText::Of("%.1f", design->CoveragePercent()) << " % of the region; "
         << design->GetGaps().size() << (design->GetGaps().size() == 1 ? " gap" : " gaps")
         << (design->GetRequest().primers.fromSearchCriteria ? "; primers from the search criteria." : ".");
    return text.str();
}

// Needs a shown design; DrawReport checks for one before it calls this.
std::vector<std::string> PTileWindow::ReportHeading() const
{
    std::vector<std::string> lines{"Reference: " + referencePath + " (" + design->GetReferenceName() + ", " +
                                   std::to_string(design->GetReferenceLength()) + " bases)"};
    for (std::string& line : PTileReport::CriteriaLines(*design))
        lines.push_back(std::move(line));
    lines.push_back(CoverageSummary());
    for (std::string& line : PTilePoolTable::Lines(*design))
        lines.push_back(std::move(line));
    return lines;
}

// Without a design nothing happens. The drawing itself comes later, page by page, through
// DoPrintDraw.
void PTileWindow::Print()
{
    if (design != nullptr)
        PWR_CViewPrinter::PrintAfterPageSetUp(*this, design->GetRequest().scheme);
}

// The area passed in is ignored: the whole page is drawn each time, in the printer's units.
void PTileWindow::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawReport(); });
}

// Draws the one page the print manager is at. The printout is built afresh for each page, so no
// state is carried from one to the next.
void PTileWindow::DrawReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr || design == nullptr)
        return;
    // Pages count from 0 here; a negative number from the manager is taken as the first page.
    const auto number = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    const PTilePrintout printout(*map, source, *design, ReportHeading());
    // DrawPage returns the number of pages. While more follow, the last page is moved one ahead:
    // on page 0 of 3 it becomes 1, on page 1 it becomes 2, and on page 2 it is left alone, which
    // ends the job.
    if (number + 1 < printout.DrawPage(port, PPrintPage::Query(), number))
        manager->SetLastPg(static_cast<long>(number) + 1);
}

std::string PTileWindow::GetStatus() const
{
    return statusLine->GetText();
}

// The map is set before the table on purpose: selecting a row can lead back into ChooseRow, which
// then finds the primer already chosen and does not call this again. A primer without a row
// changes nothing.
void PTileWindow::ChoosePrimer(std::size_t primer)
{
    const std::optional<int> row = source.RowOfPrimer(primer);
    if (!row)
        return;
    map->Choose(primer);
    if (table->GetSelectedRow() != *row)
        table->SelectRow(*row);
    UpdateMenus();
}

// Follows the table's selection. A row outside the list, such as a negative one when nothing is
// selected, is ignored.
void PTileWindow::ChooseRow()
{
    const int row = table->GetSelectedRow();
    if (row < 0 || std::size_t(row) >= source.GetRows().size())
        return;
    const PTileTableSource::Row& chosen = source.GetRows()[std::size_t(row)];
    if (chosen.gap) {
        const PTileDesign::Gap& gap = design->GetGaps()[chosen.index];
        // A gap clears the map's choice, so that Edit Primer and the order form do not act on the
        // primer chosen before.
        map->Choose(std::nullopt);
        statusLine->SetText("Gap from " + std::to_string(gap.start + 1) + " to " + std::to_string(gap.end) + ": " +
                            PTileDesign::Gap::Describe(gap.reason) + ".");
    } else if (map->GetChosen() != chosen.index) {
        ChoosePrimer(chosen.index);
    }
    UpdateMenus();
}

// Edit Primer works on the design's own sequence: the pair is laid on it at the panel's
// positions, with the panel's letters (IUPAC ones included).
void PTileWindow::EditChosenPrimer()
{
    const std::optional<std::size_t> chosen = map->GetChosen();
    if (design == nullptr || !chosen)
        return;
    // The primers' positions hold only on the sequence they were designed on, so the open document
    // must carry the same letters as the reference, case aside. A design opened without its
    // reference cannot be compared and gets the note too.
    PPrimerDesignDoc& doc = owner.GetDoc();
    auto* designWindow = dynamic_cast<PPrimerDesignWindow*>(doc.GetWindow(PPrimerDesignDoc::kDesignWindow));
    if (reference == nullptr || designWindow == nullptr || !doc.IsSingleSequence() ||
        Upper(doc.GetWorkingSequence()) != Upper(reference->GetLetters())) {
        xvt_dm_post_note("Edit Primer works on the primer design's sequence. Open %s as the sequence and design on "
                         "it to edit this panel's primers.",
                         referencePath.c_str());
        return;
    }
    // A primer is edited as part of its pair. If several amplicons share it, the first one is
    // taken, as in the table's Amplicon column.
    const auto amplicon = std::find_if(design->GetAmplicons().begin(), design->GetAmplicons().end(),
                                       [&](const PTileDesign::Amplicon& one) {
                                           return one.left == *chosen || one.right == *chosen;
                                       });
    if (amplicon == design->GetAmplicons().end())
        return;
    const PTileDesign::Primer& left = design->GetPrimers()[amplicon->left];
    const PTileDesign::Primer& right = design->GetPrimers()[amplicon->right];
    // An anti-sense primer lies along the template read 3' to 5'.
    const std::string rightAlong(right.sequence.rbegin(), right.sequence.rend());
    // The third argument tells the two apart, 1 for the sense primer and 0 for the anti-sense one.
    // The pair is given their addresses, so both must stay alive through the call below.
    PCPrimer sense(RWCString(left.sequence), left.start, 1, 0, 0);
    PCPrimer antisense(RWCString(rightAlong), right.start, 0, 0, 0);
    designWindow->ShowPrimers(PPair(&sense, &antisense), true);
    // Set before the editor opens, so that the current side is that of the chosen primer.
    doc.SetAntisenseCurrent(!design->GetPrimers()[*chosen].forward);
    owner.OpenEditPrimer();
}

// Starts in the folder of the path already in the field. An empty field or a bare file name has no
// folder, and the default directory is used. If the box is cancelled the field keeps its text.
void PTileWindow::ChooseFile(PWR_NLineText& field, const char* prompt)
{
    FILE_SPEC chosen;
    const std::string shown = field.GetText();
    chosen.dir.path = shown.empty() ? std::string() : std::filesystem::path(shown).parent_path().string();
    if (chosen.dir.path.empty())
        xvt_fsys_get_default_dir(&chosen.dir);
    if (xvt_dm_post_file_open(&chosen, prompt) == FL_OK)
        field.SetText((std::filesystem::path(chosen.dir.path) / chosen.name).string());
}

// Asks for a file and passes it to the overload that reads it; a cancelled box leaves the window
// as it was.
void PTileWindow::OpenDesign()
{
    FILE_SPEC chosen;
    chosen.type = PTileDesignFile::kType;
    xvt_fsys_get_default_dir(&chosen.dir);
    if (xvt_dm_post_file_open(&chosen, "Open panel design:") == FL_OK)
        OpenDesign((std::filesystem::path(chosen.dir.path) / chosen.name).string());
}

// A design whose reference cannot be read again still shows; the map then shows no variation
// and the amplicon FASTA, which needs the bases, is not offered.
bool PTileWindow::OpenDesign(const std::string& path)
{
    // A file that cannot be read is reported before anything in the window has changed, so the
    // shown design stays.
    PTileDesignFile::Loaded loaded = PTileDesignFile::Read(path);
    if (!loaded.design) {
        xvt_dm_post_error("%s", loaded.error.c_str());
        return false;
    }
    auto opened = std::make_shared<const PTileDesign>(std::move(*loaded.design));
    // The record is looked up by the name kept in the design, so the right one is found in a file
    // that holds several.
    PTileInputReader::Outcome read = PTileInputReader::Read(loaded.referencePath, opened->GetReferenceName());
    std::shared_ptr<const PTileReference> openedReference;
    // A reference of another length is refused even if it was read, because the design's positions
    // would not fit it.
    if (read.reference && read.reference->GetLength() == opened->GetReferenceLength())
        openedReference = std::make_shared<const PTileReference>(std::move(*read.reference));
    else
        xvt_dm_post_warning("The reference %s could not be read as it was when the design was made, so the map shows "
                            "no variation and the amplicon FASTA cannot be exported. %s",
                            loaded.referencePath.c_str(), read.error.c_str());
    ShowRequest(opened->GetRequest());
    referenceField->SetText(loaded.referencePath);
    recordField->SetText("");
    // The design has a file from the start, so Save writes back to it and closing does not ask.
    designPath = path;
    ShowDesign(std::move(opened), std::move(openedReference), loaded.referencePath);
    statusLine->SetText("Opened " + path + ".");
    return true;
}

// Writes the reference's path along with the design, as OpenDesign needs it to read the bases
// again. Returns false without a design or when writing fails.
bool PTileWindow::SaveDesign(const std::string& path)
{
    std::string error;
    if (design == nullptr)
        return false;
    if (!PTileDesignFile::Write(path, *design, referencePath, error)) {
        xvt_dm_post_error("The panel design was not saved. %s", error.c_str());
        return false;
    }
    // Noted only after the write has succeeded; after a failure a design without a file still
    // counts as unsaved.
    designPath = path;
    statusLine->SetText("Saved " + path + ".");
    return true;
}

// False means that nothing was saved, whether the box was cancelled or the write failed.
bool PTileWindow::SaveDesignAs()
{
    const std::optional<std::string> path = ChooseSavePath();
    return path && SaveDesign(*path);
}

// Only asks for the path and writes nothing. It proposes the scheme name with the design file's
// type, in the folder of the design's own file when there is one.
std::optional<std::string> PTileWindow::ChooseSavePath() const
{
    if (design == nullptr)
        return std::nullopt;
    FILE_SPEC spec;
    spec.type = PTileDesignFile::kType;
    spec.name = design->GetRequest().scheme + "." + PTileDesignFile::kType;
    if (!designPath.empty())
        spec.dir.path = std::filesystem::path(designPath).parent_path().string();
    else
        xvt_fsys_get_default_dir(&spec.dir);
    if (xvt_dm_post_file_save(&spec, "Save panel design as:") != FL_OK)
        return std::nullopt;
    return (std::filesystem::path(spec.dir.path) / spec.name).string();
}

// Closing has two steps: AskToSave asks and notes the path, SaveAnswered writes the file. If
// either returns false the window stays open, so a failed save does not lose the design.
bool PTileWindow::MayClose()
{
    return AskToSave() && SaveAnswered();
}

// Returns whether closing may go on. It goes on without a question when there is no design or the
// design has a file.
bool PTileWindow::AskToSave()
{
    // Drops the path of an earlier answer, which would otherwise be written by the next
    // SaveAnswered.
    answeredPath.reset();
    if (design == nullptr || !designPath.empty())
        return true;
    switch (xvt_dm_post_ask("Save", "Discard", "Cancel", "The panel \"%s\" is not saved. Save it before closing?",
                            design->GetRequest().scheme.c_str())) {
    case RESP_DEFAULT:
        // Cancelling the file box after Save counts as cancelling the close.
        answeredPath = ChooseSavePath();
        return answeredPath.has_value();
    case RESP_2: return true;
    default: return false;
    }
}

// Takes the path out as it reads it, so one answer is saved once. Without a path, after Discard or
// when nothing was asked, there is nothing to do and the result is true.
bool PTileWindow::SaveAnswered()
{
    const std::optional<std::string> path = std::exchange(answeredPath, std::nullopt);
    return !path || SaveDesign(*path);
}

// The save box proposes the name the command line gives the file.
void PTileWindow::Export(PExportFile::Kind kind, PTileExport::File file,
                         const std::function<void(std::ostream&)>& write)
{
    // The writers passed in from DoMenuCommand dereference the design, so this check stands in
    // front of them.
    if (design != nullptr)
        PExportFile::Save(kind, design->GetRequest().scheme,
                          PTileExport::FileName(design->GetRequest().scheme, file), write);
}

// The pool of the chosen primer; without one, the pool asked for.
std::optional<int> PTileWindow::ChoosePool()
{
    if (const std::optional<std::size_t> chosen = map->GetChosen())
        return design->GetPrimers()[*chosen].pool;
    // A single pool needs no question. The ask box has two answers besides Cancel, so with three
    // pools or more the user has to point at a primer.
    const int pools = design->GetRequest().pools;
    if (pools == 1)
        return 1;
    if (pools > 2) {
        xvt_dm_post_note("Click a primer of the pool to order first.");
        return std::nullopt;
    }
    switch (xvt_dm_post_ask("Pool 1", "Pool 2", "Cancel", "The order form of which pool?")) {
    case RESP_DEFAULT: return 1;
    case RESP_2: return 2;
    default: return std::nullopt;
    }
}

// Checks the design first because ChoosePool relies on it, and stops quietly when no pool was
// settled on.
void PTileWindow::ExportOrderForm()
{
    if (design == nullptr)
        return;
    const std::optional<int> pool = ChoosePool();
    if (!pool)
        return;
    const std::string& scheme = design->GetRequest().scheme;
    PExportFile::Save(PExportFile::Kind::kCsv, scheme, PTileExport::OrderFormName(scheme, *pool),
                      [&](std::ostream& out) { PTileExport::WriteOrderForm(*design, *pool, out); });
}

// Sends the controls' commands to their methods; what is not listed goes to the base class.
void PTileWindow::DoCommand(long command, void* data)
{
    switch (command) {
    // Resizing a row is denied, so the rows keep their height. Other table events pass without
    // action, since a selection arrives as its own command.
    case TABLEcmd:
        if (auto* event = static_cast<PWR_CTableEvent*>(data);
            event != nullptr && event->GetType() == PWR_CTableEvent::RowResized)
            event->Deny();
        return;
    case CommandIds::kRunTileCommand: Run(); return;
    case CommandIds::kChooseTileReferenceCommand: ChooseFile(*referenceField, "Reference or aligned genomes:"); return;
    case CommandIds::kChooseTileBackgroundCommand: ChooseFile(*backgroundField, "Background genome:"); return;
    case CommandIds::kTileRowsCommand: ChooseRow(); return;
    case CommandIds::kEditTilePrimerCommand: EditChosenPrimer(); return;
    case MODELcmd:
    case NULLcmd: return;
    default: PDependentWindow::DoCommand(command, data);
    }
}

// UpdateMenus greys out the items that need a design, yet the methods called here check for one
// again, so a command that arrives anyway does nothing.
void PTileWindow::DoMenuCommand(long item, bool shift, bool control)
{
    using Form = PTileExport::BedForm;
    switch (item) {
    case CommandIds::kOpenTileItem: OpenDesign(); return;
    case CommandIds::kSaveTileItem:
        // A design without a file has no path to write to, so Save turns into Save As.
        if (designPath.empty())
            SaveDesignAs();
        else
            SaveDesign(designPath);
        return;
    case CommandIds::kSaveTileAsItem: SaveDesignAs(); return;
    case CommandIds::kExportPrimerBedItem:
        Export(PExportFile::Kind::kBed, PTileExport::File::kPrimerBed,
               [this](std::ostream& out) { PTileExport::WritePrimerBed(*design, Form::kSevenColumns, out); });
        return;
    // Same kind and file name as the item above; only the number of columns differs.
    case CommandIds::kExportPrimerBedSixItem:
        Export(PExportFile::Kind::kBed, PTileExport::File::kPrimerBed,
               [this](std::ostream& out) { PTileExport::WritePrimerBed(*design, Form::kSixColumns, out); });
        return;
    case CommandIds::kExportAmpliconBedItem:
        Export(PExportFile::Kind::kBed, PTileExport::File::kAmpliconBed,
               [this](std::ostream& out) { PTileExport::WriteAmpliconBed(*design, out); });
        return;
    case CommandIds::kExportTilePrimersItem:
        Export(PExportFile::Kind::kTsv, PTileExport::File::kPrimerTable,
               [this](std::ostream& out) { PTileExport::WritePrimerTable(*design, out); });
        return;
    case CommandIds::kExportAmpliconFastaItem:
        // Export checks the design, but this writer also dereferences the reference, which is null
        // for a design opened without it.
        if (reference != nullptr)
            Export(PExportFile::Kind::kFasta, PTileExport::File::kAmpliconFasta,
                   [this](std::ostream& out) { PTileExport::WriteAmpliconFasta(*design, *reference, out); });
        return;
    case CommandIds::kExportPoolOrderItem: ExportOrderForm(); return;
    case CommandIds::kPrintItem: Print(); return;
    case CommandIds::kCloseTileItem:
        if (MayClose())
            Close();
        return;
    default: PDependentWindow::DoMenuCommand(item, shift, control);
    }
}

// Enter runs and Escape closes; with Control the arrows move and zoom the map, Home shows it whole.
void PTileWindow::DoKey(const PWR_CKey& key)
{
    // Escape asks about an unsaved design just as the Close item does. Arrows and Home without
    // Control fall through to the base class.
    const int virtualKey = key.GetVirtualKey();
    if (virtualKey == K_ENTER)
        Run();
    else if (virtualKey == K_ESC) {
        if (MayClose())
            Close();
    } else if (key.IsControl() && (virtualKey == K_LEFT || virtualKey == K_RIGHT))
        map->Move(virtualKey == K_LEFT ? -5 : 5);
    else if (key.IsControl() && (virtualKey == K_UP || virtualKey == K_DOWN))
        map->Zoom(virtualKey == K_UP ? 1 : -1);
    else if (key.IsControl() && virtualKey == K_HOME)
        map->ShowWhole();
    else
        PDependentWindow::DoKey(key);
}

// Called for the controller registered with in the constructor. Only the title and the model line
// change; the shown design keeps its figures until the next run.
void PTileWindow::DoUpdateModel(long, long updateCode, const PWR_CModel*)
{
    if (updateCode != CommandIds::kPreferencesChanged)
        return;
    NameTheModelInForce(kTitle);
    modelLine->SetText(ModelText());
}

// Saving and the exports work on a shown design; the amplicon FASTA needs its reference too.
void PTileWindow::UpdateMenus()
{
    // The window may have no menu bar. ShowDesign calls this after each change of design, as the
    // enabled items depend on nothing but design and reference.
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        for (const long item : {CommandIds::kSaveTileItem, CommandIds::kSaveTileAsItem, CommandIds::kPrintItem,
                                CommandIds::kExportPrimerBedItem,
                                CommandIds::kExportPrimerBedSixItem, CommandIds::kExportAmpliconBedItem,
                                CommandIds::kExportTilePrimersItem, CommandIds::kExportPoolOrderItem})
            menus->SetEnabled(item, design != nullptr);
        menus->SetEnabled(CommandIds::kExportAmpliconFastaItem, design != nullptr && reference != nullptr);
        menus->DoUpdate();
    }
    PDependentWindow::UpdateMenus();
}
