#pragma once
// The "Print Primer" dialog of a design document: which primers of the current pair the
// "Primer Analysis Report" covers and whether it lists every secondary structure or the most
// stable one of each kind. OK prints the report (to a printer, or to a PDF file the user names
// when there is none) and closes; Cancel closes without printing.
#include "primer_gui/PDependentWindow.h"
#include "search_gui/PPrimerReportPrinter.h"

class PCRadioGroup;
class PPrimerDesignDocument;

class PPrintPrimerDialog : public PDependentWindow {
public:
    // Opens the dialog on the document's current pair, records it with the document and runs
    // it; the report has printed when it returns. Nothing opens without a current pair shown in
    // the design window.
    static void Open(PPrimerDesignDocument& document);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    // Draws the page the print manager is printing and asks for the next while pages remain.
    void DrawReport();

    PCRadioGroup* GetPrimerChoice() const { return primerChoice; }
    PCRadioGroup* GetStructureChoice() const { return structureChoice; }
    PPrimerReportPrinter::Choices GetChoices() const;

private:
    explicit PPrintPrimerDialog(PPrimerDesignDocument& document);
    void BuildControls();
    void PrintReport();

    PPrimerDesignDocument& document;
    PCRadioGroup* structureChoice = nullptr;
    PCRadioGroup* primerChoice = nullptr;
    long senseId = 0;
    long antisenseId = 0;
    long pairId = 0;
    long mostStableId = 0;
    long allId = 0;
};
