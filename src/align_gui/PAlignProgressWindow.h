#pragma once
// The "Alignment Progress" window: runs the aligner on the input file of a run folder and shows
// the run as its messages come in (a status line, a bar from 0 to 100 %, a grid of the pairwise
// scores, the total score). Abort ends the aligner; once it has ended, OK takes the result and
// Cancel drops it. For four ticks after the end the window holds off the user's commands, so that
// a click meant for the abort button does not take the result. The document's alignment flag
// carries the answer back: 1 only when the user took the result.

#include "align/PAlignRunObserver.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class ClustalProcess;
class ClustalRun;
class PAlignHost;
class PAlignRowNames;
class PAlignRunFolder;
class PProgressBar;
class PSequenceDoc;
class PWR_CButton;
class PWR_CScroller;
class PWR_CText;
class PWR_CVariableGrid;
class PWR_PShadowRect;

class PAlignProgressWindow : public PWR_PCWindow, public PAlignRunObserver {
public:
    static constexpr long kHelpTopic = 44;
    static constexpr long kTickMilliseconds = 1000;
    // Ticks after the end of the run during which the user's commands are held off.
    static constexpr int kHeldTicks = 3;
    static constexpr int kShownRows = 6;
    static constexpr long kAbortPauseMilliseconds = 2000;

    // Builds the window and runs the aligner in it modally; returns when the window has closed.
    // The aligner knows the sequences by the names of `names`; the window shows their own.
    PAlignProgressWindow(PSequenceDoc& doc, PAlignHost& host, const PAlignRunFolder& folder,
                         const PAlignRowNames& names);
    ~PAlignProgressWindow() override;

    // Starts the run, then the modal loop.
    void DoModal() override;
    void DoCommand(long command, void* data = nullptr) override;
    void DoTimer(long timerId) override;
    void DoKey(const PWR_CKey& key) override;

    std::int16_t IsAborted() const override { return aborted; }
    // The handling of one notification of the run; 0 when it was refused.
    std::int16_t PollRun(std::int32_t code) override;
    bool IsFinished() const { return finished; }
    // The buttons take the user's commands: not during the ticks that follow the end.
    bool TakesCommands() const { return ticks > kHeldTicks || timer == 0; }

    std::string GetStatusText() const;
    PProgressBar* GetProgressBar() const { return progressBar; }
    PWR_CButton* GetAbortButton() const { return abortButton; }
    PWR_CButton* GetOkButton() const { return okButton; }
    PWR_CButton* GetCancelButton() const { return cancelButton; }
    PWR_CButton* GetHelpButton() const { return helpButton; }
    // The texts of the score grid's rows, the cells of a row joined by '|'.
    std::vector<std::string> GetScoreRows() const;
    // The aligner's process id while it runs, else 0.
    pid_t GetAlignerId() const;

private:
    void BuildStatusPanel();
    void BuildProgressPanel();
    void BuildScorePanel();
    void BuildButtons();
    void FitWindow();
    void StartRun();
    void SetFinished();
    void SetStatus(const std::string& text);
    void TakePairwiseScore();
    void TakeGroupScore();
    void TakeTotalScore();
    void EndRun();
    void DrawProgress(int percent);
    void AddScoreRow(int first, int second, float score);
    void Abort();
    void Accept();
    // Offers to save the alignment that the result replaces; false when the user kept it.
    bool SaveReplacedAlignment();
    void Reveal(PWR_CButton& button);
    void StartTimer();
    void StopTimer();
    std::size_t PairCount() const { return count * (count - 1) / 2; }

    PSequenceDoc& doc;
    PAlignHost& host;
    const PAlignRunFolder& folder;
    const PAlignRowNames& rowNames;
    std::size_t count;
    int pairwiseResults = 0;
    int groupResults = 0;
    int rowsShown = 0;
    int shownProgress = 0;
    float groupProgress = 0.0f;
    float pairwiseProgress = 0.0f;
    float scoreSum = 0.0f;
    std::vector<std::string> names;
    bool namesStarted = false;
    std::int16_t aborted = 0;
    bool finished = false;
    // Nothing alike was found: the run's end offers no result to take.
    bool diverged = false;
    bool abortAcknowledged = true;
    long timer = 0;
    int ticks = 0;
    UNITS letterWidth = 7;
    UNITS lineHeight = 14;
    std::unique_ptr<ClustalRun> run;
    std::unique_ptr<ClustalProcess> process;
    PWR_PShadowRect* statusPanel = nullptr;
    PWR_CText* statusText = nullptr;
    PWR_PShadowRect* progressPanel = nullptr;
    PProgressBar* progressBar = nullptr;
    PWR_PShadowRect* scorePanel = nullptr;
    PWR_CScroller* scroller = nullptr;
    PWR_CVariableGrid* scoreGrid = nullptr;
    PWR_CButton* abortButton = nullptr;
    PWR_CButton* okButton = nullptr;
    PWR_CButton* cancelButton = nullptr;
    PWR_CButton* helpButton = nullptr;
};
