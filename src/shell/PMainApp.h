#pragma once

#include "platform/classlib/PWR_CApplication.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "enzyme/PEnzymeList.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "seqedit_gui/PTarvelynHost.h"
#include "shell/PRecoveryCopies.h"
#include "shell/PRecoveryKeeper.h"
#include "shell/PSequenceDependentList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OsHandOverServer;
class PDegenerateBasesWindow;
class PPrimerDesignDocument;
class PSequenceDoc;
class PSequenceDocument;
class PSiteAnalysisDoc;
class PSplashWindow;
class PWR_CMenuBar;

// The application object: start-up with the single-instance guard and the splash window, the
// application's menu commands, the questions before anything is lost, and shut-down.
class PMainApp : public PWR_CApplication, public PTarvelynHost {
public:
    PMainApp();
    ~PMainApp() override;

    static PMainApp* Get();

    void StartUp() override;
    void ShutDown() override;
    bool DoNew() override;
    bool DoClose() override;
    void WriteRecoveryCopies() override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoCommand(long command, void* data = nullptr) override;
    void UpdateMenus(PWR_CMenuBar* menuBar);
    // The host of the Tarvelyn window.
    void UpdateMenus() override { RefreshMenus(); }
    bool IsCommandAvailable(long command) const override;
    // What is built on the current sequence; every change of it goes through this list.
    PSequenceDependentList& GetDependents() override { return dependents; }
    // Closes the design document with its windows, keeping its primer database and order form
    // for the next one; false when the user kept them.
    bool ClosePrimerDesign();
    // Points the site analysis at the text the sequence document shows, as Primer Design and
    // the Enzymes and Motifs commands do before they work on it.
    void HandShownTextToSiteAnalysis();
    std::string RunPasteDialog(PSequenceDoc& doc, const std::string& text, std::size_t headerLeftOut) override;
    void ChooseSequenceFiles(bool dna) override;
    std::string GetHomeFolder() const override;
    // Brings the task window's menus and those of the open program windows up to date.
    void RefreshMenus();

    // Before New and Open: the questions about the changed sequences and about what is built
    // on the current sequence, whose windows then close. 0: the caller may go on; non-zero:
    // the user cancelled. The question names the windows that close, before an open or, when
    // not opening, before the sequence window closes.
    int CloseAllWindows(bool opening = true);
    bool SaveEditedWork() override;
    void DoAboutBox();

    bool IsShuttingDown() const override { return shuttingDown; }
    bool GetSeqFileFlag() const { return seqFileFlag; }
    bool SetSeqFileFlag(bool flag) { return seqFileFlag = flag; }
    char GetPrimerSeqSource() const override { return primerSeqSource; }
    char GetAnalysisSeqSource() const override { return analysisSeqSource; }
    // Motifs when the last site analysis command was Motifs.
    PEnzymeList::Kind GetSiteAnalysisKind() const { return siteAnalysisKind; }
    bool MayRun() const { return mayRun; }
    PSequenceDocument* GetSequenceDocument() const { return sequenceDocument; }
    PSiteAnalysisDoc* GetSiteAnalysisDocument() const { return SiteAnalysis(); }
    PPrimerDesignDocument* GetPrimerDesignDocument() const { return PrimerDesign(); }
    // The document is going.
    void ForgetSequenceDocument(const PSequenceDocument* document)
    {
        if (sequenceDocument != document)
            return;
        recoveryKeeper.reset();
        sequenceDocument = nullptr;
    }
    PDegenerateBasesWindow* GetDegenerateBasesWindow() const { return degenerateBases; }
    void ForgetDegenerateBasesWindow() { degenerateBases = nullptr; }
    // Before Go: the files that open once the program has started, and the address where it
    // then takes the files of later starts (none when empty).
    void TakeStartFiles(std::vector<std::string> files, std::string address);
    // Files named from outside the program open as File > Open opens them.
    void OpenGivenFiles(const std::vector<std::string>& paths) override;
    // How long the splash window stays; two seconds by the clock.
    void SetSplashMilliseconds(long milliseconds) { splashMilliseconds = milliseconds; }

private:
    bool PassGuard();
    XvtSaveBoxStart::Subject SaveBoxSubject() const;
    // Copies kept when the last run ended without asking: Recover or Discard.
    void OfferRecoveryCopies();
    void ReopenRecoveredSequences(PRecoveryCopies& copies);
    void ForgetRecentCopies(const std::vector<PRecoveryCopies::Sequence>& sequences);
    // The copies of unsaved work while the program runs, made anew each round.
    void KeepRecoveryCopies(bool shownSaved);
    void DropRecoveryCopies();
    bool OpenSiteAnalysisDocument();
    PSiteAnalysisDoc* SiteAnalysis() const;
    PPrimerDesignDocument* PrimerDesign() const;
    void OpenPrimerDesign();
    // The design open for another view of the sequence goes first; false when the user kept it.
    bool ReplacePrimerDesign();
    void StartPrimerDesign();
    void StartConsensusDesign();
    // Analysis as of DNA, for the design about to start.
    static void UseDnaConditions();
    PPrimerDesignDocument& MakeDesignDocument(PDesignSource source);
    void ShowDesignWindow();
    // Function > Tiling Panel: the design's one Tiling Panel window, made or brought forward.
    void OpenTilingPanel();
    bool CanAlignOpenSequences() const;
    void AlignOpenSequences();
    // The tables are missing: nothing is written and the program ends.
    void EndForMissingTables();
    void ReleaseGuard();
    void SetUpUnits();
    void OpenHelpFile();
    bool IsModalInFront() const;
    bool HasUnsavedSequenceWork() const;
    bool WriteChosenWork();
    void NewSequence(int kind);
    // The files chosen in the Select Multiple Files dialog, or the given ones.
    void OpenSequences(int kind, const std::vector<std::string>& givenPaths = {});
    void ListenForFiles();
    void DropUnreadableRecords();
    void LoadFurtherRecords(std::size_t first, bool dna, bool& failed);
    void OpenRecentFile(std::size_t newestIndex);
    // File > Open > Alignment: asks for the file, then opens it.
    void OpenAlignment();
    // Shows the alignment of the file under the name; a file that cannot be read or is damaged
    // is reported and everything open stays.
    void OpenAlignmentFile(const std::string& path, const std::string& name);
    void OpenDegenerateBases();
    void ShowTarvelyn();
    void OpenSiteAnalysis(PEnzymeList::Kind kind);
    void BringWindowToFront(long item);
    void UpdateWindowMenu(PWR_CMenuBar& menuBar) const;
    void UpdateFunctionItems(PWR_CMenuBar& menuBar) const;
    void UpdateRecentFiles(PWR_CMenuBar& menuBar) const;
    std::string PreferencesPath() const;

    PSequenceDocument* sequenceDocument = nullptr;
    PSiteAnalysisDoc* siteAnalysisDocument = nullptr;
    PPrimerDesignDocument* designDocument = nullptr;
    // What a closed design handed over, waiting for the next one.
    PPrimerDesignDocument::KeptDocuments keptDocuments;
    PSequenceDependentList dependents{*this};
    PDegenerateBasesWindow* degenerateBases = nullptr;
    char primerSeqSource = 'O';
    char analysisSeqSource = 'O';
    PEnzymeList::Kind siteAnalysisKind = PEnzymeList::enzymes;
    bool shuttingDown = false;
    bool seqFileFlag = false;
    bool mayRun = false;
    long splashMilliseconds = 2000;
    std::vector<std::string> startFiles;
    std::string handOverAddress;
    std::unique_ptr<OsHandOverServer> handOver;
    std::unique_ptr<PRecoveryKeeper> recoveryKeeper;
    bool endedFromOutside = false;
    // The copies of order forms and databases the last round kept, made anew by the next.
    std::vector<std::string> keptCopies;
};
