#pragma once
// The "Print Sequence" dialog and the "Sequence Report" it prints: a title, the sequence's name,
// optionally its header lines, and the sequence in numbered lines of letter groups, optionally
// with the complementary strand and the protein translation under each line.
#include "widgets/PReportDialog.h"

#include <string>

class PSequenceDoc;
class PWR_CRadioGroup;
class PWR_NCheckBox;

class PPrintSequenceDialog : public PReportDialog {
public:
    // Runs the dialog modally; OK prints before the dialog closes.
    explicit PPrintSequenceDialog(PSequenceDoc& doc);


    PWR_NCheckBox* GetHeaderBox() const { return headerBox; }
    PWR_NCheckBox* GetTranslationBox() const { return translationBox; }
    PWR_CRadioGroup* GetStrandGroup() const { return strandGroup; }
    long GetDoubleStrandedId() const { return doubleStrandedId; }

private:
    struct Body;

    void DrawPage(const Page& page) override;
    Body MakeBody(WINDOW port) const;
    void DrawSequenceLine(WINDOW port, const Body& body, std::size_t line, long left, long y) const;

    PSequenceDoc& doc;
    PWR_NCheckBox* headerBox = nullptr;
    PWR_NCheckBox* translationBox = nullptr;
    PWR_CRadioGroup* strandGroup = nullptr;
    long singleStrandedId = 0;
    long doubleStrandedId = 0;
};
