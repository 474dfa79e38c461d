#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class PLineTable;

// What the layout scan of a sequence file found.
struct PLayoutScan {
    std::size_t lineCount = 0;   // lines kept in the table (the entry ends before the rest)
    std::size_t markerLine = 0;  // 1-based number of the marker line; 0 when there is none
    int fileFormat = 0;          // the layout's file-format code
    bool entryEnded = false;     // the line that ends the entry was met before the end of the file

    // A GenBank or EMBL entry whose closing "//" never came: the file was cut short.
    bool EndedEarly() const;
};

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

    // endsEntries: a record is being read, so the end-of-entry lines of its layout cut the
    // table; startFormat is that record's file-format code before the scan.
    static PLayoutScan Scan(const PLineTable& table, bool isHtml, bool endsEntries, int startFormat);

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
};
