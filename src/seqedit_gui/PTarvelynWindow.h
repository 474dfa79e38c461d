#pragma once
// The sequence editor's window: one DNA, RNA or protein sequence of the sequence document in a
// sequence text view, with the function and translation panels, a tool strip of menu buttons,
// the list of open sequences, the list of views and a status bar with the position box.
#include "store/PSequenceDocListener.h"
#include "store/PSequenceWindow.h"
#include "seqedit/PStrandChoice.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <memory>
#include <string>
#include <vector>

class PAlignmentEditView;
class PSequence;
class PSequenceDoc;
class PSequenceTextView;
class PTarvelynHost;
class PVoiceReadBack;
class PWR_CMenuButton;
class PWR_CStatusBar;
class PWR_NListBox;
class PWR_NListButton;
class PWR_NScrollText;
class PWR_PShadowRect;

class PTarvelynWindow : public PWR_PCWindow, public PSequenceWindow, private PSequenceDocListener {
public:
    static constexpr long kPositionField = 2020;
    static constexpr long kHintField = 1000;

    PTarvelynWindow(PSequenceDoc& doc, PTarvelynHost& host, PWR_CDocument* owner = nullptr);
    ~PTarvelynWindow() override;

    PSequenceDoc& GetSequenceDoc() const { return doc; }
    // The function items follow the length of the sequence and what the program has.
    void EnableFunctions(bool longEnough);
    PTarvelynHost& GetHost() const { return host; }
    PVoiceReadBack& GetVoice();
    PSequenceTextView* GetSequenceView() const { return sequenceView; }
    PWR_NListBox* GetViewList() const { return viewList; }
    PWR_NListButton* GetSequenceList() const { return sequenceList; }
    PWR_CStatusBar* GetStatus() const { return statusBar; }
    // The first selected entry of the view list ("Original DNA", "Translated DNA", ...).
    std::string GetSelectedViewEntry() const;
    // The view list holds the entry.
    bool ListsView(const std::string& entry) const;

    bool IsAntisenseShown() const;
    bool IsHeaderShown() const;
    bool IsKeyboardReadBackOn() const { return readWhileTyping; }
    bool IsReadingSequence() const;
    // The timer of the whole sequence's read-back, 0 while none runs.
    long GetReadBackTimer() const { return readBackTimer; }
    // 'D', 'R' or 'P' for the kind of the text shown.
    char GetShownKindLetter() const { return shownKindLetter; }
    bool GetShowSense() const { return showSense; }
    bool GetShowAntiSense() const { return showAntisense; }
    void SetStrandsFromMode(short mode);
    void ShowPosition(long position);
    void SetFirstBaseNumber(long number);
    void UpdateTitleAndViews();

    // The alignment view takes the sequence view's place (true) or gives it back (false).
    void ShowAlignmentView(bool shown);
    // The alignment is being replaced: the sequence view takes the alignment view's place and
    // the keys.
    void ReleaseAlignmentView();
    // Places the alignment view's caret and shows its column while an alignment is shown.
    void RefreshAlignmentView();
    PAlignmentEditView* GetAlignmentView() const { return alignmentView; }
    // The sequence view is disabled while the alignment view shows.
    bool IsAlignmentShown() const;

    // Class-library overrides.
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoTimer(long timerId) override;
    void SizeWindow(int width, int height) override;
    void UpdateMenus() override;
    void Close() override;

    // What the sequence document asks of its window.
    bool IsTranslatedView() const override;
    bool IsTranslatedFromProtein() const override;
    void SetTranslatedView(bool edited) override;
    // Saved work is no longer edited work.
    void Saved() override;
    void StopListening();
    bool IsAlignmentModified() const override;
    void SetAlignmentModified(bool modified) override;
    void AttachAlignmentView() override;
    bool ShowsBothStrands() const override;
    void SetShowSense(bool shown) override { showSense = shown; }
    bool IsFrontWindow() const override;
    void ShowLoadedSequences(const std::vector<std::string>& names) override;
    void FillSequenceList() override;
    void UpdateLayout() override;
    void ShowRenamedSequence(const std::string& name) override;
    bool ShowOpenFile(const std::string& path) override;

private:
    void BuildFunctionPanel();
    void BuildTranslationPanel();
    void BuildSequencePanel();
    void BuildToolStrip();
    void BuildNavigator();
    PWR_CMenuButton* AddToolButton(long item, long image, UNITS x, const std::string& tip);
    void SyncButtons();
    void EnableClipboardItems();
    void ShowStrand(long item);
    PStrandChoice CheckedStrands() const;
    void SetStrands(const PStrandChoice& strands);
    void KeepCurrentRecord();
    void SetGrouping(int groupSize);
    void ToggleHeader();
    void ToDna();
    void ToProtein();
    void OpenSeqNoDialog();
    void Print();
    void ToggleSequenceReadBack();
    void ToggleKeyReadBack();
    void StartReadback();
    void StopReadback();
    void SetKeyReadBack(bool on);
    void HideHeader();
    void SwitchSequence();
    void MakeSequenceCurrent(const PSequence& record);
    void InsertSequences();
    void LeaveOutUnopenable(std::size_t first);
    bool ImportInserted(std::size_t first, bool dna);
    void KeepSequence(std::size_t count);
    void ShowInserted(std::size_t first);
    void StoreBack();
    void SwitchView();
    void Save(bool saveAs);
    void SaveAlignment(bool saveAs);
    void UpdateAlignmentItems();
    void BuildBiasMenu();
    void BiasMajority(long item);
    void SearchAlignment(long menuItem);
    void FindInAlignment();
    void FindNextInAlignment();
    void GoToAlignmentColumn();
    bool HasAlignmentChanges() const;
    void KeepAlignmentRows();
    // An alignment with rows that the view has shown is held, shown or not.
    bool HasAlignment() const;
    void ShowAlignmentAgain();
    void EnableFunctionItems(std::size_t length);
    void UpdateStrandItems(int kind);
    void FillViewList(int kind);
    void ShowText(int kind);
    void PutBackDiscardedEdits();
    void ReleaseDocument();

    bool listening = true;
    PSequenceDoc& doc;
    PTarvelynHost& host;
    std::unique_ptr<PVoiceReadBack> voice;
    PWR_CStatusBar* statusBar = nullptr;
    PWR_PShadowRect* functionPanel = nullptr;
    PWR_PShadowRect* translationPanel = nullptr;
    PWR_PShadowRect* sequencePanel = nullptr;
    PWR_PShadowRect* toolStrip = nullptr;
    PWR_CMenuButton* readSequenceIdle = nullptr;
    PWR_CMenuButton* readSequenceBusy = nullptr;
    PWR_CMenuButton* readKeysOff = nullptr;
    PWR_CMenuButton* readKeysOn = nullptr;
    PWR_NListBox* viewList = nullptr;
    PWR_NListButton* sequenceList = nullptr;
    PSequenceTextView* sequenceView = nullptr;
    PWR_NScrollText* headerText = nullptr;
    PAlignmentEditView* alignmentView = nullptr;
    // The alignment's entry in the sequence list.
    std::string alignmentName;
    bool showSense = false;
    bool showAntisense = false;
    bool readWhileTyping = false;
    bool readingSelection = false;
    long readBackTimer = 0;
    char shownKindLetter = 'D';
    bool firstSizing = false;
};
