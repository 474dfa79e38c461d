#pragma once
// The "Print Search Results" dialog: which result list, which entries (the marked ones or all)
// and which layout (the table, the sequence with the primers marked on it, or both), and the
// report it prints. Every page is drawn from its page index, and all pages print.
#include "search/PResultsReportLayout.h"
#include "widgets/PReportDialog.h"

#include <vector>

class PCRadioGroup;
class PPrimerDesignDoc;
class RWCollectable;

class PPrintSearchResultsDialog : public PReportDialog {
public:
    // The kind of list printed: 0 pairs, 1 sense primers, 2 anti-sense primers.
    enum ListKind { kPairList = 0, kSenseList = 1, kAntisenseList = 2 };

    // Runs the dialog modally; Print prints before the dialog closes. Made with new, the class
    // library deletes it.
    explicit PPrintSearchResultsDialog(PPrimerDesignDoc& design);

    void DoCommand(long command, void* data = nullptr) override;

    PCRadioGroup* GetPrintGroup() const { return printGroup; }
    PCRadioGroup* GetSelectionGroup() const { return selectionGroup; }
    PCRadioGroup* GetLayoutGroup() const { return layoutGroup; }
    long GetListButton(ListKind kind) const { return listButtons[kind]; }
    long GetMarkedButton() const { return markedButton; }
    long GetAllButton() const { return allButton; }
    ListKind GetListKind() const;
    PResultsReportLayout::Layout GetLayout() const;
    // The entries printed, in the list's order: all of the chosen list, or its marked ones.
    std::vector<RWCollectable*> PrintedItems() const;

private:
    struct Geometry;

    void BuildControls();
    void ChooseFirstList();
    void ApplyMarkedRule();
    // Asks for the next page while pages remain.
    void DrawPage(const Page& page) override;
    // Draws the heading lines; returns where the tables start.
    long DrawPageHeader(const Geometry& page) const;
    void DrawSequenceLines(const Geometry& page, const PResultsReportLayout::Page& part,
                           const std::vector<RWCollectable*>& items) const;
    void DrawPrimerTable(const Geometry& page, const std::vector<RWCollectable*>& items, std::size_t first,
                         std::size_t count) const;
    void DrawPairTable(const Geometry& page, const std::vector<RWCollectable*>& items, std::size_t first,
                       std::size_t count) const;

    PPrimerDesignDoc& design;
    PCRadioGroup* printGroup = nullptr;
    PCRadioGroup* selectionGroup = nullptr;
    PCRadioGroup* layoutGroup = nullptr;
    long listButtons[3] = {0, 0, 0};
    long markedButton = 0;
    long allButton = 0;
    long tableButton = 0;
    long sequenceButton = 0;
    long bothButton = 0;
};
