#pragma once

#include "store/PLayoutScan.h"

#include <cstddef>
#include <string_view>

class PLineTable;

// The layout scan of a sequence file, one line after the other as the file is read: marker
// lines, and the line that ends the entry. Every line but the file's last is examined.
class PLayoutScanner {
public:
    // endsEntries: a record is being read, so the end-of-entry lines of its layout cut the
    // table; startFormat is that record's file-format code before the scan.
    PLayoutScanner(bool isHtml, bool endsEntries, int startFormat);

    // The scan of a whole table, with the same meaning of the arguments.
    static PLayoutScan Scan(const PLineTable& table, bool isHtml, bool endsEntries, int startFormat);

    // Examines the next line; false once the entry has ended with an earlier line or this one.
    bool Examine(std::string_view line);
    bool HasEnded() const { return itsScan.entryEnded; }
    // The 1-based number of the last marker line so far; 0 while there is none.
    std::size_t GetMarkerLine() const { return itsScan.markerLine; }
    // What the scan found, for a table of that many lines.
    PLayoutScan Result(std::size_t tableLines) const;

private:
    bool EndEntryAt(std::size_t index);
    void MarkAt(std::size_t index, int format);
    // The FASTA marker line or a header line after it: which header line comes next.
    void NoteHeaderLine(std::string_view line, bool nbrf);

    bool itsHtml;
    bool itsEndsEntries;
    // Header lines that follow a FASTA marker line: the rest of a line longer than a table
    // line, and an NBRF entry's description line.
    enum class HeaderRest { None, Continuation, Description };
    HeaderRest itsHeaderRest = HeaderRest::None;
    bool itsDescriptionAfterContinuation = false;
    bool itsFastaSeen = false;
    std::size_t itsExamined = 0;
    PLayoutScan itsScan;
};
