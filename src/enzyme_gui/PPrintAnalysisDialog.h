#pragma once
// The "Print Restriction Enzyme Analysis" or "Print Motif Analysis" dialog and the report it
// prints from the last search of its kind: the table of the items found with their positions,
// the sequence in lines of 100 bases with the sites marked and named, or the items not found.
// Every page of the chosen section prints.

#include "enzyme/PEnzymeList.h"
#include "enzyme/PSiteSearchResult.h"
#include "widgets/PReportDialog.h"

#include <string>

class PCRadioGroup;

class PPrintAnalysisDialog : public PReportDialog {
public:
    // Runs the dialog modally; Print prints before the dialog closes. Made with new, the class
    // library deletes it.
    PPrintAnalysisDialog(PSiteSearchResult result, std::string sequenceName);

    PCRadioGroup* GetSectionGroup() const { return sectionGroup; }
    long GetTableButton() const { return tableButton; }
    long GetSequenceButton() const { return sequenceButton; }
    long GetAbsentButton() const { return absentButton; }

private:
    void BuildControls();
    void PrintReport() override;
    void DrawPage(const Page& page) override;
    // Each draws its part of page p and asks for the next page while content remains.
    void DrawSequenceSection(WINDOW port, const Page& page, long p);
    void DrawTableSection(WINDOW port, const Page& page, long p) const;
    void DrawNonCutterSection(WINDOW port, const Page& page, long p) const;
    // Asked once a print, when a line's labels do not fit on a page; false for Cancel.
    bool ContinueWithoutLabels();

    const PSiteSearchResult result;
    PEnzymeList::Kind kind;
    std::string sequenceName;
    PCRadioGroup* sectionGroup = nullptr;
    long tableButton = 0;
    long sequenceButton = 0;
    long absentButton = 0;
    bool overflowAsked = false;
};
