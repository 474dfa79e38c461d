#include "search_gui/PSearchProgressWindow.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "platform/toolkit/xvt_app.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PRaisedRect.h"

namespace {

using Light = PSearchProgress::Light;

constexpr int kSearchProgressWidth = 435;
constexpr int kSearchProgressHeight = 402;
constexpr UNITS kSearchProgressCaption = 16;
constexpr UNITS kRowTop = kSearchProgressCaption + 40;
constexpr UNITS kRowStep = 26;
constexpr UNITS kSenseColumn = 136;
constexpr UNITS kAntisenseColumn = 204;
constexpr UNITS kButtonsX = 358;
constexpr int kLevels = 6;
constexpr COLOR kDoneGreen = XvtMakeColor(0, 153, 68);

constexpr const char* kRowLabels[PSearchProgress::kRows] = {
    "Total Possible", "Tm",           "GC%",           "Degeneracy",    "3' End Stability", "GC Clamp",
    "Redundancy",     "Repeats/Runs", "Dimer/Hairpin", "False Priming", "Optimal Primers"};
constexpr const char* kLevelLabels[kLevels] = {"Very High", "High", "Moderate", "Low", "Very Low", "Manual"};

COLOR ColorOf(Light light)
{
    switch (light) {
    case Light::kRunning: return COLOR_RED;
    case Light::kDone: return kDoneGreen;
    default: return COLOR_LTGRAY;
    }
}

// Rejections are red; the totals and the rest black.
PWR_CEnvironment FigureEnvironment(int row)
{
    PWR_CEnvironment environment = PCGlobalUser::Current().GetDefaultEnvironment();
    const bool rejection = row > 0 && row < PSearchProgress::kRows - 1;
    environment.SetForegroundColor(rejection ? COLOR_RED : COLOR_BLACK);
    return environment;
}

std::string FigureText(const std::optional<int64_t>& value)
{
    return value ? std::to_string(*value) : std::string();
}

PSearchProgressWindow::TimeSource& ChosenClock()
{
    static PSearchProgressWindow::TimeSource clock;
    return clock;
}

} // namespace

PSearchProgressWindow::PSearchProgressWindow(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria)
    : PWR_PCWindow(nullptr, MakeScreenRect(kSearchProgressWidth, kSearchProgressHeight), "Search Progress", WSF_NONE, W_MODAL,
                   CommandIds::kMainMenuBar, DialogParentWindow()),
      designDocument(document),
      engine(std::make_unique<PSearchEngine>(document, std::move(criteria), *this))
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildStatusPanel();
    BuildResultsPanel();
    BuildStringencyPanel();
    BuildPairsPanel();
    BuildButtons();
    // Registered for the window's life: closing the document stops the search and any accept.
    designDocument.AttachSearch(engine.get());
    PushShown();
}

PSearchProgressWindow::~PSearchProgressWindow()
{
    if (PPrimerDesignDoc* document = engine->GetDocument())
        document->DetachSearch(engine.get());
}

void PSearchProgressWindow::StartSearch(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria)
{
    auto* window = new PSearchProgressWindow(document, std::move(criteria));
    window->hiddenUntil = Now() + kShowDelay;
    window->RunSearch();
    window->FinishHiddenStart();
}

void PSearchProgressWindow::SetClock(TimeSource clock)
{
    ChosenClock() = std::move(clock);
}

PSearchProgressWindow::TimePoint PSearchProgressWindow::Now()
{
    const TimeSource& clock = ChosenClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

// A quick success needs no look at the figures; a failure or an abort is told in the window.
void PSearchProgressWindow::FinishHiddenStart()
{
    if (hiddenUntil && succeeded && !abortRequested) {
        Accept();
        return;
    }
    hiddenUntil.reset();
    Show();
    DoModal();
}

void PSearchProgressWindow::ShowRunning()
{
    started = true;
    running = true;
    Show();
    Repaint();
}

void PSearchProgressWindow::BuildStatusPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 10, 340, 40));
    statusText = new PWR_CText(panel, PWR_CPoint(8, 8), shown.status);
}

void PSearchProgressWindow::BuildResultsPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(10, 50, 300, kSearchProgressHeight - 12), "Primer Search Results:");
    new PWR_CText(panel, PWR_CPoint(28, kSearchProgressCaption + 6), "Remaining");
    new PWR_CText(panel, PWR_CPoint(28, kSearchProgressCaption + 20), "/Rejected");
    new PWR_CText(panel, PWR_CPoint(kSenseColumn, kSearchProgressCaption + 20), "Sense:");
    new PWR_CText(panel, PWR_CPoint(kAntisenseColumn, kSearchProgressCaption + 20), "Anti-sense:");
    for (int row = 0; row < kRows; ++row) {
        const UNITS y = kRowTop + row * kRowStep;
        if (row > 0)
            criterionLights[static_cast<std::size_t>(row)] = new PRaisedRect(panel, PWR_CPoint(6, y), COLOR_LTGRAY);
        new PWR_CText(panel, PWR_CPoint(28, y + 1), kRowLabels[row]);
        for (const bool sense : {true, false})
            figureTexts[sense ? 0 : 1][static_cast<std::size_t>(row)] = new PWR_CText(
                panel, PWR_CPoint(sense ? kSenseColumn : kAntisenseColumn, y + 1), "", FigureEnvironment(row));
    }
}

void PSearchProgressWindow::BuildStringencyPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(310, 80, kSearchProgressWidth - 10, 80 + kSearchProgressCaption + 12 + kLevels * 24),
                                      "Stringency:");
    for (int level = 0; level < kLevels; ++level) {
        const UNITS y = kSearchProgressCaption + 8 + level * 24;
        levelLights[static_cast<std::size_t>(level)] = new PRaisedRect(panel, PWR_CPoint(8, y), COLOR_LTGRAY);
        new PWR_CText(panel, PWR_CPoint(30, y + 1), kLevelLabels[level]);
    }
}

void PSearchProgressWindow::BuildPairsPanel()
{
    auto* panel = new PWR_PShadowRect(this, PWR_CRect(310, 260, kSearchProgressWidth - 10, 340), "Primer Pairs:");
    pairLight = new PRaisedRect(panel, PWR_CPoint(8, kSearchProgressCaption + 8), COLOR_LTGRAY);
    new PWR_CText(panel, PWR_CPoint(30, kSearchProgressCaption + 9), "Pairs Found");
    pairsFoundText = new PWR_CText(panel, PWR_CPoint(30, kSearchProgressCaption + 33), "");
}

void PSearchProgressWindow::BuildButtons()
{
    abortButton = new PWR_CButton(this, PWR_CPoint(kButtonsX, 10), 903, CommandIds::kAbortSearchCommand);
    acceptButton = new PWR_CButton(this, PWR_CPoint(kButtonsX, 10), 900, CommandIds::kOkCommand);
    closeButton = new PWR_CButton(this, PWR_CPoint(kButtonsX, 44), 901, CommandIds::kCancelCommand);
    acceptButton->Hide();
    closeButton->Hide();
}

void PSearchProgressWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kAbortSearchCommand:
        RequestAbort();
        return;
    case CommandIds::kOkCommand:
        Accept();
        return;
    case CommandIds::kCancelCommand:
        // While the search runs the window stays: closing it is asking to abort.
        running ? RequestAbort() : Close();
        return;
    case CommandIds::kRunSearchCommand:
        RunSearch();
        return;
    case NULLcmd:
    case MODELcmd:
        return;
    default:
        PWR_PCWindow::DoCommand(command, data);
    }
}

// The window runs its search once.
void PSearchProgressWindow::RunSearch()
{
    if (started)
        return;
    started = true;
    running = true;
    succeeded = engine->Run();
    running = false;
    if (PPrimerDesignDoc* document = engine->GetDocument())
        document->AttachSearch(engine.get());
    FinishButtons();
    xvt_win_set_cursor(GetPort(), CURSOR_ARROW);
    PushShown();
}

void PSearchProgressWindow::RequestAbort()
{
    if (!running || abortRequested)
        return;
    abortRequested = true;
    abortButton->Disable();
    SetStatus("Aborting search ...");
    xvt_win_set_cursor(GetPort(), CURSOR_WAIT);
    PushShown();
}

void PSearchProgressWindow::Accept()
{
    if (!succeeded || running)
        return;
    engine->AcceptResults();
    Close();
}

void PSearchProgressWindow::FinishButtons()
{
    abortButton->Disable();
    abortButton->Hide();
    if (succeeded && !abortRequested)
        acceptButton->Show();
    closeButton->Show();
}

void PSearchProgressWindow::SetStatus(const std::string& text)
{
    shown.status = text;
}

void PSearchProgressWindow::ClearFigures()
{
    shown.figures = {};
}

void PSearchProgressWindow::SetFigure(bool sense, int row, int64_t value)
{
    if (row >= 0 && row < kRows)
        shown.figures[sense ? 0 : 1][static_cast<std::size_t>(row)] = value;
}

void PSearchProgressWindow::SetCriterionLight(int row, Light light)
{
    if (row > 0 && row < kRows)
        shown.criterionLights[static_cast<std::size_t>(row)] = light;
}

void PSearchProgressWindow::SetLevelLight(int level, Light light)
{
    if (level >= 0 && level < kLevels)
        shown.levelLights[static_cast<std::size_t>(level)] = light;
}

void PSearchProgressWindow::SetPairLight(Light light)
{
    shown.pairLight = light;
}

void PSearchProgressWindow::SetPairsFound(int64_t count)
{
    shown.pairsFound = count;
}

void PSearchProgressWindow::Redraw()
{
    RepaintWhenDue();
}

bool PSearchProgressWindow::PollAbort()
{
    RepaintWhenDue();
    return abortRequested;
}

void PSearchProgressWindow::RepaintWhenDue()
{
    const TimePoint now = Now();
    if (hiddenUntil) {
        if (now < *hiddenUntil)
            return;
        hiddenUntil.reset();
        Show();
        Repaint();
        return;
    }
    if (now - lastRepaint >= kRepaintInterval)
        Repaint();
}

void PSearchProgressWindow::Repaint()
{
    PushShown();
    ++repaints;
    xvt_app_process_pending_events();
    lastRepaint = Now();
}

void PSearchProgressWindow::PushShown()
{
    if (!drawnOnce || drawn.status != shown.status)
        statusText->SetText(shown.status);
    for (std::size_t column = 0; column < 2; ++column) {
        for (std::size_t row = 0; row < kRows; ++row) {
            if (!drawnOnce || drawn.figures[column][row] != shown.figures[column][row])
                figureTexts[column][row]->SetText(FigureText(shown.figures[column][row]));
        }
    }
    for (std::size_t row = 1; row < kRows; ++row) {
        if (!drawnOnce || drawn.criterionLights[row] != shown.criterionLights[row])
            criterionLights[row]->SetColor(ColorOf(shown.criterionLights[row]));
    }
    for (std::size_t level = 0; level < kLevels; ++level) {
        if (!drawnOnce || drawn.levelLights[level] != shown.levelLights[level])
            levelLights[level]->SetColor(ColorOf(shown.levelLights[level]));
    }
    if (!drawnOnce || drawn.pairLight != shown.pairLight)
        pairLight->SetColor(ColorOf(shown.pairLight));
    // The count stays until a later pairing writes a new one.
    if (shown.pairsFound && (!drawnOnce || drawn.pairsFound != shown.pairsFound))
        pairsFoundText->SetText(FigureText(shown.pairsFound));
    drawn = shown;
    drawnOnce = true;
}

std::string PSearchProgressWindow::GetStatusText() const
{
    return statusText->GetText();
}

std::string PSearchProgressWindow::GetFigureText(bool sense, int row) const
{
    return figureTexts[sense ? 0 : 1][static_cast<std::size_t>(row)]->GetText();
}

std::string PSearchProgressWindow::GetPairsFoundText() const
{
    return pairsFoundText->GetText();
}

COLOR PSearchProgressWindow::GetCriterionColor(int row) const
{
    return criterionLights[static_cast<std::size_t>(row)]->GetColor();
}

COLOR PSearchProgressWindow::GetLevelColor(int level) const
{
    return levelLights[static_cast<std::size_t>(level)]->GetColor();
}

COLOR PSearchProgressWindow::GetPairColor() const
{
    return pairLight->GetColor();
}
