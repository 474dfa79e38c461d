#pragma once

#include "store/PSaveFormat.h"

#include <string>

class PSequence;

// Whether a record may be written back over the file it came from. A file that holds more than
// was read would lose the rest; a file in another layout would be rewritten in this program's
// own, which other programs read differently. Such a record is saved to a file the user chooses.
class PSaveOverSource {
public:
    static bool MayWriteOver(const PSequence& record);
    // What the user is told before choosing a file; empty when the record may be written over
    // its file. The kind (DNA, RNA, protein) gives the length limit of the text.
    static std::string Refusal(const PSequence& record, int kind);
    // Why the record may not be written over its file, without what the user is asked to do.
    static std::string Reason(const PSequence& record, int kind);
    // Why the record's file may not be replaced by one written in the format: the reason above,
    // or a format other than the one the file was read in; empty when nothing would be lost.
    static std::string ReplacementReason(const PSequence& record, int kind, PSaveFormat::Kind format);
    // The record's file name, with the suffix of the type in place of its own when the record
    // may not go back to that file.
    static std::string ProposedName(const PSequence& record, const std::string& type);
    // What the letters of the kind are called: "bases", or "amino-acid codes" for a protein.
    static std::string LetterCodes(int kind);
};
