#include "shell/PMainApp.h"

#include "shell/PAboutWindow.h"
#include "shell/PDegenerateBasesWindow.h"
#include "shell/PGivenFiles.h"
#include "shell/PInstanceGuard.h"
#include "store/PPreferences.h"
#include "shell/PPasteDialog.h"
#include "store/PPasteTarget.h"
#include "shell/PPreferencesDialog.h"
#include "shell/PRecoveryCopies.h"
#include "shell/PSavePrompts.h"
#include "shell/PSelectFilesDialog.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "shell/PSequenceDocument.h"
#include "store/PSequenceWindow.h"
#include "store/PUnreadableFile.h"
#include "shell/PSplashWindow.h"
#include "align/MSAlignmentSet.h"
#include "common/CommandIds.h"
#include "database_gui/POrderFormDocument.h"
#include "database_gui/POrderFormWindow.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database/PPrimerDatabaseTable.h"
#include "enzyme/FirstBaseNumber.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "print/PWR_CPrintMgr.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CFileDrops.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/collect/SafeFileWriter.h"
#include "platform/os/OsHandOverServer.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"
#include "platform/toolkit/xvt_help.h"
#include "platform/toolkit/xvt_print.h"
#include "primer/PAnalysisSettings.h"
#include "panel_gui/PTileWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "seqedit_gui/PEditCodonTableDialog.h"
#include "seqedit_gui/PSelectCodonTableDialog.h"
#include "widgets/PCGlobalUser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kMissingTables =
    "Some of the required files have been missing or corrupted. Please reinstall the application.";
constexpr const char* kOnlyOneCopy = "Only one copy of the program can run at a time.";

// A save that could not keep a shared file's owner or group tells the user.
void ShowSaveNotice(const std::string& notice)
{
    xvt_dm_post_warning("%s", notice.c_str());
}

constexpr std::size_t kWindowEntries = 20;
constexpr std::size_t kFunctionLetters = 20;

// Commands whose windows do not exist yet; their items stay visibly disabled until those
// windows fill them. None is left.
constexpr std::array<long, 0> kNotYetAvailable{};

// For the time a batch of several files opens, a cancelled import leaves out its one file.
class CancelledImportSkip {
public:
    CancelledImportSkip(PSequenceDoc& doc, bool batch) : doc(doc)
    {
        if (batch)
            doc.BeginBatchOpen();
    }
    CancelledImportSkip(const CancelledImportSkip&) = delete;
    CancelledImportSkip& operator=(const CancelledImportSkip&) = delete;
    ~CancelledImportSkip() { doc.EndBatchOpen(); }

private:
    PSequenceDoc& doc;
};

bool IsEdited(const PSequenceWindow& window)
{
    return window.IsTranslatedView() || window.IsTranslatedFromProtein();
}

bool IsAlignmentUnnamed(const PSequenceDoc& doc)
{
    return doc.GetAlignmentSet() != nullptr && !doc.GetAlignmentSet()->IsNamed();
}

} // namespace

PMainApp::PMainApp() = default;

PMainApp::~PMainApp()
{
    XvtSaveBoxStart::SetSubjectSource(nullptr);
    PWR_CGlobalClassLib::GetDesktop()->SetFrontChangeListener(nullptr);
    SetFirstBaseNumberSource(nullptr);
    recoveryKeeper.reset();
    // The documents' windows still call on the application while they go.
    delete std::exchange(sequenceDocument, nullptr);
}

PMainApp* PMainApp::Get()
{
    return dynamic_cast<PMainApp*>(PWR_CGlobalClassLib::GetApplication());
}

std::string PMainApp::PreferencesPath() const
{
    return PCGlobalUser::Current().GetDataFolder() + "PREF.TBL";
}

void PMainApp::StartUp()
{
    PWR_CApplication::StartUp();
    SafeFileWriter::ReplaceNoticeSink(&ShowSaveNotice);
    IApplication(new PCGlobalUser());
    mayRun = false;
    if (!PassGuard())
        return;
    // Shown only now, so that a refused second copy shows nothing behind its note.
    GetTaskWindow()->ShowFillingScreen();
    PWR_CFileDrops::Accept(*GetTaskWindow(), [this](const std::vector<std::string>& paths) { OpenGivenFiles(paths); });
    SetUpUnits();
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
    PWR_PCWindow::itsOKcmd = CommandIds::kOkCommand;
    PWR_PCWindow::itsCANCELcmd = CommandIds::kCancelCommand;
    auto* splash = new PSplashWindow();
    OpenHelpFile();
    splash->DrawNow();
    // The splash stays two seconds by the clock while events go on.
    xvt_app_wait(splashMilliseconds);
    const bool created = DoNew();
    splash->Close();
    // Ended from outside meanwhile: what the questions would answer now is no answer.
    if (created && !IsTerminating()) {
        OfferRecoveryCopies();
        recoveryKeeper = std::make_unique<PRecoveryKeeper>(sequenceDocument->GetDoc(), [this](bool shownSaved) { KeepRecoveryCopies(shownSaved); });
        RefreshMenus();
        OpenGivenFiles(std::exchange(startFiles, {}));
        ListenForFiles();
    }
    // The Window menu checks the front window, whichever way it came to the front.
    PWR_CGlobalClassLib::GetDesktop()->SetFrontChangeListener([this] { RefreshMenus(); });
    XvtSaveBoxStart::SetSubjectSource([this] { return SaveBoxSubject(); });
}

// Save boxes start in the folder of the file shown and propose its name.
XvtSaveBoxStart::Subject PMainApp::SaveBoxSubject() const
{
    if (sequenceDocument == nullptr)
        return {};
    const PSequenceDoc& doc = sequenceDocument->GetDoc();
    std::string path;
    if (const PSequence* shown = doc.GetShownRecord())
        path = shown->GetFilePath();
    else if (const MSAlignmentSet* set = doc.GetAlignmentSet(); set != nullptr && set->IsNamed())
        path = set->GetPath().str();
    return {path.empty() ? std::string() : PFileLocation::FromPath(path).folder, doc.GetCurrentName()};
}

bool PMainApp::PassGuard()
{
    switch (PInstanceGuard(PreferencesPath()).Claim()) {
    case PInstanceGuard::Result::MayRun:
        mayRun = true;
        return true;
    case PInstanceGuard::Result::Refused:
        // A refused copy ends at once: it builds no document, so it writes no table.
        xvt_dm_post_note("%s", kOnlyOneCopy);
        if (PWR_CApplication::DoClose())
            Terminate();
        return false;
    case PInstanceGuard::Result::WriteFailed:
        xvt_dm_post_error("Unable to save file %s. The file appears to be read only.", PreferencesPath().c_str());
        Terminate();
        return false;
    case PInstanceGuard::Result::TableMissing:
        break;
    }
    xvt_dm_post_fatal_exit("%s", kMissingTables);
    Terminate();
    return false;
}

void PMainApp::OfferRecoveryCopies()
{
    PRecoveryCopies copies(PCGlobalUser::Current().GetDataFolder());
    if (!copies.Exist())
        return;
    const ASK_RESPONSE answer = xvt_dm_post_ask("Recover", "Discard", nullptr, "%s", PRecoveryCopies::kOffer);
    // A box closed by the program's end was answered by nobody: the copies stay for next time.
    if (IsTerminating())
        return;
    if (answer != RESP_DEFAULT) {
        copies.Discard();
        return;
    }
    ReopenRecoveredSequences(copies);
    std::string placed;
    const std::string table = PCGlobalUser::Current().GetDataFolder() + PPrimerDatabaseTable::kFileName;
    if (copies.HasDatabases() &&
        xvt_dm_post_ask("Replace", "Keep Saved", nullptr, "%s", PRecoveryCopies::kReplaceDatabases) == RESP_DEFAULT &&
        !IsTerminating() && copies.RecoverDatabases(table))
        placed += "\n" + table;
    for (const std::string& path : copies.PlaceOrderForms(PCGlobalUser::Current().GetHomeFolder()))
        placed += "\n" + path;
    // What was not put in place stays where it was kept, each file named.
    for (const std::string& path : copies.Paths())
        placed += "\n" + path;
    if (!placed.empty())
        xvt_dm_post_note("The recovered work is in:%s", placed.c_str());
}

// The kept sequences open as the unsaved work they were: under their own names, marked changed,
// and saved only through Save with its questions, into the file each came from (none for one
// never saved).
void PMainApp::ReopenRecoveredSequences(PRecoveryCopies& copies)
{
    const std::vector<PRecoveryCopies::Sequence> sequences = copies.Sequences();
    if (sequences.empty())
        return;
    std::vector<std::string> paths;
    for (const PRecoveryCopies::Sequence& sequence : sequences)
        paths.push_back(sequence.copyPath);
    const int kind = sequences.front().kind == PSequenceDoc::kProtein ? PSequenceDoc::kProtein : PSequenceDoc::kDNA;
    OpenSequences(kind, paths);
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    bool reopened = false;
    for (const auto& record : doc.GetSequenceList()) {
        const auto found = std::find_if(sequences.begin(), sequences.end(), [&record](const auto& sequence) {
            return sequence.copyPath == record->GetFilePath();
        });
        if (found == sequences.end())
            continue;
        record->SetFilePath(found->sourcePath);
        record->SetModified(true);
        reopened = true;
    }
    ForgetRecentCopies(sequences);
    if (!reopened)
        return;
    // The copy's file is no file of the user's: nothing is written there.
    doc.ForgetDocumentFile();
    if (PSequenceWindow* window = doc.GetWindow()) {
        window->SetTranslatedView(true);
        window->FillSequenceList();
    }
    copies.ForgetSequences();
    RefreshMenus();
}

// The copies are gone once open again: they leave the Recent Files.
void PMainApp::ForgetRecentCopies(const std::vector<PRecoveryCopies::Sequence>& sequences)
{
    PPreferences* preferences = PPreferences::GetCurrent();
    if (preferences == nullptr || !preferences->recentFilePaths || !preferences->recentFileKinds)
        return;
    auto& recent = *preferences->recentFilePaths;
    auto& kinds = *preferences->recentFileKinds;
    for (const PRecoveryCopies::Sequence& sequence : sequences) {
        const auto found = std::find(recent.begin(), recent.end(), sequence.copyPath);
        if (found == recent.end())
            continue;
        if (static_cast<std::size_t>(found - recent.begin()) < kinds.size())
            kinds.erase(kinds.begin() + (found - recent.begin()));
        recent.erase(found);
    }
}

// The program ends without asking, perhaps with the display gone: no window may be used here.
void PMainApp::WriteRecoveryCopies()
{
    endedFromOutside = true;
    KeepRecoveryCopies(false);
}

// The copies this run kept go; those of the last run, until their offer is answered, are not
// this run's to drop.
void PMainApp::DropRecoveryCopies()
{
    if (recoveryKeeper != nullptr)
        PRecoveryCopies(PCGlobalUser::Current().GetDataFolder()).ForgetSequences();
    std::error_code ignored;
    for (const std::string& path : std::exchange(keptCopies, {}))
        std::filesystem::remove(path, ignored);
}

// Made anew in place of the last round's, so that with nothing unsaved none stay; the last
// round's go only once this round's are kept, so that an end at any moment leaves one or the other.
void PMainApp::KeepRecoveryCopies(bool shownSaved)
{
    if (!mayRun || sequenceDocument == nullptr)
        return;
    PRecoveryCopies copies(PCGlobalUser::Current().GetDataFolder());
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    const bool shownEdited = !shownSaved && doc.GetWindow() != nullptr && IsEdited(*doc.GetWindow());
    bool allKept = copies.KeepSequences(doc, shownEdited, recoveryKeeper != nullptr);
    const PPrimerDesignDocument* design = PrimerDesign();
    POrderFormDocument* form = design != nullptr ? design->GetOrderForm() : keptDocuments.orderForm.get();
    PPrimerDatabaseDocument* database = design != nullptr ? design->GetPrimerDatabase() : keptDocuments.database.get();
    const std::vector<std::string> earlier = std::exchange(keptCopies, {});
    const auto kept = [this, &allKept](std::string path) {
        allKept = !path.empty() && allKept;
        if (!path.empty())
            keptCopies.push_back(std::move(path));
    };
    if (form != nullptr && form->NeedsSaving() && form->GetWindow() != nullptr)
        kept(copies.KeepOrderForm(form->GetWindow()->GetTexts()));
    if (database != nullptr && (database->GetDoc().NeedsSaving() || !database->GetDoc().IsSaved()))
        kept(copies.KeepDatabases(database->GetDoc()));
    std::error_code ignored;
    for (const std::string& path : earlier)
        if (std::find(keptCopies.begin(), keptCopies.end(), path) == keptCopies.end())
            std::filesystem::remove(path, ignored);
    if (!allKept)
        std::fprintf(stderr, "Vantiro: not every copy of the unsaved work could be kept in %s\n",
                     copies.GetFolder().c_str());
}

void PMainApp::ReleaseGuard()
{
    const PInstanceGuard::Result result = PInstanceGuard(PreferencesPath()).Release();
    // A table lost while the program ran is reported, but the program ends as the user asked:
    // the sequence document writes the table anew on its way out.
    if (result == PInstanceGuard::Result::TableMissing)
        xvt_dm_post_error("%s", kMissingTables);
    else if (result == PInstanceGuard::Result::WriteFailed)
        xvt_dm_post_error("Unable to save file %s. The file appears to be read only.", PreferencesPath().c_str());
}

void PMainApp::SetUpUnits()
{
    auto units = std::make_unique<PWR_CUnits>(1.0f, 1.0f, 3.0f, 3.0f, PWR_CUnits::SCREEN);
    long height = 0, width = 0, vertical = 0, horizontal = 0;
    if (xvt_print_is_valid(GetPrintRecord()) &&
        xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, GetPrintRecord(), &height, &width, &vertical, &horizontal) &&
        vertical != 0 && horizontal != 0)
        units->SetPrinterMapping(3.0f, 3.0f);
    PCGlobalUser::Current().SetUnits(units.get());
    SetUnits(std::move(units));
}

void PMainApp::OpenHelpFile()
{
    FILE_SPEC spec;
    xvt_fsys_get_dir(&spec.dir);
    spec.name = "VANTIRO5.HLP";
    PCGlobalUser::Current().SetHelpFile(xvt_help_open_helpfile(&spec));
}

void PMainApp::ShutDown()
{
    // Later starts find nobody listening and start on their own.
    handOver.reset();
    // An orderly end leaves no copies: what was not saved, the user chose not to save.
    if (!endedFromOutside)
        DropRecoveryCopies();
    recoveryKeeper.reset();
    PWR_CGlobalClassLib::GetDesktop()->SetFrontChangeListener(nullptr);
    // The windows that the close closed go now, while their documents still exist.
    xvt_app_process_pending_events();
    // Open once start-up passed the guard, also when the tables then turned out missing.
    xvt_help_close_helpfile(PCGlobalUser::Current().GetHelpFile());
    PCGlobalUser::Current().SetHelpFile(nullptr);
    if (!mayRun) {
        PWR_CApplication::ShutDown();
        return;
    }
    // The sequence document writes the preferences again when it goes; it must write 0 too.
    if (PPreferences* preferences = PPreferences::GetCurrent())
        preferences->runningProcessId = 0;
    ReleaseGuard();
    PWR_CApplication::ShutDown();
}

bool PMainApp::DoNew()
{
    sequenceDocument = new PSequenceDocument(*this, PWR_CGlobalClassLib::GetId());
    AddDocument(sequenceDocument);
    if (sequenceDocument->GetDoc().RestoreTables(PCGlobalUser::Current().GetHomeFolder()) &&
        OpenSiteAnalysisDocument())
        return true;
    EndForMissingTables();
    return false;
}

bool PMainApp::OpenSiteAnalysisDocument()
{
    RWCString error;
    auto model = PSiteAnalysisModel::Open(RWCString(PCGlobalUser::Current().GetDataFolder().c_str()), error);
    if (!model)
        return false;
    siteAnalysisDocument = new PSiteAnalysisDoc(this, PWR_CGlobalClassLib::GetId(), sequenceDocument->GetDoc(),
                                                std::move(model));
    // The printed analysis numbers the bases as the windows do.
    SetFirstBaseNumberSource([] {
        const PMainApp* app = Get();
        const bool known = app != nullptr && app->sequenceDocument != nullptr;
        return static_cast<std::int32_t>(known ? app->sequenceDocument->GetDoc().GetFirstBaseNumber() : 1);
    });
    AddDocument(siteAnalysisDocument);
    HandShownTextToSiteAnalysis();
    return true;
}

void PMainApp::EndForMissingTables()
{
    // Without their tables the documents must not write them back on the way out.
    delete std::exchange(siteAnalysisDocument, nullptr);
    delete std::exchange(sequenceDocument, nullptr);
    mayRun = false;
    PInstanceGuard(PreferencesPath()).Release();
    xvt_dm_post_fatal_exit("%s", kMissingTables);
    Terminate();
}

PSiteAnalysisDoc* PMainApp::SiteAnalysis() const
{
    // The class library deletes the documents at shut-down; one that is gone has no windows.
    const auto& documents = GetDocuments();
    if (std::find(documents.begin(), documents.end(), siteAnalysisDocument) == documents.end())
        return nullptr;
    return siteAnalysisDocument;
}

void PMainApp::HandShownTextToSiteAnalysis()
{
    if (SiteAnalysis() != nullptr && sequenceDocument != nullptr)
        SiteAnalysis()->SetSequence(sequenceDocument->GetDoc().GetShownText());
}

void PMainApp::DoCommand(long command, void* data)
{
    if (command != NULLcmd)
        PWR_CApplication::DoCommand(command, data);
}

bool PMainApp::IsModalInFront() const
{
    const PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow();
    return front != nullptr && front->IsModal() && !front->IsClosed();
}

bool PMainApp::IsCommandAvailable(long command) const
{
    return std::find(std::begin(kNotYetAvailable), std::end(kNotYetAvailable), command) == std::end(kNotYetAvailable);
}

void PMainApp::DoMenuCommand(long item, bool shift, bool control)
{
    if (!IsCommandAvailable(item))
        return;
    if (sequenceDocument == nullptr) {
        PWR_CApplication::DoMenuCommand(item, shift, control);
        return;
    }
    const bool windowCommand = item == CommandIds::kPreferencesItem || item == CommandIds::kDegenerateBasesItem ||
                               item == CommandIds::kTarvelynItem || item == CommandIds::kRestrictionEnzymesItem ||
                               item == CommandIds::kMotifsItem || item == CommandIds::kPrimerDesignItem ||
                               item == CommandIds::kAlignCrossSpeciesItem;
    if (windowCommand && IsModalInFront())
        return;
    switch (item) {
    case CommandIds::kNewDnaItem:
    case CommandIds::kNewRnaItem:
    case CommandIds::kNewProteinItem:
        NewSequence(item == CommandIds::kNewDnaItem   ? PSequenceDoc::kDNA
                    : item == CommandIds::kNewRnaItem ? PSequenceDoc::kRNA
                                                      : PSequenceDoc::kProtein);
        return;
    case CommandIds::kOpenDnaItem:
    case CommandIds::kOpenProteinItem:
        OpenSequences(item == CommandIds::kOpenDnaItem ? PSequenceDoc::kDNA : PSequenceDoc::kProtein);
        return;
    case CommandIds::kOpenAlignmentItem:
        OpenAlignment();
        return;
    case CommandIds::kOpenRnaItem:
        if (CloseAllWindows() == 0)
            sequenceDocument->OpenSequenceCommand(PSequenceDoc::kRNA);
        return;
    case CommandIds::kPreferencesItem:
        new PPreferencesDialog(*sequenceDocument);
        return;
    case CommandIds::kDegenerateBasesItem:
        OpenDegenerateBases();
        return;
    case CommandIds::kAboutItem:
        DoAboutBox();
        return;
    case CommandIds::kPrimerDesignItem:
        OpenPrimerDesign();
        return;
    case CommandIds::kTilingPanelItem:
        OpenTilingPanel();
        return;
    case CommandIds::kTarvelynItem:
        ShowTarvelyn();
        return;
    case CommandIds::kAlignCrossSpeciesItem:
        AlignOpenSequences();
        return;
    case CommandIds::kRestrictionEnzymesItem:
    case CommandIds::kMotifsItem:
        OpenSiteAnalysis(item == CommandIds::kMotifsItem ? PEnzymeList::motifs : PEnzymeList::enzymes);
        return;
    case CommandIds::kSelectCodonTableItem:
        new PSelectCodonTableDialog(sequenceDocument->GetDoc(), PSelectCodonTableDialog::kSettingsOnly);
        return;
    case CommandIds::kEditCodonTableItem:
        new PEditCodonTableDialog(sequenceDocument->GetDoc());
        return;
    case CommandIds::kHelpContentsItem:
        xvt_help_display_contents(PCGlobalUser::Current().GetHelpFile());
        return;
    case CommandIds::kHelpSearchItem:
        xvt_help_display_index(PCGlobalUser::Current().GetHelpFile());
        return;
    case CommandIds::kHelpUsingItem:
        xvt_help_display_using(PCGlobalUser::Current().GetHelpFile());
        return;
    case NULLcmd:
    case CommandIds::kPrintItem:
        return;
    default:
        break;
    }
    if (item >= CommandIds::kRecentFirstItem && item <= CommandIds::kRecentLastItem)
        OpenRecentFile(static_cast<std::size_t>(item - CommandIds::kRecentFirstItem));
    else if (item >= CommandIds::kWindowFirstItem && item <= CommandIds::kWindowLastItem)
        BringWindowToFront(item);
    else
        PWR_CApplication::DoMenuCommand(item, shift, control);
}

void PMainApp::NewSequence(int kind)
{
    seqFileFlag = true;
    if (CloseAllWindows() == 0)
        sequenceDocument->NewSequence(kind);
}

void PMainApp::OpenSequences(int kind, const std::vector<std::string>& givenPaths)
{
    if (CloseAllWindows() != 0)
        return;
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    auto& list = doc.GetSequenceList();
    if (!list.empty())
        doc.BackUpSequenceList();
    if (givenPaths.empty())
        new PSelectFilesDialog(*sequenceDocument, kind == PSequenceDoc::kDNA);
    for (const std::string& path : givenPaths) {
        list.push_back(std::make_unique<PSequence>());
        list.back()->SetFilePath(path);
    }
    // The batch commits when its last record loads, so that record must be one that can be read.
    DropUnreadableRecords();
    const CancelledImportSkip skip(doc, list.size() > 1);
    if (list.empty()) {
        doc.RestoreSequenceList();
        doc.ForgetSaveTarget();
        return;
    }
    const PShownForms::Choice kept = doc.GetForms().GetChoice();
    list.front()->SetDNA(kind == PSequenceDoc::kDNA);
    bool failed = sequenceDocument->OpenSequenceCommand(kind) || doc.WasBatchUndone();
    std::size_t next = 1;
    if (!failed && !list.empty() && list.front()->GetText().empty()) {
        if (!list.front()->GetName().empty()) {
            failed = true;
        } else {
            // A first record that gave nothing must not become the sequence the batch shows.
            list.erase(list.begin());
            next = 0;
            doc.GetForms().ReadAs(kind);
            failed = list.empty() || (doc.GetWindow() != nullptr && doc.GetBackupSequenceList() == nullptr);
        }
    }
    if (!failed)
        LoadFurtherRecords(next, kind == PSequenceDoc::kDNA, failed);
    if (failed)
        doc.GetForms().PutBack(kept);
    std::erase_if(list, [](const std::unique_ptr<PSequence>& record) { return record->GetName().empty(); });
    if (!failed && !list.empty())
        doc.CloseAlignment();
    if (PSequenceWindow* window = doc.GetWindow())
        window->FillSequenceList();
    RefreshMenus();
}

void PMainApp::TakeStartFiles(std::vector<std::string> files, std::string address)
{
    startFiles = std::move(files);
    handOverAddress = std::move(address);
}

void PMainApp::OpenGivenFiles(const std::vector<std::string>& paths)
{
    if (GetTaskWindow() != nullptr)
        GetTaskWindow()->BringToFront();
    if (paths.empty())
        return;
    const PGivenFiles::Plan plan = PGivenFiles::PlanFor(paths, PSelectFilesDialog::kMaxSequences);
    if (plan.kind == PGivenFiles::Kind::Alignment)
        OpenAlignmentFile(plan.paths.front(), PGivenFiles::AlignmentName(plan.paths.front()));
    else
        OpenSequences(plan.kind == PGivenFiles::Kind::Dna ? PSequenceDoc::kDNA : PSequenceDoc::kProtein, plan.paths);
    // The task window came forward to take the files; the editor made for them goes in front of
    // it, since without a window manager nothing else activates it.
    if (auto* editor = dynamic_cast<PWR_CWindow*>(sequenceDocument->GetDoc().GetWindow()))
        editor->BringToFront();
    if (!plan.leftOut.empty())
        xvt_dm_post_note("%s", PGivenFiles::LeftOutNote(plan).c_str());
}

void PMainApp::ListenForFiles()
{
    if (handOverAddress.empty())
        return;
    handOver = std::make_unique<OsHandOverServer>([this](const std::vector<std::string>& paths) {
        if (xvt_app_is_modal_open() || IsModalInFront() || shuttingDown)
            return false;
        OpenGivenFiles(paths);
        return true;
    });
    if (std::string error; !handOver->Listen(handOverAddress, error)) {
        std::fprintf(stderr, "vantiro: a second start cannot hand its files to this one: %s\n", error.c_str());
        handOver.reset();
    }
}

void PMainApp::DropUnreadableRecords()
{
    auto& list = sequenceDocument->GetDoc().GetSequenceList();
    std::vector<std::string> notes;
    std::erase_if(list, [&notes](const std::unique_ptr<PSequence>& record) {
        const std::string why = PUnreadableFile::WhyNotOpened(record->GetFilePath());
        if (why.empty())
            return false;
        notes.push_back(PUnreadableFile::Note(record->GetFilePath(), why));
        return true;
    });
    // Told once the list stands: a note runs events.
    for (const std::string& note : notes)
        xvt_dm_post_note("%s", note.c_str());
}

void PMainApp::LoadFurtherRecords(std::size_t first, bool dna, bool& failed)
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    auto& list = doc.GetSequenceList();
    std::vector<PSequence*> unreadable;
    for (std::size_t i = first; i < list.size(); ++i) {
        PSequence* record = list[i].get();
        record->SetDNA(dna);
        std::ifstream in(record->GetFilePath(), std::ios::binary);
        if (!in.is_open()) {
            unreadable.push_back(record);
            continue;
        }
        doc.ImportFile(in, record);
        // The record went with its batch.
        if (doc.WasBatchUndone()) {
            failed = true;
            return;
        }
        if (!record->GetName().empty() && record->GetText().empty()) {
            failed = true;
            doc.TakeBackCancelledImport();
            return;
        }
    }
    std::erase_if(list, [&unreadable](const std::unique_ptr<PSequence>& record) {
        return std::find(unreadable.begin(), unreadable.end(), record.get()) != unreadable.end();
    });
}

void PMainApp::OpenRecentFile(std::size_t newestIndex)
{
    const PPreferences* preferences = PPreferences::GetCurrent();
    if (preferences == nullptr || !preferences->recentFilePaths || newestIndex >= preferences->recentFilePaths->size())
        return;
    const std::size_t at = preferences->recentFilePaths->size() - 1 - newestIndex;
    const std::string path = (*preferences->recentFilePaths)[at];
    const int kind = (*preferences->recentFileKinds)[at];
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    // The editor shows a file it holds already rather than reading it again.
    if (PSequenceWindow* window = doc.GetWindow(); window != nullptr && window->ShowOpenFile(path)) {
        RefreshMenus();
        return;
    }
    // An alignment file is read and checked before anything open is given up for it.
    if (kind == PPreferences::kAlignmentFileKind) {
        // The reader refuses what is not a regular file without opening it: a pipe would wait.
        if (std::error_code error; std::filesystem::exists(path, error))
            OpenAlignmentFile(path, PFileLocation::FromPath(path).name);
        else
            xvt_dm_post_error("File not found.");
        return;
    }
    // Checked before anything closes for it; a pipe would hold the program in its open.
    if (const std::string why = PUnreadableFile::WhyNotOpened(path); !why.empty()) {
        if (why == PUnreadableFile::kMissing)
            xvt_dm_post_error("File not found.");
        else
            xvt_dm_post_note("%s", PUnreadableFile::Note(path, why).c_str());
        return;
    }
    if (CloseAllWindows() != 0)
        return;
    if (!doc.GetSequenceList().empty())
        doc.BackUpSequenceList();
    auto record = std::make_unique<PSequence>();
    record->SetFilePath(path);
    record->SetDNA(kind == PSequenceDoc::kDNA);
    PSequence* loading = record.get();
    doc.GetSequenceList().push_back(std::move(record));
    const PShownForms::Choice kept = doc.GetForms().GetChoice();
    const bool cancelled = sequenceDocument->OpenSequenceCommand(kind == PSequenceDoc::kDNA ? PSequenceDoc::kDNA
                                                                                           : PSequenceDoc::kProtein);
    const auto& list = doc.GetSequenceList();
    const bool loaded = !cancelled && !list.empty() && list.front().get() == loading && !loading->GetText().empty();
    if (loaded)
        doc.CloseAlignment();
    else
        doc.GetForms().PutBack(kept);
    RefreshMenus();
}

void PMainApp::OpenAlignment()
{
    std::string path;
    if (!sequenceDocument->AskAlignmentFile(path))
        return;
    std::string name = PFileLocation::FromPath(path).name;
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    OpenAlignmentFile(path, name);
}

// The file is read and checked before anything open is given up for it.
void PMainApp::OpenAlignmentFile(const std::string& path, const std::string& name)
{
    std::unique_ptr<MSAlignmentSet> set = sequenceDocument->GetDoc().ReadAlignmentFile(path);
    if (!set || CloseAllWindows() != 0)
        return;
    sequenceDocument->ShowAlignment(std::move(set), name);
}

void PMainApp::OpenDegenerateBases()
{
    if (degenerateBases != nullptr && degenerateBases->IsClosed())
        degenerateBases = nullptr;
    if (degenerateBases == nullptr)
        degenerateBases = new PDegenerateBasesWindow(*sequenceDocument);
    else
        degenerateBases->BringToFront();
    RefreshMenus();
}

void PMainApp::OpenSiteAnalysis(PEnzymeList::Kind kind)
{
    siteAnalysisKind = kind;
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    if (doc.GetShownKind() != PSequenceDoc::kDNA) {
        xvt_dm_post_note("Selected sequence must be DNA for %s analysis.",
                         kind == PEnzymeList::motifs ? "motif" : "enzyme");
        return;
    }
    if (SiteAnalysis() == nullptr)
        return;
    analysisSeqSource = doc.GetViewIndex() == 0 ? 'O' : 'T';
    HandShownTextToSiteAnalysis();
    SiteAnalysis()->OpenAnalysisWindow(kind);
}

void PMainApp::ShowTarvelyn()
{
    if (auto* window = dynamic_cast<PWR_CWindow*>(sequenceDocument->GetDoc().GetWindow()))
        window->BringToFront();
    else
        sequenceDocument->BuildWindow();
}

void PMainApp::DoAboutBox()
{
    new PAboutWindow(sequenceDocument);
}

void PMainApp::BringWindowToFront(long item)
{
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    const auto position = static_cast<std::size_t>(item - CommandIds::kWindowMenu);
    if (position < desktop->GetWindows().size())
        desktop->SetFrontWindow(desktop->GetWindows()[position]);
}

bool PMainApp::HasUnsavedSequenceWork() const
{
    const PSequenceDoc& doc = sequenceDocument->GetDoc();
    const PSequenceWindow* window = doc.GetWindow();
    return window != nullptr && (IsEdited(*window) || window->IsAlignmentModified() || IsAlignmentUnnamed(doc));
}

int PMainApp::CloseAllWindows(bool opening)
{
    if (sequenceDocument == nullptr)
        return 0;
    constexpr unsigned windows = PSequenceDependents::kWindows;
    // Windows left about a sequence whose editor is gone would show the next one wrongly.
    if (sequenceDocument->GetDoc().GetWindow() == nullptr)
        return dependents.Close(windows) ? 0 : 1;
    const bool windowsOpen = dependents.HasWindows(windows);
    // The question names the windows that close, whether the sequence has unsaved work or not.
    if (windowsOpen &&
        !(opening ? dependents.ConfirmCloseToOpen(windows) : dependents.ConfirmCloseWithSequenceWindow(windows)))
        return 1;
    if (HasUnsavedSequenceWork()) {
        if (!PSavePrompts(sequenceDocument->GetDoc()).Run())
            return 1;
    } else if (!windowsOpen) {
        return 0;
    }
    return dependents.Close(windows) ? 0 : 1;
}

std::string PMainApp::RunPasteDialog(PSequenceDoc&, const std::string& text, std::size_t headerLeftOut)
{
    // The pasted text as the user turned it; empty when the dialog was cancelled.
    class Receiver : public PPasteTarget {
    public:
        void SetPasteText(const std::string& turned) override { received = turned; }
        std::string received;
    } receiver;
    new PPasteDialog(sequenceDocument, &receiver, text, headerLeftOut);
    return receiver.received;
}

void PMainApp::ChooseSequenceFiles(bool dna)
{
    new PSelectFilesDialog(*sequenceDocument, dna);
}

std::string PMainApp::GetHomeFolder() const
{
    return PCGlobalUser::Current().GetHomeFolder();
}

bool PMainApp::DoClose()
{
    if (!mayRun || sequenceDocument == nullptr)
        return PWR_CApplication::DoClose();
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    if (HasUnsavedSequenceWork() && !PSavePrompts(doc).Run())
        return false;
    shuttingDown = true;
    if (!dependents.Ask(PSequenceDependents::kWindows) || !WriteChosenWork() ||
        !dependents.Release(PSequenceDependents::kWindows)) {
        shuttingDown = false;
        return false;
    }
    doc.ForgetSaveTarget();
    if (PSequenceWindow* window = doc.GetWindow())
        window->SetTranslatedView(false);
    // A list that cannot be written keeps the program running with the lists held.
    if (SiteAnalysis() != nullptr && !SiteAnalysis()->WriteTables()) {
        shuttingDown = false;
        return false;
    }
    return PWR_CApplication::DoClose();
}

bool PMainApp::SaveEditedWork()
{
    return CloseAllWindows(false) == 0 && WriteChosenWork();
}

bool PMainApp::WriteChosenWork()
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    const PSequenceWindow* window = doc.GetWindow();
    if (window == nullptr || !(HasUnsavedSequenceWork() || doc.IsAlignmentModified()) || !doc.NeedsSave())
        return true;
    // A write that fails keeps the program open with the work unsaved.
    if (!doc.SaveRequestedSequences())
        return false;
    if (doc.IsAlignmentModified())
        return sequenceDocument->SaveAlignment();
    doc.MarkSaved();
    return true;
}

void PMainApp::RefreshMenus()
{
    if (GetTaskWindow() != nullptr)
        UpdateMenus(GetTaskWindow()->GetMenuBar());
    // Every window's menu bar repeats the Window menu, the recent files and the functions.
    for (PWR_CWindow* window : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
        if (window != GetTaskWindow() && window->GetMenuBar() != nullptr && !window->IsClosed()) {
            UpdateMenus(window->GetMenuBar());
            // The window's tool buttons follow their items.
            window->UpdateMenus();
        }
    }
    if (GetTaskWindow() != nullptr)
        GetTaskWindow()->RefreshMenus();
}

void PMainApp::UpdateMenus(PWR_CMenuBar* menuBar)
{
    if (menuBar == nullptr)
        return;
    UpdateWindowMenu(*menuBar);
    UpdateFunctionItems(*menuBar);
    UpdateRecentFiles(*menuBar);
    for (long item : kNotYetAvailable)
        menuBar->SetEnabled(item, false);
    menuBar->DoUpdate();
}

void PMainApp::UpdateWindowMenu(PWR_CMenuBar& menuBar) const
{
    PWR_CDesktop* desktop = PWR_CGlobalClassLib::GetDesktop();
    const PWR_CWindow* front = desktop->GetFrontWindow();
    std::vector<PWR_CMenuItem> entries;
    const auto& windows = desktop->GetWindows();
    for (std::size_t position = 0; position < windows.size() && position < kWindowEntries; ++position) {
        const PWR_CWindow* window = windows[position];
        if (window->GetTitle().empty() || window == GetTaskWindow() || window->IsClosed())
            continue;
        const std::string text = std::to_string(entries.size() + 1) + " " + window->GetTitle();
        entries.push_back(
            PWR_CMenuItem::Command(CommandIds::kWindowMenu + static_cast<long>(position), "&" + text, true));
        // The active window is listed too, checked.
        entries.back().SetChecked(window == front);
    }
    menuBar.ReplaceSubmenu(PWR_CMenuItem::Submenu(CommandIds::kWindowMenu, "&Window", entries));
    // An empty menu would open on nothing.
    menuBar.SetEnabled(CommandIds::kWindowMenu, !entries.empty());
}

void PMainApp::UpdateFunctionItems(PWR_CMenuBar& menuBar) const
{
    bool enough = false;
    bool alignment = false;
    if (sequenceDocument != nullptr) {
        PSequenceDoc& doc = sequenceDocument->GetDoc();
        alignment = doc.GetShownKind() == PSequenceDoc::kNothing;
        enough = doc.GetShownText().size() >= kFunctionLetters || (alignment && !doc.GetSequenceList().empty());
    }
    menuBar.SetEnabled(CommandIds::kTarvelynItem, enough);
    const bool sequenceShown = enough && !alignment;
    menuBar.SetEnabled(CommandIds::kRestrictionEnzymesItem, sequenceShown);
    menuBar.SetEnabled(CommandIds::kMotifsItem, sequenceShown);
    menuBar.SetEnabled(CommandIds::kPrimerDesignItem, enough);
    menuBar.SetEnabled(CommandIds::kAlignCrossSpeciesItem, enough && CanAlignOpenSequences());
}

// The open DNA sequences, two or more, while the sequence as entered or an alignment is shown.
bool PMainApp::CanAlignOpenSequences() const
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    if (doc.GetSequenceList().size() < 2)
        return false;
    return doc.GetShownKind() == PSequenceDoc::kNothing ||
           (doc.GetViewIndex() == 0 && doc.GetOriginalKind() == PSequenceDoc::kDNA);
}

// The sequence being edited goes to the alignment as the editor holds it.
void PMainApp::AlignOpenSequences()
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    if (doc.GetWindow() == nullptr || !CanAlignOpenSequences())
        return;
    if (doc.GetOriginalKind() != PSequenceDoc::kNothing)
        doc.StoreShownRecord();
    sequenceDocument->OpenAlignDialog();
    RefreshMenus();
}

void PMainApp::UpdateRecentFiles(PWR_CMenuBar& menuBar) const
{
    const PPreferences* preferences = PPreferences::GetCurrent();
    if (sequenceDocument == nullptr || preferences == nullptr)
        return;
    // The sequence editor keeps its recent files in a submenu of their own.
    const bool ownSubmenu = menuBar.HasItem(CommandIds::kRecentFilesMenu);
    const long submenu = ownSubmenu ? CommandIds::kRecentFilesMenu : M_FILE;
    for (long item = CommandIds::kRecentFirstItem; item <= CommandIds::kRecentLastItem; ++item)
        menuBar.RemoveItem(item);
    const bool none = !preferences->recentFilePaths || preferences->recentFilePaths->empty();
    // An empty submenu would open on nothing.
    if (ownSubmenu)
        menuBar.SetEnabled(CommandIds::kRecentFilesMenu, !none);
    if (none)
        return;
    const auto& paths = *preferences->recentFilePaths;
    for (std::size_t i = 0; i < paths.size() && i < PPreferences::kRecentFileCount; ++i) {
        const std::string& path = paths[paths.size() - 1 - i];
        const std::string digit = std::to_string(i + 1);
        const long item = CommandIds::kRecentFirstItem + static_cast<long>(i);
        menuBar.AppendItem(submenu, PWR_CMenuItem::Command(item, "&" + digit + " " + path));
    }
}

PPrimerDesignDocument* PMainApp::PrimerDesign() const
{
    // The class library deletes the documents at shut-down; one that is gone has no windows.
    const auto& documents = GetDocuments();
    if (std::find(documents.begin(), documents.end(), designDocument) == documents.end())
        return nullptr;
    return designDocument;
}

bool PMainApp::ClosePrimerDesign()
{
    PPrimerDesignDocument* design = PrimerDesign();
    if (design == nullptr)
        return true;
    if (!design->CloseDocuments(false))
        return false;
    keptDocuments = design->HandOverDocuments();
    // Its windows closed with it; none of them reads its records once it is gone.
    delete std::exchange(designDocument, nullptr);
    RefreshMenus();
    return true;
}

void PMainApp::OpenPrimerDesign()
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    const bool alignment = doc.GetOriginalKind() == PSequenceDoc::kNothing;
    if (alignment && doc.GetAlignmentSet() == nullptr)
        return;
    if (!alignment && doc.GetShownKind() != PSequenceDoc::kDNA) {
        xvt_dm_post_error("Selected sequence must be DNA for %s analysis.", "primer");
        return;
    }
    if (!ReplacePrimerDesign())
        return;
    if (alignment)
        StartConsensusDesign();
    else
        StartPrimerDesign();
    RefreshMenus();
}

bool PMainApp::ReplacePrimerDesign()
{
    PPrimerDesignDocument* design = PrimerDesign();
    if (design == nullptr)
        return true;
    const std::size_t viewIndex = sequenceDocument->GetDoc().GetViewIndex();
    const bool sameView = (primerSeqSource == 'O') == (viewIndex == 0);
    auto* window = dynamic_cast<PWR_CWindow*>(design->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    if (window != nullptr && sameView) {
        window->BringToFront();
        return false;
    }
    if (window != nullptr && !dependents.ConfirmClose(PSequenceDependents::kWindows))
        return false;
    return dependents.Close(PSequenceDependents::kWindows);
}

void PMainApp::StartPrimerDesign()
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    UseDnaConditions();
    primerSeqSource = doc.GetViewIndex() == 0 ? 'O' : 'T';
    PDesignSource source;
    source.sequence = doc.GetShownText();
    if (primerSeqSource == 'T')
        source.antisense = doc.GetCurrentText();
    else
        doc.LoadAntisense(source.sequence, source.antisense, false);
    source.firstBaseNumber = static_cast<int32_t>(doc.GetFirstBaseNumber());
    source.name = doc.GetCurrentName();
    MakeDesignDocument(std::move(source)).GetDoc().MakeCurrentPair(0, 0);
    HandShownTextToSiteAnalysis();
    ShowDesignWindow();
}

// The design works on the minority consensus (the IUPAC letter of all bases present) over the
// columns that every row reaches; the alignment's own consensus strings stay as they are.
void PMainApp::StartConsensusDesign()
{
    PSequenceDoc& doc = sequenceDocument->GetDoc();
    const MSAlignmentSet& set = *doc.GetAlignmentSet();
    primerSeqSource = 'O';
    UseDnaConditions();
    const MSAlignmentSet::Consensus consensus = set.ConsensusOver(1, set.GetShortestLength());
    PDesignSource source;
    source.sequence = consensus.minority.str();
    doc.LoadAntisense(source.sequence, source.antisense, false);
    source.singleSequence = false;
    source.majorityConsensus = consensus.majority.str();
    source.firstBaseNumber = 1;
    source.name = doc.GetCurrentName();
    for (std::size_t row = 1; row <= set.GetRowCount(); ++row)
        source.alignedRows.push_back({set.GetRowName(row).str(), set.GetRowSequence(row).str()});
    if (!MakeDesignDocument(std::move(source)).GetDoc().MakeCurrentPair(0, 0)) {
        // What the last design kept waits for the next one.
        keptDocuments = designDocument->HandOverDocuments();
        delete std::exchange(designDocument, nullptr);
        return;
    }
    ShowDesignWindow();
}

void PMainApp::UseDnaConditions()
{
    AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    conditions.dna = true;
    PAnalysisSettings::Current().SetConditions(conditions);
}

// A design on a sequence or on an alignment takes over what the last one kept: its primer
// database, order form, batch folder and report file and in-silico PCR background.
PPrimerDesignDocument& PMainApp::MakeDesignDocument(PDesignSource source)
{
    designDocument = new PPrimerDesignDocument(this, PWR_CGlobalClassLib::GetId(), std::move(source),
                                               *PPreferences::GetCurrent(), sequenceDocument->GetDoc());
    AddDocument(designDocument);
    designDocument->SetCommandHost(this);
    designDocument->TakeOverDocuments(std::move(keptDocuments));
    designDocument->SetEditPrimerServices(SiteAnalysis(), [](PWR_CDocument& owner, PPasteTarget& target,
                                                             const std::string& text) {
        new PPasteDialog(&owner, &target, text);
    });
    designDocument->SetPreferencesController(&sequenceDocument->GetPreferencesController());
    return *designDocument;
}

void PMainApp::OpenTilingPanel()
{
    if (designDocument == nullptr)
        return;
    PPrimerDesignDoc& design = designDocument->GetDoc();
    PDependentWindow* open = design.GetWindow(PPrimerDesignDoc::kTileWindow);
    if (open != nullptr && design.IsWindowOpen(open)) {
        design.BringToFront(open);
        return;
    }
    PSequenceDoc& sequences = sequenceDocument->GetDoc();
    const PSequence* shown = sequences.GetShownRecord();
    designDocument->Record(PPrimerDesignDoc::kTileWindow,
                           new PTileWindow(*designDocument, sequences.GetProgress(),
                                           shown != nullptr ? shown->GetFilePath() : std::string()));
}

void PMainApp::ShowDesignWindow()
{
    designDocument->BuildWindow();
    if (auto* window = dynamic_cast<PPrimerDesignWindow*>(
            designDocument->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow)))
        window->ListenToPreferences(sequenceDocument->GetPreferencesController());
}
