#pragma once
// What the sequence editor needs of the application besides its commands: what is built on the
// current sequence (primer design, enzyme and motif analysis) and must close before it changes,
// the sequence sources of those functions, the Paste dialog and the home folder.
#include "common/PCommandHost.h"
#include "common/PSequenceDependents.h"

#include <cstddef>
#include <string>

class PSequenceDoc;

class PTarvelynHost : public PCommandHost {
public:
    // 'O' when primer design (or the site analysis) works on the sequence as entered, 'T' on
    // its translation.
    virtual char GetPrimerSeqSource() const = 0;
    virtual char GetAnalysisSeqSource() const = 0;
    // What is built on the current sequence (primer design, site analysis): asked, and closed,
    // before the sequence or its first-base number changes.
    virtual PSequenceDependents& GetDependents() = 0;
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
