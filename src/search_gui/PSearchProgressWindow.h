#pragma once

#include "platform/classlib/PWR_PCWindow.h"
#include "search/PSearchProgress.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class PPrimerDesignDoc;
class PRaisedRect;
class PSearchCriteria;
class PSearchEngine;
class PWR_CButton;
class PWR_CText;

// "Search Progress": runs the automatic primer search and shows it as it goes (a status line,
// each strand's candidates and rejections, lights for the criteria, the stringency levels and
// the pairing, the pairs found). Abort stops the search at its next poll; after a successful run
// OK hands the results to the design document, which replaces its own, and Close drops them.
// What the search shows reaches the screen at most every kRepaintInterval, so drawing never
// slows the search.
class PSearchProgressWindow : public PWR_PCWindow, public PSearchProgress {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using TimeSource = std::function<TimePoint()>;

    static constexpr std::chrono::milliseconds kRepaintInterval{50};
    // A search started by the Search command shows its window only once it has run this long.
    static constexpr std::chrono::milliseconds kShowDelay{300};

    // Builds the window; the search runs only on the run command (kRunSearchCommand). Without
    // criteria the window only shows what a caller's own search reports to it.
    PSearchProgressWindow(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria);
    ~PSearchProgressWindow() override;

    // The Search command's start: the search runs at once, its window hidden until kShowDelay
    // has passed. A search that succeeds sooner hands its results to the document as OK would;
    // any other stays in the window, which waits modally for the user.
    static void StartSearch(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria);
    // The time the window measures its waits by; an empty clock is the steady clock. Tests
    // stand in for it so that whether the window shows never depends on the machine's speed.
    static void SetClock(TimeSource clock);

    // Shown without a modal loop for a search that a caller runs and reports to the window.
    void ShowRunning();

    void DoCommand(long command, void* data = nullptr) override;

    void SetStatus(const std::string& text) override;
    void ClearFigures() override;
    void SetFigure(bool sense, int row, int64_t value) override;
    void SetCriterionLight(int row, Light light) override;
    void SetLevelLight(int level, Light light) override;
    void SetPairLight(Light light) override;
    void SetPairsFound(int64_t count) override;
    void Redraw() override;
    bool PollAbort() override;

    bool IsRunning() const { return running; }
    bool HasRun() const { return started && !running; }
    bool IsSucceeded() const { return succeeded; }
    std::string GetStatusText() const;
    std::string GetFigureText(bool sense, int row) const;
    std::string GetPairsFoundText() const;
    COLOR GetCriterionColor(int row) const;
    COLOR GetLevelColor(int level) const;
    COLOR GetPairColor() const;
    PWR_CButton* GetAbortButton() const { return abortButton; }
    PWR_CButton* GetAcceptButton() const { return acceptButton; }
    PWR_CButton* GetCloseButton() const { return closeButton; }
    // How often what the search showed was drawn.
    long GetRepaintCount() const { return repaints; }

private:
    struct Shown {
        std::string status = "Searching...";
        std::array<std::array<std::optional<int64_t>, kRows>, 2> figures{};
        std::array<Light, kRows> criterionLights{};
        std::array<Light, 6> levelLights{};
        Light pairLight = Light::kIdle;
        std::optional<int64_t> pairsFound;
    };

    void BuildStatusPanel();
    void BuildResultsPanel();
    void BuildStringencyPanel();
    void BuildPairsPanel();
    void BuildButtons();
    void RunSearch();
    // After a run started hidden: the results accepted, or the window shown to the user.
    void FinishHiddenStart();
    void RequestAbort();
    void Accept();
    void FinishButtons();
    // Puts what changed since the last time into the views.
    void PushShown();
    // The same, then lets the views draw and the user's clicks arrive.
    void Repaint();
    void RepaintWhenDue();
    static TimePoint Now();

    PPrimerDesignDoc& designDocument;
    std::unique_ptr<PSearchEngine> engine;
    Shown shown;
    Shown drawn;
    bool drawnOnce = false;
    PWR_CText* statusText = nullptr;
    std::array<std::array<PWR_CText*, kRows>, 2> figureTexts{};
    std::array<PRaisedRect*, kRows> criterionLights{};
    std::array<PRaisedRect*, 6> levelLights{};
    PRaisedRect* pairLight = nullptr;
    PWR_CText* pairsFoundText = nullptr;
    PWR_CButton* abortButton = nullptr;
    PWR_CButton* acceptButton = nullptr;
    PWR_CButton* closeButton = nullptr;
    // While set, the window stays hidden and lets no events run until this time.
    std::optional<TimePoint> hiddenUntil;
    TimePoint lastRepaint{};
    long repaints = 0;
    bool abortRequested = false;
    bool started = false;
    bool running = false;
    bool succeeded = false;
};
