#include "search_gui/PPrimerDesignDocument.h"

#include "store/PCodonTranslator.h"
#include "store/PPreferences.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceDocHost.h"
#include "background/POffTargetFinder.h"
#include "search/POffTargetCheck.h"
#include "search/PSearchCriteriaFile.h"
#include "common/CommandIds.h"
#include "database_gui/POrderFormDocument.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database/PPrimerDatabaseTable.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"
#include "primer_gui/PDependentWindow.h"
#include "primer_gui/PGraphicalAnalysisWindow.h"
#include "primer_gui/PHybridizationTimeDialog.h"
#include "primer_gui/PInternalStabilityWindow.h"
#include "primer_gui/POpticalActivityWindow.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer_gui/PStructureReportWindow.h"
#include "search_gui/PDesignDatabaseHost.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PInSilicoPcrWindow.h"
#include "search_gui/PMultiplexWindow.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search_gui/PPrintPrimerDialog.h"
#include "search_gui/PPrintSearchResultsDialog.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchResultsWindow.h"
#include "search_gui/PWindowedSearchProgress.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The design document's slot of each report window.
constexpr PPrimerDesignDoc::WindowSlot kReportSlots[PReportOwner::kReports] = {
    PPrimerDesignDoc::kSenseHairpinWindow,      PPrimerDesignDoc::kAntisenseHairpinWindow,
    PPrimerDesignDoc::kSenseDimerWindow,        PPrimerDesignDoc::kAntisenseDimerWindow,
    PPrimerDesignDoc::kSenseFalsePrimingWindow, PPrimerDesignDoc::kAntisenseFalsePrimingWindow,
    PPrimerDesignDoc::kCrossDimerWindow,
};

struct GraphCommand {
    long menuItem;
    int kind;
};

constexpr GraphCommand kGraphCommands[] = {
    {CommandIds::kTmGraphItem, 1}, {CommandIds::kGcGraphItem, 0}, {CommandIds::kStabilityGraphItem, 2}};

struct ReportCommand {
    long menuItem;
    bool sense;
    int kind;
};

constexpr ReportCommand kReportCommands[] = {
    {CommandIds::kSenseHairpinItem, true, 0},      {CommandIds::kAntisenseHairpinItem, false, 0},
    {CommandIds::kSenseDimerItem, true, 1},        {CommandIds::kAntisenseDimerItem, false, 1},
    {CommandIds::kSenseFalsePrimingItem, true, 2}, {CommandIds::kAntisenseFalsePrimingItem, false, 2},
};

std::string DefaultFolder()
{
    DIRECTORY dir;
    std::string text;
    if (xvt_fsys_get_default_dir(&dir))
        xvt_fsys_convert_dir_to_str(&dir, &text);
    return text;
}

}  // namespace

PPrimerDesignDocument::PPrimerDesignDocument(PWR_CApplication* application, long id, PDesignSource source,
                                             const PPreferences& preferences, PSequenceDoc& sequenceStore)
    : PWR_CDocument(application, id),
      sequenceStore(sequenceStore),
      doc(std::move(source), preferences, *this, sequenceStore.GetMessages())
{
    FollowTranslation();
    sequenceStore.AddListener(*this);
}

PPrimerDesignDocument::~PPrimerDesignDocument()
{
    sequenceStore.RemoveListener(*this);
    orderForm.reset();
    database.reset();
    CloseWindowsForGood();
    recordToken.reset();
}

void PPrimerDesignDocument::Record(PPrimerDesignDoc::WindowSlot slot, PDependentWindow* window)
{
    doc.SetWindow(slot, window);
    if (window == nullptr)
        return;
    window->SetRecordKeeper(recordToken, [this, slot](PDependentWindow* going) {
        if (doc.GetWindow(slot) == going)
            doc.SetWindow(slot, nullptr);
    });
}

void PPrimerDesignDocument::FollowTranslation()
{
    if (!doc.IsSingleSequence())
        return;
    const int frame = sequenceStore.GetReadingFrame();
    const std::string aminoAcids = PCodonTranslator::Translate(doc.GetWorkingSequence(), sequenceStore.GetCodonTable(),
                                                               static_cast<std::size_t>(frame), false);
    doc.SetTranslationText(PCodonTranslator::SpaceByFrame(aminoAcids, frame));
    if (auto* window = dynamic_cast<PPrimerDesignWindow*>(doc.GetWindow(PPrimerDesignDoc::kDesignWindow)))
        window->ShowTranslation();
}

void PPrimerDesignDocument::SetEditPrimerServices(PSiteAnalysisDoc* sites, PasteDialog paste)
{
    siteAnalysis = sites;
    pasteDialog = std::move(paste);
}

void PPrimerDesignDocument::RunPasteDialog(PPasteTarget& target, const std::string& text)
{
    if (pasteDialog)
        pasteDialog(*this, target, text);
}

void PPrimerDesignDocument::OpenEditPrimer()
{
    const PPair* pair = doc.GetCurrentPair();
    if (pair == nullptr || pair->GetSense() == nullptr || pair->GetAntisense() == nullptr)
        return;
    PDependentWindow* open = doc.GetWindow(PPrimerDesignDoc::kEditPrimerWindow);
    if (open != nullptr && IsWindowOpen(open)) {
        BringToFront(open);
        return;
    }
    auto* window = new PEditPrimerWindow(*this, sequenceStore, siteAnalysis);
    Record(PPrimerDesignDoc::kEditPrimerWindow, window);
    window->DoModal();
    // A closed window waits for the event loop to delete it; the record goes now.
    if (doc.GetWindow(PPrimerDesignDoc::kEditPrimerWindow) == window)
        Record(PPrimerDesignDoc::kEditPrimerWindow, nullptr);
}

void PPrimerDesignDocument::BuildWindow()
{
    Record(PPrimerDesignDoc::kDesignWindow, new PPrimerDesignWindow(this, doc));
    UpdateFrontMenus();
}

void PPrimerDesignDocument::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem == CommandIds::kSaveToDatabaseItem) {
        OpenPrimerDatabase();
        return;
    }
    if (menuItem == CommandIds::kOpticalActivityItem) {
        OpenOpticalActivity();
        return;
    }
    if (menuItem == CommandIds::kEditCurrentPrimerItem) {
        OpenEditPrimer();
        return;
    }
    if (menuItem == CommandIds::kHybridizationTimeItem) {
        OpenHybridizationTime();
        return;
    }
    if (menuItem == CommandIds::kPrintPairItem) {
        PPrintPrimerDialog::Open(*this);
        return;
    }
    if (menuItem == CommandIds::kMultiplexItem) {
        OpenMultiplexWindow();
        return;
    }
    if (menuItem == CommandIds::kInSilicoPcrItem) {
        OpenInSilicoPcrWindow();
        return;
    }
    if (OpenReport(menuItem))
        return;
    for (const GraphCommand& command : kGraphCommands) {
        if (command.menuItem == menuItem) {
            OpenGraphWindow(command.kind);
            return;
        }
    }
    if (menuItem == CommandIds::kSenseStabilityItem || menuItem == CommandIds::kAntisenseStabilityItem) {
        OpenStabilityWindow(menuItem == CommandIds::kSenseStabilityItem);
        return;
    }
    if (menuItem == CommandIds::kSearchResultsItem) {
        doc.ShowSearchResults();
        return;
    }
    if (menuItem == CommandIds::kPrintSearchResultsItem) {
        new PPrintSearchResultsDialog(doc);
        return;
    }
    if (menuItem == CommandIds::kSearchItem) {
        doc.ResetFalsePrimingTexts();
        new PSearchCriteriaWindow(doc);
        return;
    }
    if (menuItem >= CommandIds::kBatchSummaryCommand && menuItem <= CommandIds::kBatchRunCommand) {
        doc.DoMenuCommand(int(menuItem));
        return;
    }
    if (menuItem != NULLcmd)
        PWR_CDocument::DoMenuCommand(menuItem, shift, control);
}

void PPrimerDesignDocument::DoCommand(long command, void* data)
{
    if (command != NULLcmd)
        PWR_CDocument::DoCommand(command, data);
}

void PPrimerDesignDocument::OpenOpticalActivity()
{
    const PPair* pair = doc.GetCurrentPair();
    if (pair != nullptr && pair->GetSense() != nullptr && pair->GetAntisense() != nullptr)
        new POpticalActivityWindow(*pair);
}

void PPrimerDesignDocument::OpenHybridizationTime()
{
    PDependentWindow* open = doc.GetWindow(PPrimerDesignDoc::kHybridizationTimeDialog);
    if (open != nullptr && IsWindowOpen(open)) {
        BringToFront(open);
        return;
    }
    const PPreferences& preferences = doc.GetPreferences();
    Record(PPrimerDesignDoc::kHybridizationTimeDialog,
           new PHybridizationTimeDialog(*this, preferences.defaultPrimerLength, preferences.nucleicAcidConcentration,
                                        !doc.IsSingleSequence()));
}

void PPrimerDesignDocument::OpenMultiplexWindow()
{
    PDependentWindow* open = doc.GetWindow(PPrimerDesignDoc::kMultiplexWindow);
    if (open != nullptr && IsWindowOpen(open)) {
        BringToFront(open);
        return;
    }
    Record(PPrimerDesignDoc::kMultiplexWindow, new PMultiplexWindow(*this));
}

void PPrimerDesignDocument::OpenInSilicoPcrWindow()
{
    auto* window = dynamic_cast<PInSilicoPcrWindow*>(doc.GetWindow(PPrimerDesignDoc::kInSilicoPcrWindow));
    if (window == nullptr || !IsWindowOpen(window)) {
        window = new PInSilicoPcrWindow(*this, sequenceStore.GetProgress());
        Record(PPrimerDesignDoc::kInSilicoPcrWindow, window);
    } else {
        BringToFront(window);
    }
    const PPair* pair = doc.GetCurrentPair();
    if (pair != nullptr && pair->GetSense() != nullptr && pair->GetAntisense() != nullptr)
        window->SetPrimers(pair->GetSense()->GetSequence().str(), pair->GetAntisense()->GetSequence().str());
}

// Until a background is run in the window, the one the search criteria were last saved with
// (or, where they name no file, the Preferences') is offered: the genome the user searches against.
const POffTargetSettings& PPrimerDesignDocument::GetPcrBackground()
{
    if (!pcrBackground) {
        const PPreferences* preferences = PPreferences::GetCurrent();
        const POffTargetSettings preferred = preferences ? preferences->offTargetDefault : POffTargetSettings{};
        const POffTargetSettings searched =
            PSearchCriteriaFile::Load(PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder()), preferred)
                .criteria->offTarget;
        pcrBackground = searched.files.empty() ? preferred : searched;
    }
    return *pcrBackground;
}

PInternalStabilityWindow* PPrimerDesignDocument::OpenStabilityWindow(bool sense)
{
    doc.CloseGraphWindow();
    if (sense)
        doc.CloseStabilityWindow2();
    else
        doc.CloseStabilityWindow1();
    const PPrimerDesignDoc::WindowSlot slot =
        sense ? PPrimerDesignDoc::kSenseStabilityWindow : PPrimerDesignDoc::kAntisenseStabilityWindow;
    auto* open = dynamic_cast<PInternalStabilityWindow*>(doc.GetWindow(slot));
    if (open != nullptr && IsWindowOpen(open)) {
        BringToFront(open);
        return open;
    }
    const PPair* pair = doc.GetCurrentPair();
    const PCPrimer* primer = pair == nullptr ? nullptr : sense ? pair->GetSense() : pair->GetAntisense();
    if (primer == nullptr)
        return nullptr;
    auto* window = new PInternalStabilityWindow(*this, *primer);
    Record(slot, window);
    BringToFront(window);
    return window;
}

PGraphicalAnalysisWindow* PPrimerDesignDocument::OpenGraphWindow(int kind)
{
    doc.CloseStabilityWindow1();
    doc.CloseStabilityWindow2();
    auto* window = dynamic_cast<PGraphicalAnalysisWindow*>(doc.GetWindow(PPrimerDesignDoc::kGraphWindow));
    if (window == nullptr || !IsWindowOpen(window)) {
        window = new PGraphicalAnalysisWindow(*this);
        Record(PPrimerDesignDoc::kGraphWindow, window);
    }
    BringToFront(window);
    window->SelectGraph(kind);
    return window;
}

int PPrimerDesignDocument::GetDefaultPrimerLength() const
{
    return doc.GetPreferences().defaultPrimerLength;
}

bool PPrimerDesignDocument::OpenReport(long menuItem)
{
    if (menuItem == CommandIds::kCrossDimerItem) {
        PStructureReportWindow::OpenCrossDimerReport(*this, nullptr);
        return true;
    }
    for (const ReportCommand& command : kReportCommands) {
        if (command.menuItem == menuItem) {
            PStructureReportWindow::OpenStructureReport(*this, command.sense, command.kind);
            return true;
        }
    }
    return false;
}

bool PPrimerDesignDocument::DoOpen()
{
    if (!HasFileSpec()) {
        FILE_SPEC spec;
        spec.dir.path = DefaultFolder();
        SetFileSpec(spec);
    }
    return false;
}

bool PPrimerDesignDocument::DoSave()
{
    return HasFileSpec() ? MarkSaved() : DoSaveAs();
}

bool PPrimerDesignDocument::MarkSaved()
{
    SetSave(false);
    return true;
}

bool PPrimerDesignDocument::CloseDocuments(bool query)
{
    if (query)
        return GetNumWindows() > 0 || QueryCloseOrderForm(true);
    if (!QueryCloseOrderForm(false))
        return false;
    CloseAll();
    DoClose();
    return true;
}

PPrimerDesignDocument::KeptDocuments PPrimerDesignDocument::HandOverDocuments()
{
    KeptDocuments kept;
    kept.database = std::move(database);
    kept.orderForm = std::move(orderForm);
    kept.batchFolder = doc.BatchFolder();
    kept.batchReportFile = doc.BatchReportFile();
    kept.pcrBackground = std::move(pcrBackground);
    databaseHost.reset();
    return kept;
}

void PPrimerDesignDocument::TakeOverDocuments(KeptDocuments kept)
{
    doc.BatchFolder() = std::move(kept.batchFolder);
    doc.BatchReportFile() = std::move(kept.batchReportFile);
    pcrBackground = std::move(kept.pcrBackground);
    if (kept.database == nullptr && kept.orderForm == nullptr)
        return;
    databaseHost = std::make_unique<PDesignDatabaseHost>(*this);
    database = std::move(kept.database);
    if (database != nullptr)
        database->SetHost(*databaseHost);
    orderForm = std::move(kept.orderForm);
    if (orderForm != nullptr)
        orderForm->SetHost(*databaseHost);
}

POrderFormDocument& PPrimerDesignDocument::MakeOrderForm()
{
    if (orderForm == nullptr)
        orderForm = std::make_unique<POrderFormDocument>(GetApplication(), PWR_CGlobalClassLib::GetId(), *databaseHost);
    return *orderForm;
}

bool PPrimerDesignDocument::OpenPrimerDatabase()
{
    if (database == nullptr) {
        databaseHost = std::make_unique<PDesignDatabaseHost>(*this);
        database = std::make_unique<PPrimerDatabaseDocument>(
            GetApplication(), PWR_CGlobalClassLib::GetId(), *databaseHost, doc.GetMessages(),
            PCGlobalUser::Current().GetDataFolder() + PPrimerDatabaseTable::kFileName);
    }
    return database->DoOpen();
}

// The order form and the primer database are asked about first; the answers are carried out
// and their windows close. A save that fails keeps everything open.
bool PPrimerDesignDocument::QueryCloseOrderForm(bool query)
{
    PPrimerDatabaseWindow* window = database != nullptr ? database->GetWindow() : nullptr;
    if (query)
        return window != nullptr || (orderForm != nullptr && orderForm->GetWindow() != nullptr);
    if (orderForm != nullptr && orderForm->NeedsSaving() && !AskAboutOrderForm(*orderForm))
        return false;
    if (window != nullptr) {
        PPrimerDatabaseDoc& records = database->GetDoc();
        const bool unsaved = records.NeedsSaving() || !records.IsSaved();
        records.SetOpen(unsaved);
        if (unsaved && !window->AskSaveDatabase(true)) {
            records.SetOpen(false);
            if (orderForm != nullptr && orderForm->IsOpen()) {
                orderForm->SetSave(true);
                orderForm->SetOpenedFile(std::nullopt);
            }
            return false;
        }
    } else if (database != nullptr) {
        database->GetDoc().SetOpen(false);
    }
    if (orderForm != nullptr && ((orderForm->NeedsSaving() && !orderForm->DoSave()) || !orderForm->DoClose()))
        return false;
    if (window != nullptr) {
        if (!database->GetDoc().ApplyRecordedAnswer())
            return false;
        window->Close();
    }
    return true;
}

// Save keeps the form marked for the save that follows; a form without a file asks for one.
bool PPrimerDesignDocument::AskAboutOrderForm(POrderFormDocument& form)
{
    switch (POrderFormDocument::AskSave()) {
    case POrderFormDocument::Answer::Cancel: return false;
    case POrderFormDocument::Answer::Discard: form.SetSave(false); return true;
    case POrderFormDocument::Answer::Save: break;
    }
    if (form.HasFileSpec() || form.GetOpenedFile())
        return true;
    FILE_SPEC spec = form.GetFileSpec();
    if (xvt_dm_post_file_save(&spec, "Save as:") != FL_OK) {
        form.SetOpenedFile(std::nullopt);
        return false;
    }
    form.SetOpenedFile(spec);
    return true;
}

bool PPrimerDesignDocument::IsWindowOpen(const PDependentWindow* window) const
{
    const auto& windows = PWR_CGlobalClassLib::GetDesktop()->GetWindows();
    const PWR_CWindow* wanted = window;
    return window != nullptr && std::find(windows.begin(), windows.end(), wanted) != windows.end() &&
           !window->IsClosed();
}

void PPrimerDesignDocument::BringToFront(PDependentWindow* window)
{
    PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(window);
}

void PPrimerDesignDocument::CloseWindow(PDependentWindow* window)
{
    window->Close();
}

void PPrimerDesignDocument::UpdateFrontMenus()
{
    if (PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow())
        front->UpdateMenus();
}

void PPrimerDesignDocument::SetOffTargetBackground(OffTargetBackground background)
{
    offTargetBackground = std::move(background);
    CurrentPairChanged();
}

std::pair<std::string, std::string> PPrimerDesignDocument::OffTargetTexts() const
{
    const PPair* pair = doc.GetCurrentPair();
    if (pair == nullptr || pair->GetSense() == nullptr || pair->GetAntisense() == nullptr)
        return {};
    return OffTargetTexts(pair->GetSense()->GetSequence().str(), pair->GetAntisense()->GetSequence().str());
}

std::pair<std::string, std::string> PPrimerDesignDocument::OffTargetTexts(const std::string& forward,
                                                                          const std::string& reverse) const
{
    const OffTargetBackground& shown = offTargetBackground;
    if (shown.index == nullptr || shown.files.empty())
        return {};
    const std::vector<POffTargetProduct> found = POffTargetFinder(*shown.index, shown.limits).Find(forward, reverse);
    const int products = POffTargetCheck::CountOthers(
        *shown.index, found, POffTargetCheck::TemplateProductOf(doc.GetWorkingSequence(), forward, reverse));
    std::string name = std::filesystem::path(shown.files.front()).filename().string();
    if (shown.files.size() > 1)
        name += " +" + std::to_string(shown.files.size() - 1);
    return {"Off-target products: " + std::to_string(products), "(" + name + ")"};
}

void PPrimerDesignDocument::CurrentPairChanged()
{
    if (auto* window = dynamic_cast<PPrimerDesignWindow*>(doc.GetWindow(PPrimerDesignDoc::kDesignWindow))) {
        const auto [count, background] = OffTargetTexts();
        window->ShowOffTargets(count, background);
    }
    for (int report = 0; report < kReports; ++report) {
        PDependentWindow* window = GetReportWindow(Report(report));
        if (auto* shown = dynamic_cast<PStructureReportWindow*>(window); shown != nullptr && IsWindowOpen(window))
            shown->Refresh();
    }
}

void PPrimerDesignDocument::ShowSearchResultsWindow(PPrimerDesignDoc&)
{
    PDependentWindow* open = doc.GetWindow(PPrimerDesignDoc::kSearchResultsWindow);
    if (auto* results = dynamic_cast<PSearchResultsWindow*>(open); results != nullptr && IsWindowOpen(open)) {
        results->ResetView();
        BringToFront(results);
        return;
    }
    const auto screenWidth = static_cast<UNITS>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_WIDTH));
    const auto screenHeight = static_cast<UNITS>(xvt_vobj_get_attr(nullptr, ATTR_SCREEN_HEIGHT));
    Record(PPrimerDesignDoc::kSearchResultsWindow,
           new PSearchResultsWindow(this, doc, PSearchResultsWindow::DefaultRect(screenWidth, screenHeight),
                                    preferencesController));
}

std::optional<std::vector<std::string>> PPrimerDesignDocument::ChooseFalsePrimingFiles()
{
    return sequenceStore.GetHost().ChooseFilesForDesign(doc.GetFileList());
}

// The sequence store reads the file and, seeing the design document reading, hands it each text.
bool PPrimerDesignDocument::ImportFalsePrimingFile(const std::string& path)
{
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open())
        return false;
    sequenceStore.ImportForDesign(in, std::filesystem::path(path).filename().string());
    return true;
}

std::optional<std::string> PPrimerDesignDocument::AskFolder(const std::string& prompt)
{
    // Given no folder, the box starts where every save box starts.
    DIRECTORY dir;
    if (xvt_dm_post_dir_sel(&dir, prompt.c_str()) != FL_OK)
        return std::nullopt;
    return dir.path;
}

std::optional<std::string> PPrimerDesignDocument::AskAppendFile(const std::string& prompt)
{
    // Given no folder, the box starts where every save box starts.
    FILE_SPEC spec;
    if (xvt_dm_post_file_append(&spec, prompt.c_str()) != FL_OK)
        return std::nullopt;
    return (std::filesystem::path(spec.dir.path) / spec.name).string();
}

PSequenceFileLetters::Outcome PPrimerDesignDocument::ReadSequenceFile(const std::string& path)
{
    return PSequenceFileLetters::Read(path, sequenceStore.GetProgress());
}

std::string PPrimerDesignDocument::GetCurrentSequenceName() const
{
    return sequenceStore.GetCurrentName();
}

std::unique_ptr<PSearchProgress> PPrimerDesignDocument::OpenSearchProgress(PPrimerDesignDoc& document)
{
    return std::make_unique<PWindowedSearchProgress>(document);
}

PDependentWindow* PPrimerDesignDocument::GetReportWindow(Report report) const
{
    return doc.GetWindow(kReportSlots[report]);
}

void PPrimerDesignDocument::SetReportWindow(Report report, PDependentWindow* window)
{
    Record(kReportSlots[report], window);
}
