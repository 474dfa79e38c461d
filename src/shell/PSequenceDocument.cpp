#include "shell/PSequenceDocument.h"

#include "search/PPrimerDesignDoc.h"

#include "align_gui/PAlignDialog.h"
#include "align_gui/PAlignProgressWindow.h"
#include "align/PAlignRowNames.h"
#include "align/PAlignRunFolder.h"
#include "align/PClustalReader.h"
#include "shell/PImportSequenceWindow.h"
#include "shell/PMainApp.h"
#include "shell/PSelectFilesDialog.h"
#include "store/PSequence.h"
#include "align/MSAlignmentSet.h"
#include "common/CommandIds.h"
#include "align/PNativeAlignmentFile.h"
#include "store/PPreferences.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"
#include "search/PPrimerDesignDoc.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <filesystem>
#include <fstream>

namespace {

void ShowCursor(XvtCursor cursor)
{
    if (PWR_CWindow* front = PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow())
        xvt_win_set_cursor(front->GetPort(), cursor);
}

} // namespace

PSequenceDocument::PSequenceDocument(PMainApp& application, long id)
    : PWR_CDocument(&application, id), app(application), doc(*this, messages, progress)
{
}

PSequenceDocument::~PSequenceDocument()
{
    app.ForgetSequenceDocument(this);
    // The windows read the store; they go before it does, and it forgets its window first.
    if (const PSequenceWindow* window = doc.GetWindow())
        doc.WindowClosed(*window);
    while (!GetWindows().empty())
        delete GetWindows().back();
}

bool PSequenceDocument::IsAppendingToDesign() const
{
    const PPrimerDesignDoc* design = PPrimerDesignDoc::itsCurrent;
    return design != nullptr && design->IsAppendMode();
}

void PSequenceDocument::AppendToDesign(const std::string& text, const std::string& complement)
{
    if (PPrimerDesignDoc* design = PPrimerDesignDoc::itsCurrent)
        design->AppendSequence(text, complement);
}

std::optional<std::vector<std::string>> PSequenceDocument::ChooseFilesForDesign(
    const std::vector<std::string>& chosenBefore)
{
    std::optional<std::vector<std::string>> choice;
    new PSelectFilesDialog(chosenBefore, choice);
    return choice;
}

bool PSequenceDocument::OpenSequenceCommand(int kind)
{
    auto& list = doc.GetSequenceList();
    if (list.empty())
        return false;
    PSequence* record = list.front().get();
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(record->GetFilePath(), error))
        in.open(record->GetFilePath(), std::ios::binary);
    if (!in.is_open()) {
        messages.Warning("File not found.");
        return false;
    }
    ShowCursor(CURSOR_WAIT);
    // Open replaces the current sequence, whatever the design document was reading.
    if (PPrimerDesignDoc* design = PPrimerDesignDoc::itsCurrent)
        design->EndAppendMode();
    doc.GetForms().ReadAs(kind);
    doc.ImportFile(in, record);
    if (doc.TakeBackCancelledImport()) {
        GetDependents().Mark();
        ShowCursor(CURSOR_ARROW);
        return true;
    }
    ShowCursor(CURSOR_ARROW);
    return false;
}

void PSequenceDocument::NewSequence(int kind)
{
    doc.BackUpSequenceList();
    // Work that could not be saved stays open rather than going with the old sequences.
    if (!SaveChangedWorkBeforeNew() || !GetDependents().Release(PSequenceDependents::kEverything)) {
        doc.RestoreSequenceList();
        return;
    }
    doc.DiscardBackupList();
    doc.CloseAlignment();
    ShowCursor(CURSOR_WAIT);
    ResetToNewSequence(kind);
    if (PSequenceWindow* window = doc.GetWindow()) {
        window->ShowLoadedSequences({doc.GetCurrentName()});
        if (auto* shown = dynamic_cast<PWR_CWindow*>(window))
            PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(shown);
    } else {
        BuildWindow();
    }
    ShowCursor(CURSOR_ARROW);
    app.RefreshMenus();
}

bool PSequenceDocument::SaveChangedWorkBeforeNew()
{
    PSequenceWindow* window = doc.GetWindow();
    const bool alignmentChanged = doc.IsAlignmentModified();
    if (window == nullptr || !(window->IsTranslatedView() || window->IsTranslatedFromProtein() || alignmentChanged))
        return true;
    if (doc.NeedsSave()) {
        if (!doc.SaveBackupRequestedSequences() || (alignmentChanged && !SaveAlignment()))
            return false;
        if (!alignmentChanged)
            doc.MarkSaved();
    }
    window->SetTranslatedView(false);
    window->SetAlignmentModified(false);
    return true;
}

void PSequenceDocument::ResetToNewSequence(int kind)
{
    auto record = std::make_unique<PSequence>();
    record->SetDisplayName("NewSequence", nullptr);
    record->SetDNA(kind == PSequenceDoc::kDNA);
    doc.GetSequenceList().push_back(std::move(record));
    doc.ShowRecord(*doc.GetSequenceList().back(), kind, {});
    doc.ForgetDocumentFile();
}

void PSequenceDocument::DoCommand(long command, void* data)
{
    if (command == CommandIds::kOpenByPathCommand) {
        if (data == nullptr)
            return;
        ShowCursor(CURSOR_WAIT);
        doc.OpenByPath(*static_cast<const std::string*>(data));
        ShowCursor(CURSOR_ARROW);
        return;
    }
    if (command != NULLcmd)
        PWR_CDocument::DoCommand(command, data);
}

bool PSequenceDocument::DoOpen()
{
    return doc.DoOpen();
}

void PSequenceDocument::BuildWindow()
{
    doc.OpenWindow();
}

bool PSequenceDocument::GetSeqFileFlag() const
{
    return app.GetSeqFileFlag();
}

void PSequenceDocument::SetSeqFileFlag(bool set)
{
    app.SetSeqFileFlag(set);
}

void PSequenceDocument::UpdateMenus()
{
    app.RefreshMenus();
}

std::string PSequenceDocument::GetDefaultFolder() const
{
    DIRECTORY dir;
    std::string text;
    if (xvt_fsys_get_default_dir(&dir))
        xvt_fsys_convert_dir_to_str(&dir, &text);
    return text;
}

bool PSequenceDocument::AskSaveFile(PFileLocation& spec, const std::vector<std::string>& types)
{
    FILE_SPEC chosen;
    // The folder the program started in stands for no folder of the document's own: the box
    // then starts where every save box starts.
    chosen.dir.path = spec.folder == GetDefaultFolder() ? std::string() : spec.folder;
    chosen.type = spec.type;
    chosen.name = spec.name;
    chosen.types = types;
    if (xvt_dm_post_file_save(&chosen, "Save as:") != FL_OK)
        return false;
    spec = PFileLocation{chosen.dir.path, chosen.type, chosen.name};
    return true;
}

PSequenceWindow* PSequenceDocument::CreateSequenceWindow(PSequenceDoc&)
{
    auto* window = new PTarvelynWindow(doc, app, this);
    app.RefreshMenus();
    return window;
}

void PSequenceDocument::OpenImportWindow(PSequenceDoc&, PLineTable& table, std::size_t lineCount, PSequence* record)
{
    new PImportSequenceWindow(*this, table, lineCount, record);
}

bool PSequenceDocument::SaveAlignment()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set == nullptr || set->GetRows() == nullptr)
        return true;
    // A set without a file of its own goes to the default folder under the current name.
    std::string path = set->GetPath().str();
    if (path.empty())
        path = PFileLocation{GetDefaultFolder(), "aln", doc.GetCurrentName()}.GetPath();
    RWCString error;
    if (!PNativeAlignmentFile::Write(path.c_str(), *set->GetRows(), error)) {
        messages.Note("Unable to open file " + path + ".");
        return false;
    }
    set->SetPath(path.c_str());
    set->SetModified(0);
    set->SetNamed(1);
    doc.MarkSaved();
    if (PSequenceWindow* window = doc.GetWindow())
        window->SetAlignmentModified(false);
    if (PPreferences* preferences = PPreferences::GetCurrent())
        preferences->AddRecentFile(path, PPreferences::kAlignmentFileKind, messages);
    app.RefreshMenus();
    return true;
}

// A write that fails keeps the alignment's former file and name.
bool PSequenceDocument::SaveAlignmentAs()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set == nullptr)
        return false;
    PFileLocation spec = doc.GetFileSpec().value_or(PFileLocation{GetDefaultFolder(), "aln", ""});
    spec.type = "aln";
    if (!AskSaveFile(spec, {}))
        return false;
    const RWCString former = set->GetPath();
    set->SetPath(RWCString(spec.GetPath().c_str()));
    if (!SaveAlignment()) {
        set->SetPath(former);
        return false;
    }
    doc.AlignmentSavedAs(spec);
    if (auto* window = dynamic_cast<PWR_CWindow*>(doc.GetWindow()))
        window->SetTitle("Tarvelyn - " + spec.name);
    return true;
}

bool PSequenceDocument::AskAlignmentFile(std::string& path)
{
    FILE_SPEC chosen;
    chosen.dir.path = GetDefaultFolder();
    chosen.type = "aln";
    if (xvt_dm_post_file_open(&chosen, "Open alignment") != FL_OK)
        return false;
    path = PFileLocation{chosen.dir.path, "aln", chosen.name}.GetPath();
    return true;
}

void PSequenceDocument::ShowAlignment(std::unique_ptr<MSAlignmentSet> set, const std::string& name)
{
    if (!GetDependents().Release(PSequenceDependents::kEverything))
        return;
    const std::string path = set->GetPath().str();
    doc.TakeAlignment(std::move(set), name, PFileLocation{PFileLocation::FromPath(path).folder, "aln", name});
    if (PPreferences* preferences = PPreferences::GetCurrent())
        preferences->AddRecentFile(path, PPreferences::kAlignmentFileKind, messages);
    if (PSequenceWindow* window = doc.GetWindow()) {
        window->FillSequenceList();
        window->AttachAlignmentView();
        if (auto* shown = dynamic_cast<PWR_CWindow*>(window))
            PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(shown);
    } else {
        BuildWindow();
    }
    app.RefreshMenus();
}

PSequenceDependents& PSequenceDocument::GetDependents()
{
    return app.GetDependents();
}

void PSequenceDocument::OpenAlignDialog()
{
    new PAlignDialog(doc, *this);
}

void PSequenceDocument::RunAlignment(const PAlignRunFolder& folder, const PAlignRowNames& names)
{
    new PAlignProgressWindow(doc, *this, folder, names);
    if (doc.GetAlignFlag())
        ShowAlignmentResult(folder, names);
    app.RefreshMenus();
}

void PSequenceDocument::ShowAlignmentResult(const PAlignRunFolder& folder, const PAlignRowNames& names)
{
    const std::string output = folder.GetOutputPath().str();
    std::error_code missing;
    if (!std::filesystem::is_regular_file(output, missing)) {
        messages.Note("The file Alignment file deleted forcefully cannot be accessed. Please re-install the program.");
        return;
    }
    if (IsClustalFile(output, messages) == 0)
        return;
    RWCString error;
    std::unique_ptr<MSAlignmentSet> set =
        PClustalReader::ReadRunOutput(RWCString(output), RWCString(app.GetHomeFolder() + "data/"), error);
    std::string unnamed;
    if (!set || !names.NameRows(*set, unnamed)) {
        messages.Error("The alignment file cannot be read: " + (set ? unnamed : error.str()));
        return;
    }
    if (set->GetRowCount() == 0)
        return;
    std::filesystem::remove(output, missing);
    if (!GetDependents().Release(PSequenceDependents::kEverything))
        return;
    doc.TakeAlignment(std::move(set), PClustalReader::unnamedTitle, PFileLocation{GetDefaultFolder(), "aln", ""}, true);
    if (PSequenceWindow* window = doc.GetWindow()) {
        window->AttachAlignmentView();
        if (auto* shown = dynamic_cast<PWR_CWindow*>(window))
            PWR_CGlobalClassLib::GetDesktop()->SetFrontWindow(shown);
    } else {
        BuildWindow();
    }
}
