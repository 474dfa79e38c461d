#pragma once

#include "search/PDesignDocHost.h"
#include "store/PMessageSink.h"

// The design document's desktop while a panel is designed: the document lives only for the
// searches of the design, so there is no window to show, no dialog to ask and nobody to tell;
// the last error is kept for the design's report.
class PTileDocHost : public PDesignDocHost, public PMessageSink {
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
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string& text) override { itsLastError = text; }
    void InternalConflict(int errorId) override { itsLastError = "Internal conflict " + std::to_string(errorId); }

    const std::string& LastError() const { return itsLastError; }

private:
    std::string itsLastError;
};
