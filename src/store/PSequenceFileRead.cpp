#include "store/PSequenceFileRead.h"

#include "store/PProgressSink.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceLayout.h"

#include <array>
#include <cctype>

PSequenceFileRead::PSequenceFileRead(bool isHtml, bool endsEntries, int startFormat, const PSequenceAlphabet& alphabet)
    : itsScanner(isHtml, endsEntries, startFormat), itsAlphabet(alphabet)
{
}

PSequenceFileRead::Outcome PSequenceFileRead::Read(std::istream& in, PProgressSink& progress)
{
    const std::optional<std::size_t> size = PLineTable::SizeOf(in);
    if (size && *size > PLineTable::kMaxBytes)
        return Outcome::kTooLarge;
    itsMayDrop = size.has_value();
    std::unique_ptr<PProgressMeter> meter;
    if (size && *size > kProgressBytes) {
        meter = progress.Open("Open Sequence File", "Reading the file.", true);
        meter->SetTotal(*size);
    }
    std::array<char, PLineTable::kReadSize> buffer{};
    bool cut = false;
    while (in && !cut) {
        in.read(buffer.data(), buffer.size());
        std::string_view bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (itsSplitter.GetBytesRead() + bytes.size() > PLineTable::kMaxBytes) {
            bytes = bytes.substr(0, PLineTable::kMaxBytes - itsSplitter.GetBytesRead());
            cut = true;
        }
        cut = !itsSplitter.Feed(bytes, [this](std::string& line) { return TakeLine(line); }) || cut;
        if (meter) {
            meter->SetValue(itsSplitter.GetBytesRead());
            if (!meter->IsRunning())
                return Outcome::kCancelled;
        }
    }
    // The open line counts as the table's last either way; dropped, it stays empty.
    if (!itsDropping)
        itsTable.OpenLine() = itsSplitter.OpenLine();
    else
        NoteDropped(itsSplitter.OpenLine());
    itsTable.SetReadError(in.bad());
    itsTable.SetCut(cut);
    itsTable.NoteBytes(itsSplitter);
    itsScan = itsScanner.Result(itsTable.GetCountWithDropped());
    return Outcome::kRead;
}

bool PSequenceFileRead::TakeLine(std::string& line)
{
    const bool inEntry = itsScanner.Examine(line);
    const std::size_t markerLine = itsScanner.GetMarkerLine();
    if (markerLine != itsMarkerLine) {
        itsMarkerMovedAfterDropping = itsMarkerMovedAfterDropping || itsDropping;
        itsMarkerLine = markerLine;
        itsLetters = 0;
    } else if (markerLine != 0 && inEntry && !itsDropping) {
        CountLetters(line);
    }
    if (itsDropping) {
        itsTable.DropLine();
        NoteDropped(line);
    } else
        itsTable.AddLine(std::move(line));
    // The line in which the letters pass the limit is the last one a load takes; after the
    // entry no line is taken.
    itsDropping = itsMayDrop && (itsDropping || itsLetters > itsAlphabet.GetLimit() || !inEntry);
    return itsTable.GetCountWithDropped() <= PLineTable::kMaxLines;
}

void PSequenceFileRead::NoteDropped(std::string_view line)
{
    if (itsScanner.HasEnded() && PLineTable::HoldsText(line))
        itsTable.NoteDroppedText();
}

void PSequenceFileRead::CountLetters(const std::string& line)
{
    for (const char c : line) {
        if (itsAlphabet.Contains(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))))
            ++itsLetters;
    }
}

bool PSequenceFileRead::MayNeedDroppedLines(bool needsName) const
{
    if (itsTable.GetCountWithDropped() == itsTable.GetCount())
        return false;
    return itsMarkerMovedAfterDropping ||
           (needsName && !PSequenceLayout::FindName(itsTable, itsScan.fileFormat).has_value());
}
