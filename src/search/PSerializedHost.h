#pragma once

#include "search/PDesignDocHost.h"

#include <mutex>

// The design documents of the batch's workers share the batch's host through this: its calls
// and those of the progresses it opens reach the host one at a time, from whichever thread.
class PSerializedHost : public PDesignDocHost {
public:
    explicit PSerializedHost(PDesignDocHost& host) : itsHost(host) {}

    bool IsWindowOpen(const PDependentWindow* window) const override;
    void BringToFront(PDependentWindow* window) override;
    void CloseWindow(PDependentWindow* window) override;
    void UpdateFrontMenus() override;
    void CurrentPairChanged() override;
    void ShowSearchResultsWindow(PPrimerDesignDoc& document) override;
    void CloseAllWindows(PPrimerDesignDoc& document) override;
    std::optional<std::vector<std::string>> ChooseFalsePrimingFiles() override;
    bool ImportFalsePrimingFile(const std::string& path) override;
    std::optional<std::string> AskFolder(const std::string& prompt) override;
    std::optional<std::string> AskAppendFile(const std::string& prompt) override;
    PSequenceFileLetters::Outcome ReadSequenceFile(const std::string& path) override;
    std::string GetCurrentSequenceName() const override;
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

private:
    PDesignDocHost& itsHost;
    mutable std::mutex itsLock;
};
