#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <optional>
#include <string>
#include <vector>

class PSequenceDocument;
class PWR_CTreeNodeItem;
class PWR_CTreeView;
class PWR_NListBox;
class PWR_NLineText;
class PWR_NListButton;

// "Select Multiple DNA Files" / "Select Multiple Protein Files": the user gathers files from
// any folder into one list; OK appends one record per chosen path to the open sequences. For
// the primer design document the dialog starts with the files it chose before, and OK hands it
// the chosen paths without a limit.
class PSelectFilesDialog : public PWR_PCWindow {
public:
    static constexpr std::size_t kMaxSequences = 20;
    // The Go button, or Enter in the Path field.
    static constexpr long kGoToPathCommand = 1009;

    PSelectFilesDialog(PSequenceDocument& document, bool isDNA);
    // For the design document's false-priming files: choice becomes the chosen paths on OK and
    // nothing on Cancel.
    PSelectFilesDialog(const std::vector<std::string>& preloaded, std::optional<std::vector<std::string>>& choice);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    const std::vector<std::string>& GetChosenPaths() const { return chosenPaths; }
    const std::string& GetCurrentFolder() const { return currentFolder; }
    // Makes the folder current and lists its files, as a click in the tree does.
    void ChangeFolder(const std::string& folder);
    PWR_NListBox* GetFileList() const { return fileList; }
    PWR_NListBox* GetSelectedList() const { return selectedList; }
    PWR_NListButton* GetTypeList() const { return typeList; }
    PWR_NListButton* GetVolumeList() const { return volumeList; }
    PWR_NLineText* GetPathField() const { return pathField; }

    // The places listed in the drives' stead: the home folder, its Desktop and Documents, the
    // root and the mounted volumes.
    static std::vector<std::string> Volumes();
    // A typed path with a leading "~" standing for the home folder, blanks around it dropped.
    static std::string ExpandTypedPath(const std::string& typed, const std::string& home);

private:
    void BuildControls(bool isDNA);
    void BuildTree(const std::string& rootFolder);
    void OpenTreeDownTo(const std::string& folder);
    void RefreshFileList();
    void ChangeVolume();
    // A typed folder becomes current, a typed file joins the selected files.
    void GoToPath();
    void ShowFolder(const std::string& folder);
    void Add();
    void AddNames(const std::vector<std::string>& names);
    void Del();
    void Preload(const std::vector<std::string>& paths);
    void Accept();

    PSequenceDocument* sequenceDocument = nullptr;
    std::optional<std::vector<std::string>>* designChoice = nullptr;
    PWR_CTreeView* tree = nullptr;
    PWR_CRect treeFrame;
    PWR_NListBox* fileList = nullptr;
    PWR_NListBox* selectedList = nullptr;
    PWR_NListButton* typeList = nullptr;
    PWR_NListButton* volumeList = nullptr;
    PWR_NLineText* pathField = nullptr;
    std::vector<std::string> chosenPaths;
    std::string currentFolder;
};
