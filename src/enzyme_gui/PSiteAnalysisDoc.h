#pragma once

#include "enzyme_gui/PEnzymeListModel.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CDocument.h"

#include <memory>
#include <string>
#include <string_view>

class PSequenceDoc;
class PSiteAnalysisWindow;
class PSitesWindow;

// The enzyme and motif analysis as a class-library document: it holds the lists (each with
// the controller through which windows change it), the results of the last searches and the
// windows that work on them. The application keeps one from start-up to shut-down.
class PSiteAnalysisDoc : public PWR_CDocument {
public:
    PSiteAnalysisDoc(PWR_CApplication* application, long id, PSequenceDoc& sequences,
                     std::unique_ptr<PSiteAnalysisModel> model);
    ~PSiteAnalysisDoc() override;

    PSiteAnalysisModel& GetModel() { return *model; }
    PWR_CController& GetController(PEnzymeList::Kind kind)
    {
        return kind == PEnzymeList::enzymes ? enzymeController : motifController;
    }
    long GetEnzymeControllerId() const { return enzymeController.GetId(); }

    // The text to analyse, as the sequence document shows it now.
    void SetSequence(const std::string& text);
    // The user's number of the current sequence's first base: 1 by default, never 0.
    long GetCurrentFirstBaseNumber() const;

    // The analysis window of the kind, run modally; the application has pointed the document
    // at the current DNA sequence.
    void OpenAnalysisWindow(PEnzymeList::Kind kind);
    // The search an analysis window asks for; the window closes first. A text longer than
    // PSiteSearch::quickTextLength is searched under a progress window that can cancel it; a
    // cancel keeps the previous results. From the document's own window (openSitesWindow) the
    // result then shows in a new sites window.
    void FindSites(std::string_view text, PEnzymeList::Kind kind, std::int32_t offset, std::int32_t maxSites,
                   bool openSitesWindow, PSiteAnalysisWindow& asking);
    PSitesWindow* GetSitesWindow() const { return sitesWindow; }
    PSiteAnalysisWindow* GetAnalysisWindow() const { return analysisWindow; }
    // The window is going.
    void ForgetWindow(const PWR_CWindow* window);

    // With testOnly, whether any window of the document is open; otherwise closes them all
    // and answers true.
    bool CloseWindows(bool testOnly);

    // Writes ENZYME.TBL and MOTIF.TBL. A file that cannot be written is named and left as it
    // was, and the user may try again; false when the user gave up, with the lists still held.
    bool WriteTables();

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;

private:
    std::unique_ptr<PSiteAnalysisModel> model;
    PSequenceDoc& sequences;
    PEnzymeListModel enzymeModel;
    PEnzymeListModel motifModel;
    PWR_CController enzymeController{&enzymeModel};
    PWR_CController motifController{&motifModel};
    PSiteAnalysisWindow* analysisWindow = nullptr;
    PSitesWindow* sitesWindow = nullptr;
};
