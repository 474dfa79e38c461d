#pragma once

#include "store/PSequenceFileLetters.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PDependentWindow;
class PPrimerDesignDoc;
class PSearchProgress;

// What the design document needs of the desktop, the dialogs and the sequence store. The
// windows it records stay opaque to it: the host tells whether the desktop still holds one,
// brings it forward and closes it.
class PDesignDocHost {
public:
    virtual ~PDesignDocHost() = default;

    virtual bool IsWindowOpen(const PDependentWindow* window) const = 0;
    virtual void BringToFront(PDependentWindow* window) = 0;
    virtual void CloseWindow(PDependentWindow* window) = 0;
    virtual void UpdateFrontMenus() = 0;
    // The current pair was replaced or its primers analysed anew: the windows that show it
    // follow.
    virtual void CurrentPairChanged() = 0;
    // Opens the Search Results window, or resets and raises the one recorded.
    virtual void ShowSearchResultsWindow(PPrimerDesignDoc& document) = 0;
    // Closes every window of the document.
    virtual void CloseAllWindows(PPrimerDesignDoc& document) = 0;

    // The Select Multiple DNA Files dialog; nothing when cancelled.
    virtual std::optional<std::vector<std::string>> ChooseFalsePrimingFiles() = 0;
    // Reads a file's sequences into the sequence store, which hands each to the document's
    // AppendSequence; false when the file cannot be opened.
    virtual bool ImportFalsePrimingFile(const std::string& path) = 0;

    // The dialog that names a folder; nothing when cancelled.
    virtual std::optional<std::string> AskFolder(const std::string& prompt) = 0;
    // The save-file dialog for a file that text is appended to: a new file may be named, and
    // choosing one that exists does not ask to replace it. Nothing when cancelled.
    virtual std::optional<std::string> AskAppendFile(const std::string& prompt) = 0;
    // The first DNA sequence of a sequence file, read without touching the open sequences.
    virtual PSequenceFileLetters::Outcome ReadSequenceFile(const std::string& path) = 0;
    // The name of the sequence store's current sequence.
    virtual std::string GetCurrentSequenceName() const = 0;
    // A progress display for one search of the batch.
    virtual std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) = 0;
};
