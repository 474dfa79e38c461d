/*
 * Stands in for the program's desktop in design tests, with public fields as its whole interface
 * to the test. The test fills in the answers before it runs the document's code, then reads back
 * the counters and lists that the overrides filled. Answers are not used up, so a repeated
 * question gets the same reply until the test changes the field.
 */
#pragma once

#include "support/PRecordingMessages.h"
#include "search/PDesignDocHost.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PSilentProgress.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A desktop without windows: answers the dialogs from prepared values and reads sequence files
// as the program does.
class PTestDesignHost : public PDesignDocHost {
public:
    // Only the key's presence counts: a window mapped to false is still open, so erase the entry
    // to close it.
    bool IsWindowOpen(const PDependentWindow* window) const override { return openWindows.count(window) != 0; }
    void BringToFront(PDependentWindow* window) override { raised.push_back(window); }
    void CloseWindow(PDependentWindow* window) override
    {
        openWindows.erase(window);
        closed.push_back(window);
    }
    void UpdateFrontMenus() override { ++menuUpdates; }
    void CurrentPairChanged() override { ++pairChanges; }
    void ShowSearchResultsWindow(PPrimerDesignDoc&) override { ++resultsShown; }
    void CloseAllWindows(PPrimerDesignDoc&) override { ++closeAllCalls; }

    std::optional<std::vector<std::string>> ChooseFalsePrimingFiles() override { return chosenFiles; }
    bool ImportFalsePrimingFile(const std::string& path) override
    {
        // The path must match a key exactly. The importer receives the mapped text, not the path,
        // and is not called when the path is missing.
        const auto found = falsePrimingFiles.find(path);
        if (found == falsePrimingFiles.end()) {
            return false;
        }
        importer(found->second);
        return true;
    }

    std::optional<std::string> AskFolder(const std::string& prompt) override
    {
        prompts.push_back(prompt);
        return folderAnswer;
    }
    std::optional<std::string> AskAppendFile(const std::string& prompt) override
    {
        prompts.push_back(prompt);
        return fileAnswer;
    }
    PSequenceFileLetters::Outcome ReadSequenceFile(const std::string& path) override
    {
        return PSequenceFileLetters::Read(path, quietProgress);
    }
    std::string GetCurrentSequenceName() const override { return currentName; }
    // The search numbered abortedSearch (from 0) is aborted as it starts; the sense range of
    // each search is kept.
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override
    {
        // Recorded before the abort decision, so senseRanges[n] belongs to search n even when that
        // search is aborted.
        senseRanges.emplace_back(document.GetSenseFirst(), document.GetSenseLast());
        auto progress = std::make_unique<PHeadlessSearchProgress>();
        // Compares the count before the increment: with abortedSearch 1, the first call compares 0
        // and runs, the second compares 1 and aborts. The default -1 matches no search.
        if (searchesOpened++ == abortedSearch)
            progress->RequestAbort();
        return progress;
    }

    std::map<const PDependentWindow*, bool> openWindows;
    std::vector<PDependentWindow*> raised;
    std::vector<PDependentWindow*> closed;
    int menuUpdates = 0;
    int pairChanges = 0;
    int resultsShown = 0;
    int closeAllCalls = 0;
    std::optional<std::vector<std::string>> chosenFiles;
    std::map<std::string, std::string> falsePrimingFiles;
    // Does nothing by default, because calling an empty std::function would throw.
    std::function<void(const std::string&)> importer = [](const std::string&) {};
    std::vector<std::string> prompts;
    std::optional<std::string> folderAnswer;
    std::optional<std::string> fileAnswer;
    std::string currentName;
    int searchesOpened = 0;
    int abortedSearch = -1;
    std::vector<std::pair<int32_t, int32_t>> senseRanges;

private:
    PSilentProgress quietProgress;
};
