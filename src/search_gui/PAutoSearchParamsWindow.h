#pragma once

#include "platform/classlib/PWR_PCWindow.h"
#include "search/PSearchCriteria.h"

#include <array>

class PPrimerDesignDoc;
class PWR_CButton;
class PWR_NCheckBox;

// "Automatic Search Parameters": which of the eight criteria the automatic search applies, and
// the FILES button that chooses the sequences checked for false priming. OK stores the switches
// into the criteria; Cancel leaves them as they were. Modal: the constructor returns once the
// window has closed.
class PAutoSearchParamsWindow : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 16;

    PAutoSearchParamsWindow(PPrimerDesignDoc& document, PSearchCriteria& criteria);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_NCheckBox* GetCheckBox(int criterion) const { return checkBoxes[static_cast<std::size_t>(criterion)]; }
    PWR_CButton* GetFilesButton() const { return filesButton; }

private:
    void LoadFlags();
    void StoreFlags();
    void ShowFilesButton();

    PPrimerDesignDoc& designDocument;
    PSearchCriteria& criteria;
    std::array<PWR_NCheckBox*, PSearchCriteria::kCriteria> checkBoxes{};
    PWR_CButton* filesButton = nullptr;
};
