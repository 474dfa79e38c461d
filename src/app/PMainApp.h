#pragma once

#include "platform/classlib/PWR_CApplication.h"

#include <cstddef>
#include <string>

class PDegenerateBasesWindow;
class PSequenceDoc;
class PSequenceDocument;
class PSplashWindow;
class PWR_CMenuBar;

// The application object: start-up with the single-instance guard and the splash window, the
// application's menu commands, the questions before anything is lost, and shut-down.
class PMainApp : public PWR_CApplication {
public:
    static constexpr long kMainMenuBar = 9001;

    PMainApp();
    ~PMainApp() override;

    static PMainApp* Get();

    void StartUp() override;
    void ShutDown() override;
    bool DoNew() override;
    bool DoOpen() override;
    bool DoClose() override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoCommand(long command, void* data = nullptr) override;
    void UpdateMenus(PWR_CMenuBar* menuBar);
    // Brings the task window's menus and those of the open program windows up to date.
    void RefreshMenus();

    // 0: the caller may go on; non-zero: the user cancelled.
    int CloseAllWindows();
    bool SaveOrderFormPrompt();
    bool ConfirmCloseWindows();
    void DoAboutBox();

    bool IsShuttingDown() const { return shuttingDown; }
    bool GetSeqFileFlag() const { return seqFileFlag; }
    bool SetSeqFileFlag(bool flag) { return seqFileFlag = flag; }
    char GetPrimerSeqSource() const { return primerSeqSource; }
    char GetAnalysisSeqSource() const { return analysisSeqSource; }
    bool MayRun() const { return mayRun; }
    PSequenceDocument* GetSequenceDocument() const { return sequenceDocument; }
    PDegenerateBasesWindow* GetDegenerateBasesWindow() const { return degenerateBases; }
    void ForgetDegenerateBasesWindow() { degenerateBases = nullptr; }
    // How long the splash window stays; two seconds by the clock.
    void SetSplashMilliseconds(long milliseconds) { splashMilliseconds = milliseconds; }

private:
    bool PassGuard();
    void SetUpUnits();
    void OpenHelpFile();
    bool IsModalInFront() const;
    bool HasUnsavedSequenceWork() const;
    bool WriteChosenWork();
    void NewSequence(int kind);
    void OpenSequences(int kind);
    void LoadFurtherRecords(bool& failed);
    void OpenRecentFile(std::size_t newestIndex);
    void OpenDegenerateBases();
    void ShowTarvelyn();
    void BringWindowToFront(long item);
    void UpdateWindowMenu(PWR_CMenuBar& menuBar) const;
    void UpdateFunctionItems(PWR_CMenuBar& menuBar) const;
    void UpdateRecentFiles(PWR_CMenuBar& menuBar) const;
    std::string PreferencesPath() const;

    PSequenceDocument* sequenceDocument = nullptr;
    PDegenerateBasesWindow* degenerateBases = nullptr;
    char primerSeqSource = 'O';
    char analysisSeqSource = 'O';
    bool shuttingDown = false;
    bool siteAnalysisKind = false;
    bool seqFileFlag = false;
    bool mayRun = false;
    long splashMilliseconds = 2000;
};
