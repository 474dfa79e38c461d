#pragma once
// What the sequence editor needs of the application besides its commands: the windows that are
// built on the current sequence (primer design, enzyme and motif analysis) and must close before
// it changes, the sequence sources of those functions, the Paste dialog and the home folder.
#include "common/PCommandHost.h"

#include <cstddef>
#include <string>

class PSequenceDoc;

class PTarvelynHost : public PCommandHost {
public:
    // 'O' when primer design (or the site analysis) works on the sequence as entered, 'T' on
    // its translation.
    virtual char GetPrimerSeqSource() const = 0;
    virtual char GetAnalysisSeqSource() const = 0;
    virtual bool HasPrimerDesignWindows() const = 0;
    virtual bool HasSiteAnalysisWindows() const = 0;
    // "To change the sequence or 5' sequence number all affected windows must be closed. Close
    // all windows?"; true for Ok.
    virtual bool ConfirmCloseWindows() = 0;
    // False when the user cancelled a save that closing offered.
    virtual bool ClosePrimerDesignWindows() = 0;
    virtual void CloseSiteAnalysisWindows() = 0;
    // Asks once, then closes the windows named; false when the user kept them.
    bool CloseDependentWindows(bool design, bool sites)
    {
        if (!design && !sites)
            return true;
        if (!ConfirmCloseWindows())
            return false;
        if (design && !ClosePrimerDesignWindows())
            return false;
        if (sites)
            CloseSiteAnalysisWindows();
        return true;
    }
    // Offers to save the sequences edited in a Tarvelyn window that is closing; false when the
    // user cancelled, and the window stays.
    virtual bool SaveEditedWork() = 0;
    // The Paste dialog for DNA: the text as the user turned it, empty for Cancel. The dialog
    // tells how many characters of header lines were left out of the text.
    virtual std::string RunPasteDialog(PSequenceDoc& doc, const std::string& text, std::size_t headerLeftOut) = 0;
    // The Select Multiple Files dialog: one record holding only its file path is appended to
    // the sequence document's list for each file the user chose.
    virtual void ChooseSequenceFiles(bool dna) = 0;
    // The sound device that reads letters aloud.
    virtual std::string GetSoundDevice() const { return "default"; }
    // The program's home folder, ending in '/'.
    virtual std::string GetHomeFolder() const = 0;
};
