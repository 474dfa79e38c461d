#pragma once

#include "search/PDesignDocHost.h"
#include "search/PHeadlessSearchProgress.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A design document host with no windows and no dialogs.
class PNoDesktop : public PDesignDocHost {
public:
    bool IsWindowOpen(const PDependentWindow*) const override { return false; }
    void BringToFront(PDependentWindow*) override {}
    void CloseWindow(PDependentWindow*) override {}
    void UpdateFrontMenus() override {}
    void CurrentPairChanged() override {}
    void ShowSearchResultsWindow(PPrimerDesignDoc&) override {}
    void CloseAllWindows(PPrimerDesignDoc&) override {}
    std::optional<std::vector<std::string>> ChooseFalsePrimingFiles() override { return std::nullopt; }
    bool ImportFalsePrimingFile(const std::string&) override { return false; }
    std::optional<std::string> AskFolder(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskAppendFile(const std::string&) override { return std::nullopt; }
    PSequenceFileLetters::Outcome ReadSequenceFile(const std::string&) override
    {
        return {std::string(), PSequenceFileLetters::kCannotOpen, false};
    }
    std::string GetCurrentSequenceName() const override { return {}; }
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc&) override
    {
        return std::make_unique<PHeadlessSearchProgress>();
    }
};
