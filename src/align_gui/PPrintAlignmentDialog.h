#pragma once
// The "Print Alignment" dialog and the "Multiple Sequence Alignment Report" it prints: on each
// page a title and the name of the alignment, then blocks of 70 columns (seven groups of ten)
// or 60 (twenty groups of three, as the editor groups them), each with the chosen consensus
// lines, a ruler of column numbers between two rules, and one line per row with its name.

#include "widgets/PReportDialog.h"

#include <string>

class PSequenceDoc;
class PWR_CButton;
class PWR_NCheckBox;

class PPrintAlignmentDialog : public PReportDialog {
public:
    // Runs the dialog modally; Print prints before the dialog closes.
    explicit PPrintAlignmentDialog(PSequenceDoc& doc);

    void DoCommand(long command, void* data = nullptr) override;

    PWR_NCheckBox* GetMajorityBox() const { return majorityBox; }
    PWR_NCheckBox* GetMinorityBox() const { return minorityBox; }
    PWR_CButton* GetPrintButton() const { return printButton; }

    // The ruler over a block that starts at `firstColumn` (0-based) and shows `shownColumns`
    // columns in groups of `groupSize`: each tenth column's number stands over its letter.
    static std::string RulerText(std::size_t firstColumn, std::size_t shownColumns, std::size_t groupSize);

private:
    struct Grid;

    bool AnyConsensus() const;
    // Asks for the next page while blocks remain.
    void DrawPage(const Page& page) override;
    void DrawBlock(const Grid& grid, std::size_t firstColumn, std::size_t firstRow, std::size_t rowCount,
                   long top) const;
    void DrawGroups(const Grid& grid, const std::string& text, long y) const;

    PSequenceDoc& doc;
    PWR_NCheckBox* majorityBox = nullptr;
    PWR_NCheckBox* minorityBox = nullptr;
    PWR_CButton* printButton = nullptr;
};
