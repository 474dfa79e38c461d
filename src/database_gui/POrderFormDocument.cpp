#include "database_gui/POrderFormDocument.h"

#include "common/CommandIds.h"
#include "database/POrderFormFile.h"
#include "database_gui/POrderFormWindow.h"
#include "database_gui/PPrimerDatabaseHost.h"
#include "platform/classlib/PWR_Defs.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"

#include <filesystem>
#include <utility>

namespace {

constexpr const char* kOpenPrompt = "Choose a Synthesis Form file to open";

std::string PathOf(const FILE_SPEC& spec)
{
    const std::string& folder = spec.dir.path;
    return folder.empty() || folder.back() == '/' ? folder + spec.name : folder + '/' + spec.name;
}

} // namespace

POrderFormDocument::POrderFormDocument(PWR_CApplication* application, long id, PPrimerDatabaseHost& host)
    : PWR_CDocument(application, id), host(&host)
{
    ResetFileSpec();
}

// The form window closed, or goes now; it lets go of the document only as it closes.
POrderFormDocument::~POrderFormDocument()
{
    delete std::exchange(window, nullptr);
}

POrderFormDocument::Answer POrderFormDocument::AskSave()
{
    switch (xvt_dm_post_ask("Save", "Discard", "Cancel", "%s", kSavePrompt)) {
    case RESP_DEFAULT: return Answer::Save;
    case RESP_2: return Answer::Discard;
    default: return Answer::Cancel;
    }
}

std::string POrderFormDocument::DefaultFolder() const
{
    DIRECTORY dir;
    std::string text;
    if (xvt_fsys_get_default_dir(&dir))
        xvt_fsys_convert_dir_to_str(&dir, &text);
    return text;
}

void POrderFormDocument::ResetFileSpec()
{
    // No folder: its save box starts where every save box starts.
    FILE_SPEC spec;
    spec.type = POrderFormFile::kType;
    SetFileSpec(spec);
}

bool POrderFormDocument::AskBeforeReplacing(bool& asked)
{
    asked = NeedsSaving();
    if (!asked)
        return true;
    switch (AskSave()) {
    case Answer::Save: return true;
    case Answer::Discard: SetSave(false); return true;
    case Answer::Cancel: return false;
    }
    return false;
}

bool POrderFormDocument::DoNew()
{
    bool asked = false;
    if (!AskBeforeReplacing(asked) || !ReplaceWindow())
        return false;
    ResetFileSpec();
    return true;
}

bool POrderFormDocument::DoOpen()
{
    bool asked = false;
    if (!AskBeforeReplacing(asked))
        return false;
    if (NeedsSaving() && !HasFileSpec() && !openedFile) {
        FILE_SPEC spec = GetFileSpec();
        if (xvt_dm_post_file_save(&spec, "Save as:") != FL_OK)
            return false;
        SetFileSpec(spec);
    }
    FILE_SPEC chosen;
    chosen.dir.path = DefaultFolder();
    chosen.type = POrderFormFile::kType;
    const bool picked = xvt_dm_post_file_open(&chosen, kOpenPrompt) == FL_OK;
    // A damaged file is refused before the present form goes, so nothing is lost.
    const POrderFormFile::Loaded loaded = picked ? POrderFormFile::Read(PathOf(chosen)) : POrderFormFile::Loaded{};
    if (!loaded.texts) {
        if (picked && !std::filesystem::exists(PathOf(chosen)))
            xvt_dm_post_note("%s", loaded.error.c_str());
        else if (picked)
            xvt_dm_post_error("%s", loaded.error.c_str());
        if (asked)
            SetSave(true);
        return false;
    }
    if (!ReplaceWindow())
        return false;
    SetFileSpec(chosen);
    window->SetTexts(*loaded.texts);
    SetSave(false);
    return true;
}

bool POrderFormDocument::ReplaceWindow()
{
    if (NeedsSaving())
        DoSave();
    // A form that could not be saved is asked about once more.
    if (GetNumWindows() > 0 && !DoClose())
        return false;
    BuildWindow();
    return true;
}

void POrderFormDocument::BuildWindow()
{
    primers = order;
    window = new POrderFormWindow(*this);
}

bool POrderFormDocument::DoSave()
{
    if (!HasFileSpec() && openedFile)
        SetFileSpec(*openedFile);
    return PWR_CDocument::DoSave();
}

bool POrderFormDocument::WriteFile(const FILE_SPEC& spec)
{
    if (window == nullptr)
        return false;
    std::string error;
    if (!POrderFormFile::Write(PathOf(spec), window->GetTexts(), error)) {
        xvt_dm_post_error("The Synthesis Order Form was not saved. %s", error.c_str());
        return false;
    }
    openedFile.reset();
    return true;
}

bool POrderFormDocument::DoClose()
{
    if (NeedsSaving() && host->IsShuttingDown())
        DoSave();
    if (NeedsSaving()) {
        switch (AskSave()) {
        case Answer::Save:
            if (!DoSave())
                return false;
            break;
        case Answer::Discard: SetSave(false); break;
        case Answer::Cancel: return false;
        }
    }
    CloseAll();
    SetSave(false);
    return true;
}

bool POrderFormDocument::CloseWindow()
{
    if (GetNumWindows() > 1 || !NeedsSaving())
        return true;
    switch (AskSave()) {
    case Answer::Save: return DoSave();
    case Answer::Discard: SetSave(false); return true;
    case Answer::Cancel: return false;
    }
    return false;
}

void POrderFormDocument::DoCommand(long command, void* data)
{
    if (command == NULLcmd)
        return;
    if (command == CommandIds::kOkCommand && !DoSave())
        return;
    if (command == CommandIds::kOkCommand || command == CommandIds::kCancelCommand) {
        SetSave(false);
        DoClose();
        return;
    }
    PWR_CDocument::DoCommand(command, data);
}

void POrderFormDocument::DoMenuCommand(long menuItem, bool shift, bool control)
{
    if (menuItem == CommandIds::kSaveItem) {
        DoSave();
        return;
    }
    PWR_CDocument::DoMenuCommand(menuItem, shift, control);
}
