#pragma once

#include "search/PDesignDocHost.h"

// The design document's desktop where there is none (a subcommand, a panel's own searches): no
// windows to show or close and no dialog to ask; files are read as the program reads them. How
// a search shows its progress is left to each.
class PWindowlessDesignHost : public PDesignDocHost {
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
    PSequenceFileLetters::Outcome ReadSequenceFile(const std::string& path) override;
    std::string GetCurrentSequenceName() const override { return {}; }
};
