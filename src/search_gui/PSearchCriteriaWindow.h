#pragma once

#include "platform/classlib/PWR_PCWindow.h"

#include <array>
#include <memory>

class PCRadioGroup;
class PPrimerDesignDoc;
class PSearchCriteria;
class PWR_PNLineText;
class PWR_CText;
class PWR_PShadowRect;

// "Search Criteria": what to search for, the search type, the primer length with its tolerance,
// automatic or manual mode and the search ranges of the design document. The criteria come from
// data/SRCHCRIT.TBL; OK checks everything, writes the file, puts the ranges into the document
// and starts the search in the Search Progress window. Cancel changes nothing. Modal: the
// constructor returns once the window has closed.
class PSearchCriteriaWindow : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 21;
    enum Range { kSenseStart, kSenseEnd, kAntisenseStart, kAntisenseEnd, kProductMin, kProductMax, kRanges };
    static constexpr int kSearchForChoices = 3;
    static constexpr int kSearchTypes = 6;
    static constexpr int kSearchModes = 2;

    explicit PSearchCriteriaWindow(PPrimerDesignDoc& document);
    ~PSearchCriteriaWindow() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PCRadioGroup* GetSearchForGroup() const { return searchForGroup; }
    PCRadioGroup* GetSearchTypeGroup() const { return searchTypeGroup; }
    PCRadioGroup* GetSearchModeGroup() const { return searchModeGroup; }
    long GetSearchForButton(int index) const { return searchForIds[static_cast<std::size_t>(index)]; }
    long GetSearchTypeButton(int index) const { return searchTypeIds[static_cast<std::size_t>(index)]; }
    long GetSearchModeButton(int index) const { return searchModeIds[static_cast<std::size_t>(index)]; }
    PWR_PNLineText* GetRangeField(Range range) const { return rangeFields[range]; }
    PWR_PNLineText* GetLengthField() const { return lengthField; }
    PWR_PNLineText* GetToleranceField() const { return toleranceField; }
    // What the Background... button has chosen.
    PWR_CText* GetBackgroundSummary() const { return backgroundSummary; }
    // The record being edited; null once handed to the search.
    PSearchCriteria* GetCriteria() const { return criteria.get(); }

private:
    void BuildChoiceGroups();
    void BuildLengthBox(UNITS typeBottom, UNITS typeRight);
    // Each returns the bottom of what it built.
    UNITS BuildModeGroup(UNITS typeBottom);
    PWR_PShadowRect* BuildRangeBox(PWR_CSubview* holder, UNITS top, const char* caption, Range first,
                                   bool product);
    UNITS BuildRanges(UNITS typeBottom);
    void BuildButtons(UNITS top);
    void DefineNavigation();
    void ReadCriteria();
    void FillFields();
    void FitLengthToShortSequence();
    void ChangeSearchFor(bool pairTypes);
    void EnablePairTypes(bool enable);
    void OpenSearchParameters();
    void OpenBackground();
    bool CheckFields();
    bool CheckRanges();
    void StoreChoices();
    void StoreRanges();
    void SaveCriteria();
    void StartSearch();
    int SelectedIndex(const PCRadioGroup* group, const long* ids, int count, int none) const;
    int32_t FieldNumber(Range range) const;

    PPrimerDesignDoc& designDocument;
    std::unique_ptr<PSearchCriteria> criteria;
    PCRadioGroup* searchModeGroup = nullptr;
    PCRadioGroup* searchTypeGroup = nullptr;
    PCRadioGroup* searchForGroup = nullptr;
    std::array<long, kSearchForChoices> searchForIds{};
    std::array<long, kSearchTypes> searchTypeIds{};
    std::array<long, kSearchModes> searchModeIds{};
    std::array<PWR_PNLineText*, kRanges> rangeFields{};
    PWR_PNLineText* lengthField = nullptr;
    PWR_PNLineText* toleranceField = nullptr;
    std::array<PWR_PShadowRect*, 3> rangeBoxes{};
    PWR_PShadowRect* lengthBox = nullptr;
    PWR_CText* backgroundSummary = nullptr;
    int32_t maxPrimerLength = 0;
    int32_t minPrimerLength = 0;
};
