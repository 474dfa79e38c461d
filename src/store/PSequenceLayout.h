#pragma once

#include <optional>
#include <string>
#include <string_view>

class PLineTable;

// Recognises the layouts of sequence files (GenBank, FASTA, PIR, EMBL/SwissProt) by their
// marker lines and finds the sequence's name in the header.
class PSequenceLayout {
public:
    static constexpr int kGenBank = 0;
    static constexpr int kFasta = 1;
    static constexpr int kPir = 2;
    static constexpr int kEmbl = 3;

    // A file whose path holds ".htm" has a marker window of 100 characters and no FASTA marker.
    static bool IsHtmlPath(std::string_view path);

    // The name that the header gives for the layout; an empty name when a name keyword has no
    // token after it; nothing when no name keyword stands in the file.
    static std::optional<std::string> FindName(const PLineTable& table, int fileFormat);

    // The last component of a path, after its last '/' (or '\\').
    static std::string FileNameOf(std::string_view path);

    // The line's marker window holds the first letter of a marker or of an entry's end.
    static bool MayHoldMarker(std::string_view line, bool isHtml);
    // The marker stands in the line's marker window (its first 10 characters, 100 in HTML).
    static bool InMarkerWindow(std::string_view line, bool isHtml, std::string_view marker);
    // The line ends an entry of that layout.
    static bool EndsEntry(std::string_view line, int format);
    static bool ContainsIgnoringCase(std::string_view text, std::string_view word);
    // The first line of an NBRF/PIR entry: ">", a two-letter type such as "P1", ";" and the
    // name; a description line follows it.
    static bool IsNbrfHeader(std::string_view line);
    // An EMBL-style line code ("XX", "CO   ..."): two capitals, then the end or three blanks.
    // Sequence lines begin with blanks, so such a line after "SQ" is no sequence.
    static bool IsLineCode(std::string_view line);
};
