#pragma once

#include "platform/classlib/PWR_PCWindow.h"
#include "search/PSearchCriteria.h"

#include <array>
#include <memory>

class PCRadioGroup;
class PPrimerDesignDoc;
class PStructureLimitRows;
class PWR_CButton;
class PWR_NCheckBox;
class PWR_PNLineText;

// "Manual Search Parameters": the stringency level, the eight criterion switches and each
// criterion's bounds, written as short rules, with the structure limits under Dimer/Hairpin. Choosing a level shows its presets; typing into a
// bound turns the choice to Manual. Only OK changes the criteria. Modal: the constructor returns
// once the window has closed.
class PManualSearchParamsWindow : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 16;
    static constexpr int kLevels = 6;
    enum Bound { kMinimum = 0, kMaximum = 1 };

    PManualSearchParamsWindow(PPrimerDesignDoc& document, PSearchCriteria& criteria);
    ~PManualSearchParamsWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void Key(const PWR_CKey& key) override;
    void DoKey(const PWR_CKey& key) override;

    PCRadioGroup* GetStringencyGroup() const { return stringencyGroup; }
    long GetLevelButton(int level) const { return levelButtons[static_cast<std::size_t>(level)]; }
    PWR_NCheckBox* GetCheckBox(int criterion) const { return checkBoxes[static_cast<std::size_t>(criterion)]; }
    // Null where the criterion has no such bound.
    PWR_PNLineText* GetField(int criterion, Bound bound) const
    {
        return fields[static_cast<std::size_t>(criterion)][static_cast<std::size_t>(bound)];
    }
    PWR_CButton* GetFilesButton() const { return filesButton; }
    const PStructureLimitRows& GetStructureLimitRows() const { return *structureLimitRows; }

private:
    void BuildStringencyGroup();
    PWR_CSubview* BuildCriteriaBox(UNITS top);
    UNITS BuildLine(PWR_CSubview* box, int criterion, std::size_t line, UNITS y);
    void BuildButtons(const PWR_CRect& boxFrame);
    void DefineNavigation(PWR_CSubview* box);
    void FillFields();
    void ShowBounds(const PSearchCriteria& shown);
    int SelectedLevel() const;
    void ShowSelectedLevel();
    void ShowSwitch(const PWR_NCheckBox* box);
    bool IsBoundField(const PWR_CView* view) const;
    bool CheckAndStore();

    PPrimerDesignDoc& designDocument;
    PSearchCriteria& criteria;
    PCRadioGroup* stringencyGroup = nullptr;
    std::array<long, kLevels> levelButtons{};
    std::array<PWR_NCheckBox*, PSearchCriteria::kCriteria> checkBoxes{};
    std::array<std::array<PWR_PNLineText*, 2>, PSearchCriteria::kCriteria> fields{};
    PWR_CButton* filesButton = nullptr;
    std::unique_ptr<PStructureLimitRows> structureLimitRows;
};
