#pragma once

#include "align_gui/PAlignHost.h"
#include "shell/PMessageBoxes.h"
#include "shell/PPreferencesModel.h"
#include "shell/PProgressWindows.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDocument.h"

class MSAlignmentSet;
class PMainApp;

// The central sequence document as a class-library document: it holds the sequence store, is
// its host towards the application and the windows, and runs the New and Open operations.
class PSequenceDocument : public PWR_CDocument, public PSequenceDocHost, public PAlignHost {
public:
    PSequenceDocument(PMainApp& application, long id);
    ~PSequenceDocument() override;

    PSequenceDoc& GetDoc() { return doc; }
    // Windows post change 140 through it with an edited PPreferences.
    PWR_CController& GetPreferencesController() { return preferencesController; }

    // Loads the file of the list's first record; true when the user cancelled the import and
    // the previous list came back.
    bool OpenSequenceCommand(int kind);
    // Replaces everything open by one empty sequence of the kind.
    void NewSequence(int kind);
    // CommandIds::kOpenByPathCommand carries a path (a const std::string*) to open.
    void DoCommand(long command, void* data = nullptr) override;
    bool DoOpen() override;
    void BuildWindow() override;

    bool GetSeqFileFlag() const override;
    void SetSeqFileFlag(bool set) override;
    void UpdateMenus() override;
    std::string GetDefaultFolder() const override;
    bool AskSaveFile(PFileLocation& spec, const std::vector<std::string>& types) override;
    PSequenceWindow* CreateSequenceWindow(PSequenceDoc& document) override;
    void OpenImportWindow(PSequenceDoc& document, PLineTable& table, std::size_t lineCount,
                          PSequence* record) override;
    // While the design document reads its false-priming files, each text read joins them.
    bool IsAppendingToDesign() const override;
    void AppendToDesign(const std::string& text, const std::string& complement) override;
    std::optional<std::vector<std::string>> ChooseFilesForDesign(const std::vector<std::string>& chosenBefore) override;
    // The application's one list of what is built on the current sequence.
    PSequenceDependents& GetDependents() override;
    bool SaveAlignment() override;
    bool SaveAlignmentAs() override;
    // The open box with the prompt "Open alignment"; false for Cancel.
    bool AskAlignmentFile(std::string& path);
    // Shows an alignment read from its file under the name: in the window, which is made when
    // there is none, and first in the recent files.
    void ShowAlignment(std::unique_ptr<MSAlignmentSet> set, const std::string& name);
    // The Align dialog over the open sequences.
    void OpenAlignDialog();
    void RunAlignment(const PAlignRunFolder& folder, const PAlignRowNames& names) override;

private:
    // The aligner's output becomes the current alignment; the open sequences stay.
    void ShowAlignmentResult(const PAlignRunFolder& folder, const PAlignRowNames& names);
    // False when a write failed.
    bool SaveChangedWorkBeforeNew();
    void ResetToNewSequence(int kind);

    PMainApp& app;
    PMessageBoxes messages;
    PProgressWindows progress;
    PSequenceDoc doc;
    PPreferencesModel preferencesModel;
    PWR_CController preferencesController{&preferencesModel};
};
