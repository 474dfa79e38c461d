#include "store/PLayoutScanner.h"

#include "store/PLineTable.h"
#include "store/PSequenceLayout.h"

PLayoutScanner::PLayoutScanner(bool isHtml, bool endsEntries, int startFormat)
    : itsHtml(isHtml), itsEndsEntries(endsEntries)
{
    itsScan.fileFormat = startFormat;
}

PLayoutScan PLayoutScanner::Scan(const PLineTable& table, bool isHtml, bool endsEntries, int startFormat)
{
    PLayoutScanner scanner(isHtml, endsEntries, startFormat);
    for (std::size_t i = 0; i + 1 < table.GetCount() && scanner.Examine(table.GetLine(i)); ++i) {
    }
    return scanner.Result(table.GetCount());
}

// The checks run in this order on every line, so a later marker overrides an earlier one.
bool PLayoutScanner::Examine(std::string_view line)
{
    if (itsScan.entryEnded)
        return false;
    const std::size_t index = itsExamined++;
    // A FASTA header is one line however long; an NBRF entry's description is header too.
    if (itsHeaderRest != HeaderRest::None) {
        MarkAt(index, PSequenceLayout::kFasta);
        NoteHeaderLine(line, itsHeaderRest == HeaderRest::Continuation && itsDescriptionAfterContinuation);
        return true;
    }
    // Most lines are sequence letters: without the first letter of a marker in its window, a
    // line is neither a marker nor an entry's end.
    if (!PSequenceLayout::MayHoldMarker(line, itsHtml))
        return true;
    if (itsEndsEntries && PSequenceLayout::EndsEntry(line, itsScan.fileFormat))
        return EndEntryAt(index);
    if (PSequenceLayout::InMarkerWindow(line, itsHtml, "ORIGIN"))
        MarkAt(index, PSequenceLayout::kGenBank);
    if (!itsHtml && PSequenceLayout::InMarkerWindow(line, itsHtml, ">")) {
        // Only the first entry of a file is read.
        if (itsFastaSeen)
            return EndEntryAt(index);
        itsFastaSeen = true;
        MarkAt(index, PSequenceLayout::kFasta);
        NoteHeaderLine(line, PSequenceLayout::IsNbrfHeader(line));
        // Nothing in a header line is a marker of another layout.
        return true;
    }
    if (PSequenceLayout::InMarkerWindow(line, itsHtml, "SEQUENCE"))
        MarkAt(index, PSequenceLayout::kPir);
    if (PSequenceLayout::InMarkerWindow(line, itsHtml, "SQ") && PSequenceLayout::ContainsIgnoringCase(line, "SEQUENCE"))
        MarkAt(index, PSequenceLayout::kEmbl);
    return true;
}

bool PLayoutScanner::EndEntryAt(std::size_t index)
{
    itsScan.lineCount = index;
    itsScan.entryEnded = true;
    return false;
}

void PLayoutScanner::MarkAt(std::size_t index, int format)
{
    itsScan.markerLine = index + 1;
    itsScan.fileFormat = format;
}

void PLayoutScanner::NoteHeaderLine(std::string_view line, bool nbrf)
{
    const bool continues = line.size() == PLineTable::kLineWidth;
    itsDescriptionAfterContinuation = continues && nbrf;
    itsHeaderRest = continues ? HeaderRest::Continuation : nbrf ? HeaderRest::Description : HeaderRest::None;
}

PLayoutScan PLayoutScanner::Result(std::size_t tableLines) const
{
    PLayoutScan scan = itsScan;
    if (!scan.entryEnded)
        scan.lineCount = tableLines;
    return scan;
}
