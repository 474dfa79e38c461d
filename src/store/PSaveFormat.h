#pragma once

#include "store/PLetterEdit.h"
#include "store/PRecordFacts.h"
#include "store/PSequence.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The format a record is written in: a file keeps the format it was read in (GenBank, EMBL,
// FASTA, or the program's own), a name chosen in Save As may ask for another by its suffix.
// The features of a GenBank or EMBL header follow the edits made since the last save.
class PSaveFormat {
public:
    enum class Kind { Own, GenBank, Embl, Fasta };

    // What following the edits did to a header's feature table.
    struct Followed {
        std::vector<std::string> header;
        std::vector<std::string> dropped; // features whose letters were all deleted
        std::vector<std::string> cut;     // features cut at the end of letters cut short
        bool keptAsText = false;          // a table that could not be read, kept as it stood
    };

    // The format the record's own file is written back in; nothing when that file's layout
    // has no writer here (PIR, SwissProt, HTML, plain text).
    static std::optional<Kind> KeptFormat(const PSequence& record, const std::vector<std::string>& header);
    // The format a file name's suffix asks for (".gb", ".embl", ".fasta" and their kin).
    static std::optional<Kind> ForFileName(const std::string& name);
    // The file type a format proposes in the save box; empty for the program's own.
    static std::string FileType(Kind kind);
    // The entry of the save box's type list for a standard format: "GenBank (*.gb *.gbk)".
    static std::string TypeLabel(Kind kind);
    // The layout a record has once its file holds it in the format.
    static PSequence::SourceLayout LayoutOf(Kind kind);

    static std::string Text(Kind kind, const std::vector<std::string>& header, std::string_view letters,
                            const PRecordFacts& facts, bool withOrigin);
    // The header's features moved with the edits, in order, that made `finalLetters` of
    // `savedLetters`; their lengths tell whether the edits are all the change there was.
    static Followed FollowEdits(const std::vector<std::string>& header, const std::vector<PLetterEdit>& edits,
                                std::string_view savedLetters, std::string_view finalLetters);
    // The header's features for its record's first `length` letters, all that were read of a
    // longer file: those past them go, those running past them end there, open (">").
    static Followed CutAt(const std::vector<std::string>& header, std::size_t length);
    // The description a header gives, for a header of another format.
    static PRecordFacts FactsOf(const std::vector<std::string>& header, std::string name, int kind,
                                std::string date);
    // The header lines of a file written in a standard format: the lines before its letters,
    // a FASTA header cut into lines of the width the reader keeps.
    static std::vector<std::string> HeaderOf(Kind kind, const std::string& text);
    // The file-format code of the reader for a record the format wrote.
    static int FileFormatCode(Kind kind);
    // Today as the flat files write dates: "15-DEC-2026".
    static std::string Today();
};
