#pragma once

#include "platform/collect/RWCString.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class MSAlignmentSet;
class PSequence;
class PSequenceDoc;

// The questions asked before the program closes or the current sequence is replaced: the
// changed or unnamed alignment ("Save %s"), then each changed sequence in list order. A Cancel,
// or a cancelled "Save as:" box, abandons the whole action; nothing is written here. A sequence
// whose file may not be written over (PSaveOverSource) is sent, once the user was told why, to a
// file of the user's choice. A file that cannot be written (the file or its folder), the
// alignment's, a sequence's own or one chosen in a "Save as:" box, is said at once, before
// anything closes or is opened, and asked about again: Save As, Discard or Cancel.
class PSavePrompts {
public:
    explicit PSavePrompts(PSequenceDoc& document) : doc(document) {}

    // "New AlignSeq" for an alignment that was never named, else its path.
    static std::string AlignmentDisplayName(const PSequenceDoc& document);
    // True when every question was answered without a cancel; the alignment set then holds
    // the paths chosen for its fixed-name sequences.
    bool Run();

private:
    bool AskAboutAlignment();
    bool ChooseAlignmentFile(MSAlignmentSet& set);
    bool AskAboutSequences();
    bool ChooseNewFile(PSequence& record);
    bool ChooseFileInsteadOfSource(PSequence& record);
    bool AskAgainWhileUnwritable(PSequence& record);
    bool ChooseFile(PSequence& record, const std::string& besides);
    std::string TargetOf(const PSequence& record) const;
    void UndoAlignmentPath();

    PSequenceDoc& doc;
    RWCString alignmentPathBefore;
    bool alignmentAsked = false;
    std::vector<std::string> savePaths;
    // Taken on only when every question was answered, so that a Cancel leaves the files as they were.
    std::vector<std::pair<PSequence*, std::string>> filesInsteadOfSources;
};
