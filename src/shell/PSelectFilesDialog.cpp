#include "shell/PSelectFilesDialog.h"

#include "shell/PDirTreeExpander.h"
#include "store/PMessageSink.h"
#include "store/PSequence.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CTreeEvent.h"
#include "platform/classlib/PWR_CTreeView.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Error ids of the internal-conflict message.
constexpr int kFolderNotListed = 1;
constexpr int kFileListEmpty = 2;
// Room for long file names in both lists and for many folders in the tree.
constexpr UNITS kListWidth = 260;
constexpr UNITS kTreeHeight = 250;
const PWR_CRect kDialogRect(10, 40, 650, 600);
constexpr int kFolderNotConverted = 15;

std::string LastPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string DefaultFolder()
{
    DIRECTORY dir;
    std::string text;
    if (!xvt_fsys_get_default_dir(&dir) || !xvt_fsys_convert_dir_to_str(&dir, &text))
        return "/";
    return text;
}

// The folder of the last files chosen, so that the next choice starts where the user was.
std::string& LastFolder()
{
    static std::string folder;
    return folder;
}

// The last folder used, else the data folder of the program's home, where its sample and
// table files are.
std::string StartFolder()
{
    std::error_code error;
    if (!LastFolder().empty() && std::filesystem::is_directory(LastFolder(), error))
        return LastFolder();
    std::string data = PCGlobalUser::Current().GetDataFolder();
    if (!std::filesystem::is_directory(data, error))
        return DefaultFolder();
    if (data.size() > 1 && data.back() == '/')
        data.pop_back();
    return data;
}

// On Linux "*.*" means every file, with or without a dot.
bool Matches(const std::string& pattern, const std::string& name)
{
    return pattern == "*.*" ? true : xvt_fsys_match_pattern(pattern, name);
}

constexpr int kEnterChar = 13;

std::string HomeText()
{
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

bool IsInside(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return path.rfind('/', 0) == 0;
    return path.rfind(folder, 0) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

void AddIfFolder(std::vector<std::string>& volumes, const std::string& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        volumes.push_back(folder);
}

void AddFolders(std::vector<std::string>& volumes, const std::string& parent)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(parent, error);
    std::vector<std::string> found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (entries->is_directory(error))
            found.push_back(entries->path().string());
    }
    std::sort(found.begin(), found.end());
    volumes.insert(volumes.end(), found.begin(), found.end());
}

} // namespace

std::vector<std::string> PSelectFilesDialog::Volumes()
{
    std::vector<std::string> volumes;
    if (const std::string home = HomeText(); !home.empty()) {
        AddIfFolder(volumes, home);
        AddIfFolder(volumes, PathInFolder(home, "Desktop"));
        AddIfFolder(volumes, PathInFolder(home, "Documents"));
    }
    volumes.emplace_back("/");
    if (const char* user = std::getenv("USER")) {
        AddFolders(volumes, std::string("/media/") + user);
        AddFolders(volumes, std::string("/run/media/") + user);
    }
    AddFolders(volumes, "/mnt");
    return volumes;
}

std::string PSelectFilesDialog::ExpandTypedPath(const std::string& typed, const std::string& home)
{
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    std::string path = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    if (path == "~" || path.rfind("~/", 0) == 0)
        path = home + path.substr(1);
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

PSelectFilesDialog::PSelectFilesDialog(PSequenceDocument& document, bool isDNA)
    : PWR_PCWindow(&document, kDialogRect,
                   isDNA ? "Select Multiple DNA Files" : "Select Multiple Protein Files", WSF_NO_MENUBAR, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      sequenceDocument(&document), currentFolder(StartFolder())
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildControls(isDNA);
    DrawNow();
    DoModal();
}

PSelectFilesDialog::PSelectFilesDialog(const std::vector<std::string>& preloaded,
                                       std::optional<std::vector<std::string>>& choice)
    : PWR_PCWindow(nullptr, kDialogRect, "Select Multiple DNA Files", WSF_NO_MENUBAR, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      designChoice(&choice), currentFolder(StartFolder())
{
    choice.reset();
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildControls(true);
    Preload(preloaded);
    DrawNow();
    DoModal();
}

// The files chosen before keep their order until the next Add sorts the list.
void PSelectFilesDialog::Preload(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        chosenPaths.push_back(path);
        selectedList->Add(LastPart(path));
    }
}

void PSelectFilesDialog::BuildControls(bool isDNA)
{
    const PWR_CRect frame = GetLocalFrame();
    const UNITS x0 = frame.left + 8;
    const PWR_CEnvironment& lists = PCGlobalUser::Current().GetEnvironment(10);
    auto* volumeLabel = new PWR_CText(this, PWR_CPoint(x0, frame.top + 5), "Places: ");
    volumeList = new PWR_NListButton(this, PWR_CRect(volumeLabel->GetFrame().right + 10, frame.top + 5,
                                                     volumeLabel->GetFrame().right + 130, frame.top + 27));
    volumeList->SetEnvironment(lists);
    volumeList->SetCommand(CommandIds::kVolumeCommand);
    auto* typeLabel = new PWR_CText(this, PWR_CPoint(230, frame.top + 5), "File Type: ");
    typeList = new PWR_NListButton(this, PWR_CRect(typeLabel->GetFrame().right + 10, frame.top + 5,
                                                   typeLabel->GetFrame().right + 100, frame.top + 27));
    typeList->SetEnvironment(lists);
    typeList->SetCommand(CommandIds::kFileTypeCommand);
    for (const char* pattern : {"*.*", isDNA ? "*.dna" : "*.pro", "*.txt", "*.htm", "*.seq"})
        typeList->Add(pattern);
    typeList->SelectItem(0);
    auto* pathLabel = new PWR_CText(this, PWR_CPoint(x0, typeList->GetFrame().top + 33), "Path: ");
    pathField = new PWR_NLineText(this, PWR_CRect(volumeList->GetFrame().left, pathLabel->GetFrame().top - 2,
                                                  frame.right - 110, pathLabel->GetFrame().top + 20));
    new PWR_CButton(this, PWR_CRect(frame.right - 95, pathLabel->GetFrame().top - 4, frame.right - 38,
                                    pathLabel->GetFrame().top + 22),
                    "Go", kGoToPathCommand);
    auto* folders = new PWR_CText(this, PWR_CPoint(x0, pathField->GetFrame().bottom + 8), "Directories:");
    treeFrame = PWR_CRect(x0, folders->GetFrame().bottom + 3, frame.right - 110,
                          folders->GetFrame().bottom + 3 + kTreeHeight);
    auto* ok =
        new PWR_CButton(this, PWR_CPoint(treeFrame.right + 15, treeFrame.top + 10), 900, CommandIds::kOkCommand);
    new PWR_CButton(this, PWR_CPoint(treeFrame.right + 15, ok->GetFrame().bottom + 15), 901,
                    CommandIds::kCancelCommand);
    auto* allFiles = new PWR_CText(this, PWR_CPoint(x0, treeFrame.bottom + 5), "All Files: ");
    fileList = new PWR_NListBox(this, PWR_CRect(x0, allFiles->GetFrame().bottom + 3, x0 + kListWidth, frame.bottom - 10), true);
    fileList->SetEnvironment(lists);
    fileList->SetDoubleCommand(CommandIds::kAddFilesCommand);
    const UNITS buttonsX = fileList->GetFrame().right + 15;
    auto* add = new PWR_CButton(this,
                                PWR_CRect(buttonsX, fileList->GetFrame().top + 10, buttonsX + 57,
                                          fileList->GetFrame().top + 36),
                                "Add >>", CommandIds::kAddFilesCommand);
    new PWR_CButton(this, PWR_CRect(buttonsX, add->GetFrame().bottom + 15, buttonsX + 57, add->GetFrame().bottom + 41),
                    "Del <<", CommandIds::kRemoveFilesCommand);
    auto* selected = new PWR_CText(this, PWR_CPoint(add->GetFrame().right + 15, allFiles->GetFrame().top),
                                   "Selected Files:");
    selectedList = new PWR_NListBox(this, PWR_CRect(add->GetFrame().right + 15, selected->GetFrame().bottom + 3,
                                                    add->GetFrame().right + 15 + kListWidth, frame.bottom - 10), true);
    selectedList->SetEnvironment(lists);
    selectedList->SetDoubleCommand(CommandIds::kRemoveFilesCommand);
    for (const std::string& place : Volumes())
        volumeList->Add(place);
    ShowFolder(currentFolder);
}

// The tree is rooted at the innermost place that holds the folder and opened down to it.
void PSelectFilesDialog::ShowFolder(const std::string& folder)
{
    const auto volumes = Volumes();
    std::string volume = "/";
    for (const std::string& candidate : volumes) {
        if (IsInside(folder, candidate) && candidate.size() > volume.size())
            volume = candidate;
    }
    volumeList->SelectItem(static_cast<int>(std::find(volumes.begin(), volumes.end(), volume) - volumes.begin()));
    BuildTree(volume);
    OpenTreeDownTo(folder);
    currentFolder = folder;
    RefreshFileList();
}

void PSelectFilesDialog::GoToPath()
{
    const std::string path = ExpandTypedPath(pathField->GetText(), HomeText());
    if (path.empty())
        return;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        ShowFolder(path);
    } else if (std::filesystem::is_regular_file(path, error)) {
        const std::filesystem::path file(path);
        ShowFolder(file.parent_path().string());
        AddNames({file.filename().string()});
    } else {
        xvt_dm_post_error("There is no file or folder %s.", path.c_str());
        return;
    }
    pathField->SetText("");
}

void PSelectFilesDialog::BuildTree(const std::string& rootFolder)
{
    delete tree;
    tree = new PWR_CTreeView(this, treeFrame);
    tree->SetEnvironment(PCGlobalUser::Current().GetEnvironment(10));
    tree->SetSource(&PDirTreeExpander::Instance());
    tree->SetCommand(TREEcmd);
    tree->Expand(tree->SetRoot(rootFolder));
}

void PSelectFilesDialog::OpenTreeDownTo(const std::string& folder)
{
    PWR_CTreeNodeItem* node = tree->GetRoot();
    const std::string root = node->GetText();
    if (folder.rfind(root, 0) != 0)
        return;
    std::string rest = folder.substr(root.size());
    std::size_t start = 0;
    while (start < rest.size()) {
        const std::size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? rest.size() : slash + 1;
        if (part.empty())
            continue;
        for (const auto& child : node->GetChildren()) {
            if (child->GetTabField(0) == part) {
                node = child.get();
                break;
            }
        }
        tree->Expand(node);
    }
    tree->FocusItem(node);
}

void PSelectFilesDialog::ChangeFolder(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        xvt_dm_post_error("%s", PMessageSink::InternalConflictText(kFolderNotConverted).c_str());
        return;
    }
    currentFolder = folder;
    RefreshFileList();
}

void PSelectFilesDialog::RefreshFileList()
{
    const std::string pattern = typeList->GetSelectedItem();
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(currentFolder, error);
    if (error) {
        fileList->Clear();
        xvt_dm_post_error("%s", PMessageSink::InternalConflictText(kFolderNotListed).c_str());
        xvt_dm_post_error("%s", PMessageSink::InternalConflictText(kFileListEmpty).c_str());
        return;
    }
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (entries->is_regular_file(error) && Matches(pattern, name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    fileList->Suspend();
    fileList->Clear();
    for (const std::string& name : names)
        fileList->Add(name);
    fileList->Resume();
}

void PSelectFilesDialog::ChangeVolume()
{
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    const std::string volume = volumeList->GetSelectedItem();
    BuildTree(volume);
    currentFolder = volume;
    RefreshFileList();
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
}

void PSelectFilesDialog::Add()
{
    AddNames(fileList->GetSelectedItems());
}

void PSelectFilesDialog::AddNames(const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    fileList->Suspend();
    selectedList->Suspend();
    std::set<std::string> shown;
    for (int i = 0; i < selectedList->GetCount(); ++i)
        shown.insert(selectedList->GetItem(i));
    for (const std::string& name : names) {
        if (shown.insert(name).second)
            chosenPaths.push_back(PathInFolder(currentFolder, name));
    }
    selectedList->Clear();
    for (const std::string& name : shown)
        selectedList->Add(name);
    fileList->DeselectAll();
    selectedList->Resume();
    fileList->Resume();
}

void PSelectFilesDialog::Del()
{
    const std::vector<int> positions = selectedList->GetSelectedPositions();
    if (positions.empty())
        return;
    selectedList->Suspend();
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        const std::string name = selectedList->GetItem(*position);
        selectedList->Remove(*position);
        // Each shown name stands for exactly one chosen path; only that one goes.
        const auto chosen = std::find_if(chosenPaths.begin(), chosenPaths.end(),
                                         [&name](const std::string& path) { return LastPart(path) == name; });
        if (chosen != chosenPaths.end())
            chosenPaths.erase(chosen);
    }
    selectedList->Resume();
}

void PSelectFilesDialog::Accept()
{
    LastFolder() = currentFolder;
    if (designChoice != nullptr) {
        *designChoice = chosenPaths;
        Close();
        return;
    }
    auto& list = sequenceDocument->GetDoc().GetSequenceList();
    if (chosenPaths.size() + list.size() > kMaxSequences) {
        xvt_dm_post_note("A maximum of %i sequences can be opened. Remove some files from selected list.",
                         static_cast<int>(kMaxSequences));
        return;
    }
    for (const std::string& path : chosenPaths) {
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        list.push_back(std::move(record));
    }
    Close();
}

void PSelectFilesDialog::DoCommand(long command, void* data)
{
    switch (command) {
    case TREEcmd:
        if (auto* event = static_cast<PWR_CTreeEvent*>(data);
            event != nullptr && event->kind == PWR_CTreeEvent::FOCUS && event->item != nullptr)
            ChangeFolder(PDirTreeExpander::FolderOf(*event->item));
        return;
    case CommandIds::kAddFilesCommand:
        Add();
        return;
    case CommandIds::kRemoveFilesCommand:
        Del();
        return;
    case CommandIds::kOkCommand:
        Accept();
        return;
    case CommandIds::kCancelCommand:
        chosenPaths.clear();
        Close();
        return;
    case CommandIds::kFileTypeCommand:
        RefreshFileList();
        return;
    case CommandIds::kVolumeCommand:
        ChangeVolume();
        return;
    case kGoToPathCommand:
        GoToPath();
        return;
    case MODELcmd:
    case NULLcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PSelectFilesDialog::DoKey(const PWR_CKey& key)
{
    // Enter in a filled Path field goes there rather than closing the dialog.
    if (key.GetChar() == kEnterChar && pathField->HasKeyFocus() && !pathField->GetText().empty())
        GoToPath();
    else
        DialogDoKey(*this, key);
}
