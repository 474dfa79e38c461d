#pragma once

#include "enzyme/PEnzymeFilter.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <array>
#include <vector>

class PCRadioGroup;
class PEnzyme;
class PSiteAnalysisDoc;
class PSiteAnalysisWindow;
class PWR_CText;
class PWR_NCheckBox;
class PWR_NLineText;
class PWR_NListBox;
class RWCollection;

// "Filter Enzymes": lists the enzymes that pass the filters switched on, at once after every
// change; OK makes exactly them the chosen enzymes and refreshes the analysis window.
class PFilterEnzymesDialog : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 29;
    static constexpr int maxOverhangLetters = 50;
    // The heat the enzyme editors name too: "Heat inactivated by 20' at 65 °C".
    static constexpr const char* heatText = "Inactivated by 20' at 65 ";

    PFilterEnzymesDialog(PSiteAnalysisDoc& doc, PSiteAnalysisWindow& owner);

    // Filters `items` and runs the dialog modally; returns when it has closed.
    void Run(const RWCollection& items);

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_NListBox* GetResultList() const { return resultList; }
    PWR_NCheckBox* GetLengthBox() const { return lengthBox; }
    // The box of sites of that many bases, 4 to 13.
    PWR_NCheckBox* GetLengthBox(int bases) const
    {
        return lengthBoxes[static_cast<std::size_t>(bases - PEnzymeFilter::shortestSite)];
    }
    PWR_NCheckBox* GetOverhangBox() const { return overhangBox; }
    PWR_NCheckBox* GetOverhangSequenceBox() const { return sequenceBox; }
    PWR_NCheckBox* GetHeatBox() const { return heatBox; }
    PCRadioGroup* GetEndButtons() const { return endGroup; }
    long GetEndButtonId(PEnzymeFilter::End end) const { return endIds[static_cast<std::size_t>(end)]; }
    PWR_NLineText* GetOverhangField() const { return overhangField; }
    const std::vector<PEnzyme*>& GetResults() const { return results; }

private:
    void BuildSitePanel();
    void BuildOverhangPanel();
    void BuildHeatPanel();
    void ApplyEnabling();
    PEnzymeFilter::End SelectedEnd() const;
    PEnzymeFilter CurrentFilter() const;
    void Recompute();
    void Accept();

    PSiteAnalysisDoc& doc;
    PSiteAnalysisWindow& owner;
    const RWCollection* items = nullptr;
    std::vector<PEnzyme*> results;
    PWR_NListBox* resultList = nullptr;
    PWR_NCheckBox* lengthBox = nullptr;
    std::array<PWR_NCheckBox*, PEnzymeFilter::longestSite - PEnzymeFilter::shortestSite + 1> lengthBoxes{};
    PWR_NCheckBox* overhangBox = nullptr;
    PWR_NCheckBox* sequenceBox = nullptr;
    PWR_NCheckBox* heatBox = nullptr;
    PCRadioGroup* endGroup = nullptr;
    std::array<long, 3> endIds{};
    PWR_NLineText* overhangField = nullptr;
    PWR_CText* leftEnd = nullptr;
    PWR_CText* rightEnd = nullptr;
};
