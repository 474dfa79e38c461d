#pragma once
// The "Hybridization Time" window of a design document: a probe's length and concentration
// in, the half-time T1/2 and the time T of five half-lives out. It changes no data.
#include "primer_gui/PDependentWindow.h"

class PWR_CText;
class PWR_PNLineText;

class PHybridizationTimeDialog : public PDependentWindow {
public:
    // Shows the figures of the length and concentration at once; an alignment design has no
    // graphs to offer.
    PHybridizationTimeDialog(PWR_CDocument& document, int primerLength, double concentration, bool alignmentDesign);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_PNLineText* GetLengthField() const { return lengthField; }
    PWR_PNLineText* GetConcentrationField() const { return concentrationField; }
    PWR_CText* GetHalfTimeText() const { return halfTimeText; }
    PWR_CText* GetTotalTimeText() const { return totalTimeText; }

private:
    void BuildViews(int primerLength, double concentration);
    void DisableForeignItems(bool alignmentDesign);
    void ShowTimes();

    PWR_PNLineText* lengthField = nullptr;
    PWR_PNLineText* concentrationField = nullptr;
    PWR_CText* halfTimeText = nullptr;
    PWR_CText* totalTimeText = nullptr;
};
