#pragma once
// Recognises a CLUSTAL alignment file by its first non-empty line, which must hold the words
// "CLUSTAL", "multiple", "sequence" and "alignment" (exact case).

#include "platform/collect/RWCString.h"

#include <iosfwd>

class PClustalHeader {
public:
    // The longest piece of a line that is looked at; a longer line is read in pieces.
    static constexpr std::size_t maxLinePiece = 254;

    enum class Result {
        Clustal,
        // The first non-empty line lacks one of the words.
        HeaderIncomplete,
        // No line holds anything but blanks: not an alignment at all.
        Blank,
        Unreadable,
    };

    static Result Check(const RWCString& path);
    static Result Check(std::istream& in);
};
