#pragma once
// The "Print Multiplex" dialog and the report it prints of a multiplex window's set: the
// working sequence with the set's primers marked along it, the table of the primers and the
// cross dimers among them, each section chosen by its box. The search criteria are read once
// when printing starts; every page of the report prints.
#include "platform/classlib/PWR_PCWindow.h"
#include "search/PMultiplexReportLayout.h"

#include <string>
#include <vector>

class PMultiplexWindow;
class PWR_CButton;
class PWR_NCheckBox;

class PPrintMultiplexDialog : public PWR_PCWindow {
public:
    // Runs the dialog modally; Print prints before the dialog closes. Made with new, the class
    // library deletes it.
    explicit PPrintMultiplexDialog(PMultiplexWindow& window);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    // Draws the page the print manager is printing and asks for the next while content remains.
    void DrawReport();

    PWR_NCheckBox* GetSequenceBox() const { return sequenceBox; }
    PWR_NCheckBox* GetTableBox() const { return tableBox; }
    PWR_NCheckBox* GetCrossDimersBox() const { return crossDimersBox; }
    PWR_CButton* GetPrintButton() const { return printButton; }

private:
    struct Page;

    void BuildControls();
    void FollowBoxes();
    void PrintReport();
    PMultiplexReportLayout::Content Content(const Page& page) const;
    void DrawTitle(const Page& page) const;
    void DrawSequence(const Page& page, std::size_t firstLine, std::size_t lineCount) const;
    void DrawTable(const Page& page, const PMultiplexReportLayout::Page& rows, const std::vector<bool>& longRows) const;
    void DrawCrossDimers(const Page& page, long headingY, std::size_t firstDimer, std::size_t count) const;
    void DrawDimer(const Page& page, std::size_t index, long top) const;

    PMultiplexWindow& window;
    std::string sequenceName;
    PWR_NCheckBox* sequenceBox = nullptr;
    PWR_NCheckBox* tableBox = nullptr;
    PWR_NCheckBox* crossDimersBox = nullptr;
    PWR_CButton* printButton = nullptr;
    // The longest primer of the search criteria, read when printing starts.
    long longestSearchLength = 0;
};
