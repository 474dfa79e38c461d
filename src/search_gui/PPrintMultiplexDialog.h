#pragma once
// The "Print Multiplex" dialog and the report it prints of a multiplex window's set: the
// working sequence with the set's primers marked along it, the table of the primers and the
// cross dimers among them, each section chosen by its box. The search criteria are read once
// when printing starts; every page of the report prints.
#include "search/PMultiplexReportLayout.h"
#include "widgets/PReportDialog.h"

#include <string>
#include <vector>

class PMultiplexWindow;
class PWR_CButton;
class PWR_NCheckBox;

class PPrintMultiplexDialog : public PReportDialog {
public:
    // Runs the dialog modally; Print prints before the dialog closes. Made with new, the class
    // library deletes it.
    explicit PPrintMultiplexDialog(PMultiplexWindow& window);

    void DoCommand(long command, void* data = nullptr) override;

    PWR_NCheckBox* GetSequenceBox() const { return sequenceBox; }
    PWR_NCheckBox* GetTableBox() const { return tableBox; }
    PWR_NCheckBox* GetCrossDimersBox() const { return crossDimersBox; }
    PWR_CButton* GetPrintButton() const { return printButton; }

private:
    struct Sheet;

    void BuildControls();
    void FollowBoxes();
    void PrintReport() override;
    // Asks for the next page while content remains.
    void DrawPage(const Page& page) override;
    PMultiplexReportLayout::Content Content(const Sheet& sheet) const;
    void DrawSequence(const Sheet& sheet, std::size_t firstLine, std::size_t lineCount) const;
    void DrawTable(const Sheet& sheet, const PMultiplexReportLayout::Page& rows, const std::vector<bool>& longRows) const;
    void DrawCrossDimers(const Sheet& sheet, long headingY, std::size_t firstDimer, std::size_t count) const;
    void DrawDimer(const Sheet& sheet, std::size_t index, long top) const;

    PMultiplexWindow& window;
    std::string sequenceName;
    PWR_NCheckBox* sequenceBox = nullptr;
    PWR_NCheckBox* tableBox = nullptr;
    PWR_NCheckBox* crossDimersBox = nullptr;
    PWR_CButton* printButton = nullptr;
    // The longest primer of the search criteria, read when printing starts.
    long longestSearchLength = 0;
};
