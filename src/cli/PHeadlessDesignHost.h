#pragma once

#include "search/PDesignDocHost.h"

#include <ostream>

// The design document's desktop under a subcommand: there are no windows to show or close and
// no dialog to ask; files are read as the program reads them, and searches report their
// status to the stream given (or nowhere).
class PHeadlessDesignHost : public PDesignDocHost {
public:
    explicit PHeadlessDesignHost(std::ostream* progressShown) : itsProgressShown(progressShown) {}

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
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

private:
    std::ostream* itsProgressShown;
};
