#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <array>
#include <memory>

class PPreferences;
class PSequenceDocument;
class PWR_PNLineText;

// The "Rating Parameters" window: the single-primer and pair rating formulas with the four
// weights as entry fields in them. OK hands the weights to the preferences model.
class PRatingParametersWindow : public PWR_PCWindow {
public:
    enum Weight { Dimer, Hairpin, FalsePriming, CrossDimer, WeightCount };

    // Runs modally; returns when the window has closed.
    explicit PRatingParametersWindow(PSequenceDocument& document);
    ~PRatingParametersWindow() override;

    void SetPreferences(const PPreferences& preferences);
    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_PNLineText* GetField(Weight weight) const { return fields[weight]; }

private:
    PWR_CSubview* BuildFormulas();
    void BuildButtons(const PWR_CRect& above);
    void ShowWeights(const std::array<float, WeightCount>& weights);
    void Store();

    PSequenceDocument& sequenceDocument;
    std::unique_ptr<PPreferences> workingCopy;
    std::array<PWR_PNLineText*, WeightCount> fields{};
};
