#include "align_gui/PAlignProgressWindow.h"

#include "align/PAlignRowNames.h"

#include "align/ClustalProcess.h"
#include "align/ClustalRun.h"
#include "align/ClustalRunCode.h"
#include "align/MSAlignmentSet.h"
#include "align_gui/PAlignHost.h"
#include "align/PAlignRunFolder.h"
#include "align/PMSAlignParameter.h"
#include "common/PNumberText.h"
#include "store/PFileLocation.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceWindow.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CScroller.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_dm.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kWaiting = "Wait for  Alignment  Start ... ";
constexpr const char* kPressCancel = "Now press cancel to exit ...";
constexpr UNITS kMargin = 10;
constexpr int kGroupOfOneStep = 10113;

std::string FormattedRow(int row)
{
    char text[32];
    std::snprintf(text, sizeof text, "%-4d", row);
    return text;
}

} // namespace

PAlignProgressWindow::PAlignProgressWindow(PSequenceDoc& doc, PAlignHost& host, const PAlignRunFolder& folder,
                                           const PAlignRowNames& names)
    : PWR_PCWindow(nullptr, MakeScreenRect(400, 300), "Alignment Progress", WSF_NO_MENUBAR, W_MODAL, 0,
                   DialogParentWindow()),
      doc(doc), host(host), folder(folder), rowNames(names), count(std::max<std::size_t>(names.Count(), 2))
{
    doc.DeclineAlignment();
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    const PWR_CFont& font = PCGlobalUser::Current().GetBoldHelvetica();
    letterWidth = std::max<UNITS>(1, font.GetTextWidth("A"));
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    font.GetMetrics(&leading, &ascent, &descent);
    lineHeight = std::max<UNITS>(10, leading + ascent + descent);
    BuildStatusPanel();
    BuildProgressPanel();
    BuildScorePanel();
    BuildButtons();
    FitWindow();
    DoModal();
}

// The aligner, if it still runs, ends with its process record.
PAlignProgressWindow::~PAlignProgressWindow()
{
    StopTimer();
    process.reset();
    run.reset();
}

void PAlignProgressWindow::BuildStatusPanel()
{
    const UNITS width = 47 * letterWidth + 10;
    statusPanel = new PWR_PShadowRect(this, PWR_CRect(kMargin, kMargin, kMargin + width, kMargin + lineHeight + 12));
    statusText = new PWR_CText(statusPanel, PWR_CPoint(5, 6), kWaiting);
}

void PAlignProgressWindow::BuildProgressPanel()
{
    const UNITS top = statusPanel->GetFrame().Bottom() + 10;
    progressPanel = new PWR_PShadowRect(
        this, PWR_CRect(kMargin, top, statusPanel->GetFrame().Right(), top + PProgressBar::kHeight + 10));
    progressBar = new PProgressBar(progressPanel, PWR_CPoint(5, 5), static_cast<float>(47 * letterWidth));
    progressBar->SetTotal(100.0f);
}

void PAlignProgressWindow::BuildScorePanel()
{
    const UNITS top = progressPanel->GetFrame().Bottom() + 15;
    const UNITS rowHeight = lineHeight + 6;
    const UNITS widths[] = {4 * letterWidth, 16 * letterWidth, 16 * letterWidth, 11 * letterWidth};
    UNITS gridWidth = 0;
    for (UNITS width : widths)
        gridWidth += width;
    const int rows = static_cast<int>(std::min<std::size_t>(PairCount(), kShownRows));
    scorePanel = new PWR_PShadowRect(this, PWR_CRect(kMargin, top, statusPanel->GetFrame().Right(),
                                                     top + rowHeight * (rows + 1) + 12));
    auto* header = new PWR_CVariableGrid(scorePanel, PWR_CRect(5, 5, 5 + gridWidth, 5 + rowHeight), 1, 4);
    header->SetPlacementOffset(PWR_CPoint(8, 3));
    const char* titles[] = {"#", "Sequence 1 ", "Sequence 2 ", "Score     "};
    for (int column = 0; column < 4; ++column) {
        header->SetColWidth(column, widths[column]);
        header->SetRowHeight(0, rowHeight);
        header->Insert(new PWR_CText(header, PWR_CPoint(0, 0), titles[column]), 0, column);
    }
    scroller = new PWR_CScroller(scorePanel,
                                 PWR_CRect(5, 5 + rowHeight, 5 + gridWidth + 16, 5 + rowHeight * (rows + 1)),
                                 gridWidth, rowHeight * rows);
    scroller->IScroller(false, true, true, rowHeight, rowHeight * 3);
    scoreGrid = new PWR_CVariableGrid(scroller, PWR_CRect(0, 0, gridWidth - 10, rowHeight * rows), rows, 4);
    scoreGrid->SetPlacementOffset(PWR_CPoint(8, 3));
    scoreGrid->SetDefaultRowHeight(rowHeight);
    for (int column = 0; column < 4; ++column)
        scoreGrid->SetColWidth(column, column == 3 ? widths[column] - 10 : widths[column]);
    for (int row = 0; row < rows; ++row)
        scoreGrid->SetRowHeight(row, rowHeight);
    const PWR_CRect panel = scorePanel->GetFrame();
    scorePanel->Size(PWR_CRect(panel.Left(), panel.Top(), std::max(panel.Right(), scroller->GetFrame().Right() + 15),
                               panel.Bottom()));
}

void PAlignProgressWindow::BuildButtons()
{
    const UNITS top = scorePanel->GetFrame().Bottom() + 15;
    const UNITS left = scorePanel->GetFrame().Left();
    const UNITS right = scorePanel->GetFrame().Right();
    const UNITS middle = (left + right) / 2;
    abortButton = new PWR_CButton(this, PWR_CPoint(middle - 27, top), 903, CommandIds::kAbortAlignmentCommand);
    okButton = new PWR_CButton(this, PWR_CPoint(left, top), 900, CommandIds::kOkCommand);
    cancelButton = new PWR_CButton(this, PWR_CPoint(middle - 27, top), 901, CommandIds::kCancelCommand);
    helpButton = new PWR_CButton(this, PWR_CPoint(right - 54, top), 902, CommandIds::kHelpCommand);
    for (PWR_CButton* button : {abortButton, okButton, cancelButton, helpButton}) {
        button->Hide();
        button->Disable();
    }
}

void PAlignProgressWindow::FitWindow()
{
    const PWR_CRect buttons = helpButton->GetFrame();
    const UNITS width = std::max(scorePanel->GetFrame().Right(), statusPanel->GetFrame().Right()) + kMargin;
    Size(MakeScreenRect(static_cast<int>(width), static_cast<int>(buttons.Bottom() + kMargin)));
}

void PAlignProgressWindow::DoModal()
{
    StartRun();
    PWR_PCWindow::DoModal();
}

void PAlignProgressWindow::StartRun()
{
    PMSAlignParameter* parameters = doc.GetAlignParameters();
    if (parameters == nullptr)
        return;
    const std::vector<RWCString> commandLine =
        parameters->BuildCommandLine(RWCString(PCGlobalUser::Current().GetDataFolder()), folder);
    run = std::make_unique<ClustalRun>(this);
    process = std::make_unique<ClustalProcess>(commandLine, folder.GetFolder(), *run);
    Reveal(*abortButton);
    // A start that fails is told as a failed run: the error note, then the end.
    process->Start();
}

pid_t PAlignProgressWindow::GetAlignerId() const
{
    return process && process->IsRunning() != 0 ? process->GetProcessId() : 0;
}

void PAlignProgressWindow::Reveal(PWR_CButton& button)
{
    button.Enable();
    button.Show();
}

void PAlignProgressWindow::SetStatus(const std::string& text)
{
    statusText->SetText(text);
    statusPanel->Show();
}

std::string PAlignProgressWindow::GetStatusText() const
{
    return statusText->GetText();
}

void PAlignProgressWindow::SetFinished()
{
    finished = true;
    abortButton->Disable();
}

std::int16_t PAlignProgressWindow::PollRun(std::int32_t code)
{
    // A notification that comes once the window closes, or after an abort, is refused.
    if (IsClosed() || (aborted != 0 && !abortAcknowledged && code != kClustalEnd))
        return 0;
    switch (code) {
    case kClustalError: {
        SetFinished();
        const std::string error = rowNames.NamedText(run->GetErrorText().str());
        process->SetRunning(0);
        process->Terminate();
        xvt_dm_post_error("Error: %s", error.c_str());
        break;
    }
    case kClustalStart:
        SetStatus(statusText->GetText());
        names.clear();
        namesStarted = true;
        break;
    case kClustalSequenceName:
        if (namesStarted && !run->GetSeqName().GetName().isNull())
            names.push_back(rowNames.FullName(run->GetSeqName().GetName().str()));
        break;
    case kClustalPairwiseStage:
        SetStatus("Pairwise Alignment in progress ...");
        progressBar->SetTotal(100.0f);
        break;
    case kClustalPairwiseScore:
        TakePairwiseScore();
        break;
    case kClustalMultipleStage:
        SetStatus(" Multiple alignment in progress ... ");
        groupProgress = pairwiseProgress;
        break;
    case kClustalGroup:
        TakeGroupScore();
        break;
    case kClustalTotalScore:
        if (aborted == 0)
            TakeTotalScore();
        break;
    case kClustalEnd:
        EndRun();
        break;
    default:
        break;
    }
    return 1;
}

void PAlignProgressWindow::DrawProgress(int percent)
{
    shownProgress = percent;
    progressBar->DrawValue(static_cast<float>(std::max(percent, 1)));
}

// The pairs bring the bar to 50.
void PAlignProgressWindow::TakePairwiseScore()
{
    const auto score = run->GetPairwiseScore();
    scoreSum += score.GetScore();
    ++pairwiseResults;
    pairwiseProgress += 100.0f / static_cast<float>(count * (count - 1));
    DrawProgress(static_cast<int>(pairwiseProgress));
    AddScoreRow(score.GetFirst(), score.GetSecond(), score.GetScore());
}

// The groups bring it on towards 98.
void PAlignProgressWindow::TakeGroupScore()
{
    const auto score = run->GetGroupScore();
    scoreSum += score.GetScore();
    ++groupResults;
    groupProgress += score.GetFirst() == kGroupOfOneStep ? 1.0f : 50.0f / static_cast<float>(count - 1);
    DrawProgress(std::min(static_cast<int>(groupProgress), 98));
}

void PAlignProgressWindow::TakeTotalScore()
{
    if (scoreSum == 0.0f) {
        xvt_dm_post_error("Sequences are too divergent to be aligned.");
        diverged = true;
        SetFinished();
        doc.DeclineAlignment();
        abortButton->Hide();
        Reveal(*cancelButton);
        SetStatus(kPressCancel);
        process->SetRunning(0);
        return;
    }
    if (shownProgress < 100)
        DrawProgress(99);
    SetStatus("The Alignment Score: " + PNumberText::Of("%-7.2f", static_cast<double>(static_cast<long>(run->GetTotalScore()))));
}

void PAlignProgressWindow::EndRun()
{
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    if (abortAcknowledged && aborted != 0)
        return;
    if (process && process->IsRunning() != 0)
        DrawProgress(100);
    finished = true;
    if (aborted != 0) {
        SetStatus("Aborting alignment ...");
        abortAcknowledged = true;
        return;
    }
    abortButton->Disable();
    abortButton->Hide();
    if (run->GetErrorText().isNull() && !diverged) {
        Reveal(*okButton);
        Reveal(*helpButton);
        Reveal(*cancelButton);
        process->SetRunning(0);
        StartTimer();
        return;
    }
    ticks = kHeldTicks + 1;
    SetStatus(kPressCancel);
    Reveal(*cancelButton);
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
}

void PAlignProgressWindow::AddScoreRow(int first, int second, float score)
{
    const auto known = static_cast<int>(names.size());
    if (names.empty() || first < 1 || second < 1 || first > known || second > known)
        return;
    const int row = rowsShown;
    const UNITS rowHeight = lineHeight + 6;
    if (row >= scoreGrid->GetNumRows()) {
        scoreGrid->SetNumRows(row + 1);
        scoreGrid->SetRowHeight(row, rowHeight);
        const PWR_CRect frame = scoreGrid->GetFrame();
        scoreGrid->Size(PWR_CRect(frame.Left(), frame.Top(), frame.Right(), frame.Top() + rowHeight * (row + 1)));
    }
    const std::string texts[] = {FormattedRow(row + 1), names[static_cast<std::size_t>(first - 1)],
                                 names[static_cast<std::size_t>(second - 1)], PNumberText::Of("%-10.2f", score)};
    for (int column = 0; column < 4; ++column)
        scoreGrid->Insert(new PWR_CText(scoreGrid, PWR_CPoint(0, 0), texts[column]), row, column);
    scroller->EnlargeToFit(scoreGrid->GetFrame());
    // The newest row stays in view.
    if (row >= kShownRows)
        scroller->ScrollTo(PWR_CPoint(0, rowHeight * (row - kShownRows + 1)));
    ++rowsShown;
}

std::vector<std::string> PAlignProgressWindow::GetScoreRows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < rowsShown; ++row) {
        std::string text;
        for (int column = 0; column < 4; ++column) {
            const auto* cell = dynamic_cast<const PWR_CText*>(scoreGrid->GetCell(row, column));
            text += (column > 0 ? "|" : "") + (cell != nullptr ? cell->GetText() : std::string());
        }
        rows.push_back(text);
    }
    return rows;
}

void PAlignProgressWindow::StartTimer()
{
    StopTimer();
    ticks = 0;
    timer = xvt_timer_create(GetPort(), kTickMilliseconds);
}

void PAlignProgressWindow::StopTimer()
{
    if (timer != 0)
        xvt_timer_destroy(timer);
    timer = 0;
}

void PAlignProgressWindow::DoTimer(long timerId)
{
    if (timerId != timer || timer == 0)
        return;
    if (aborted != 0 && !abortAcknowledged)
        PollRun(kClustalEnd);
    if (++ticks <= kHeldTicks)
        return;
    StopTimer();
    if (aborted != 0) {
        Reveal(*cancelButton);
        SetStatus("Now press cancel to exit...        ");
        xvt_app_wait(kAbortPauseMilliseconds);
    }
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
}

void PAlignProgressWindow::DoCommand(long command, void* data)
{
    if (aborted != 0 && !abortAcknowledged)
        return;
    switch (command) {
    case CommandIds::kAbortAlignmentCommand:
        if (abortButton->IsEnabled())
            Abort();
        return;
    case CommandIds::kOkCommand:
        if (TakesCommands() && okButton->IsEnabled())
            Accept();
        return;
    // The close box comes here too: while the aligner runs it does nothing.
    case CommandIds::kCancelCommand:
        if (TakesCommands() && cancelButton->IsEnabled()) {
            doc.DeclineAlignment();
            Close();
        }
        return;
    case CommandIds::kHelpCommand:
        if (TakesCommands() && helpButton->IsEnabled())
            PCGlobalUser::Current().ShowHelpTopic(kHelpTopic);
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

void PAlignProgressWindow::DoKey(const PWR_CKey& key)
{
    if (key.GetChar() == '\r' || key.GetChar() == '\n') {
        if (abortButton->IsEnabled())
            DoCommand(CommandIds::kAbortAlignmentCommand);
        else if (TakesCommands())
            DoCommand(okButton->IsEnabled() ? CommandIds::kOkCommand : CommandIds::kCancelCommand);
        return;
    }
    PWR_PCWindow::DoKey(key);
}

// Ends our aligner, by its process id; the first tick runs the end of the run.
void PAlignProgressWindow::Abort()
{
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    abortButton->Disable();
    abortAcknowledged = false;
    aborted = 1;
    if (process) {
        process->Terminate();
        process->SetRunning(0);
    }
    StartTimer();
}

void PAlignProgressWindow::Accept()
{
    if (!host.GetDependents().ConfirmAndClose(PSequenceDependents::kWindows) || !SaveReplacedAlignment())
        return;
    doc.AcceptAlignment();
    Close();
}

// Cancel, in the question or in the save box, keeps the window and the alignment it would replace.
bool PAlignProgressWindow::SaveReplacedAlignment()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set == nullptr)
        return true;
    PSequenceWindow* window = doc.GetWindow();
    const bool edited = (window != nullptr && window->IsAlignmentModified()) || set->IsModified() != 0;
    const bool unnamed = set->IsNamed() == 0;
    if (!edited && !unnamed)
        return true;
    switch (xvt_dm_post_ask("Save", "Discard", "Cancel", "Save changes to \"%s\" before closing?", "Alignment")) {
    case RESP_DEFAULT: {
        if (!unnamed)
            return doc.GetHost().SaveAlignment();
        PFileLocation spec{doc.GetHost().GetDefaultFolder(), "aln", ""};
        if (!doc.GetHost().AskSaveFile(spec, {}))
            return false;
        const RWCString former = set->GetPath();
        set->SetPath(RWCString(spec.GetPath()));
        if (doc.GetHost().SaveAlignment())
            return true;
        set->SetPath(former);
        return false;
    }
    case RESP_2:
        set->SetModified(0);
        if (window != nullptr)
            window->SetAlignmentModified(false);
        doc.MarkSaved();
        return true;
    default:
        return false;
    }
}
