#pragma once

#include "platform/collect/RWCString.h"

#include <memory>
#include <string>
#include <vector>

class PSequenceDoc;

// The questions asked before the program closes or the current sequence is replaced: the
// changed or unnamed alignment ("Save %s"), then each changed sequence in list order. A Cancel,
// or a cancelled "Save as:" box, abandons the whole action; nothing is written here.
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
    bool AskAboutSequences();
    void UndoAlignmentPath();

    PSequenceDoc& doc;
    RWCString alignmentPathBefore;
    bool alignmentNamedBefore = false;
    std::vector<std::string> savePaths;
};
