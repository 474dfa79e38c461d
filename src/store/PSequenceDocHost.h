#pragma once

#include "common/PSequenceDependents.h"
#include "store/PFileLocation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class PLineTable;
class PSequence;
class PSequenceDoc;
class PSequenceWindow;

// What the sequence document needs of the application and of the documents and windows of the
// other subsystems: the application's flags and menus, the file dialogs, the Import Sequence
// window, the primer design document with its order form and primer database, the site analysis
// document and the saving of the current alignment.
class PSequenceDocHost {
public:
    virtual ~PSequenceDocHost() = default;

    // Application.
    virtual bool GetSeqFileFlag() const = 0;
    virtual void SetSeqFileFlag(bool set) = 0;
    virtual void UpdateMenus() = 0;
    virtual std::string GetDefaultFolder() const = 0;
    // The save box with the prompt "Save as:", offering the types listed (the first chosen) or,
    // with none, spec.type; false when the user does not confirm. spec.type becomes the chosen
    // type's suffix.
    virtual bool AskSaveFile(PFileLocation& spec, const std::vector<std::string>& types) = 0;
    virtual PSequenceWindow* CreateSequenceWindow(PSequenceDoc& doc) = 0;
    // Modal; returns when the user has loaded from a chosen letter or cancelled.
    virtual void OpenImportWindow(PSequenceDoc& doc, PLineTable& table, std::size_t lineCount,
                                  PSequence* record) = 0;

    // Primer design: a multiple-file run appends each loaded text, with its complement, to the
    // working sequence.
    virtual bool IsAppendingToDesign() const = 0;
    virtual void AppendToDesign(const std::string& text, const std::string& complement) = 0;
    // The Select Multiple DNA Files dialog for the design document's false-priming files,
    // starting with those chosen before; nothing when cancelled.
    virtual std::optional<std::vector<std::string>> ChooseFilesForDesign(
        const std::vector<std::string>& chosenBefore) = 0;
    // What is built on the current sequence: let go of before a load replaces it, marked
    // again when a load puts the previous sequences back.
    virtual PSequenceDependents& GetDependents() = 0;

    // Saves the current alignment to its own file; false when it was not written.
    virtual bool SaveAlignment() = 0;
    // Asks for a file name, then saves the alignment there and names it after the file; false
    // when the user cancelled or the write failed.
    virtual bool SaveAlignmentAs() = 0;
};
