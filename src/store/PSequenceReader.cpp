#include "store/PSequenceReader.h"

#include "store/PLayoutScanner.h"
#include "store/PLineTable.h"
#include "store/PMessageSink.h"
#include "store/PPreferences.h"
#include "store/PProgressSink.h"
#include "store/PSaveFormat.h"
#include "store/PSaveOverSource.h"
#include "store/PSequence.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceFileRead.h"
#include "store/PSequenceLayout.h"
#include "store/PSequenceWindow.h"
#include "store/PUnreadableFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr std::size_t kProgressLines = 250;
constexpr int kSequenceReaderReadErrorId = 25;

// Closes the load progress window when the load ends, however it ends.
class LoadProgress {
public:
    LoadProgress(PSequenceDoc& document, std::size_t span, bool shown) : doc(document)
    {
        if (!shown)
            return;
        meter = doc.GetProgress().Open("Open Sequence File", "Loading sequence.", true);
        meter->SetTotal(span);
        doc.SetLoadProgress(meter.get());
    }
    ~LoadProgress() { Close(); }
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    PProgressMeter* Get() const { return meter.get(); }
    void Close()
    {
        if (meter)
            doc.SetLoadProgress(nullptr);
        meter.reset();
    }

private:
    PSequenceDoc& doc;
    std::unique_ptr<PProgressMeter> meter;
};

std::string FeatureList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : "; ") + name;
    return list;
}

} // namespace

void PSequenceReader::Import(std::istream& in, PSequence* record)
{
    const std::string path = record ? record->GetFilePath() : std::string();
    const bool html = record && PSequenceLayout::IsHtmlPath(path);
    const int startFormat = record ? record->GetFileFormat() : 0;
    const std::istream::pos_type start = in.tellg();
    PSequenceFileRead read(html, record != nullptr, startFormat, PSequenceAlphabet::ForKind(doc.GetOriginalKind()));
    const PSequenceFileRead::Outcome outcome = read.Read(in, doc.GetProgress());
    if (outcome == PSequenceFileRead::Outcome::kCancelled) {
        CancelRead();
        return;
    }
    if (outcome == PSequenceFileRead::Outcome::kTooLarge) {
        RefuseUnreadableFile(path, record, PUnreadableFile::kTooLarge);
        return;
    }
    const bool readAgain = read.MayNeedDroppedLines(record != nullptr);
    PLineTable table = std::move(read.GetTable());
    PLayoutScan scan = read.GetScan();
    if (readAgain) {
        in.clear();
        in.seekg(start);
        table = PLineTable::Read(in);
        scan = PLayoutScanner::Scan(table, html, record != nullptr, startFormat);
    }
    if (table.HadReadError())
        doc.GetMessages().InternalConflict(kSequenceReaderReadErrorId);
    if (const std::string reason = PUnreadableFile::Reason(table); !reason.empty()) {
        RefuseUnreadableFile(path, record, reason);
        return;
    }
    if (record && IsNoSequenceEntry(table, scan)) {
        RefuseUnreadableFile(path, record, PUnreadableFile::kNotSequenceFile);
        return;
    }
    if (record) {
        record->SetFileFormat(scan.fileFormat);
        NameRecord(*record, table, scan.fileFormat);
        if (table.HadLatin1())
            doc.GetMessages().Note("The file " + PSequenceLayout::FileNameOf(path) +
                                   " is not in UTF-8; its characters outside ASCII were read as Latin-1 (ISO "
                                   "8859-1) and are saved in UTF-8.");
    }
    const bool moreAfterEntry = record && HoldsMoreAfterEntry(table, scan);
    table.Truncate(scan.lineCount);
    const bool nameless = record && record->GetName().empty();
    // An entry closed on the first line leaves no line at all: the file is as good as empty.
    if (record && scan.lineCount <= 1 && (table.GetCount() == 0 || table.GetLine(0).empty())) {
        scan.lineCount = 0;
        scan.markerLine = 0;
    }
    doc.importCancelled = false;
    const bool empty = record && scan.lineCount == 0;
    if (scan.markerLine == 0 && (nameless || empty))
        Load(table, 0, 0, false, record);
    else if (scan.markerLine == 0) {
        doc.GetHost().OpenImportWindow(doc, table, scan.lineCount, record);
        if (record && doc.importCancelled && doc.skipsCancelledImport)
            RefuseUnreadableFile(path, record, PUnreadableFile::kImportCancelled);
    } else {
        endedEarly = record && scan.EndedEarly();
        moreEntries = moreAfterEntry;
        Load(table, scan.lineCount, scan.markerLine, false, record);
    }
}

bool PSequenceReader::HoldsMoreAfterEntry(const PLineTable& table, const PLayoutScan& scan)
{
    if (!scan.entryEnded)
        return false;
    // FASTA's entry ends at the next entry's header; the others at a line of their own.
    if (scan.fileFormat == PSequenceLayout::kFasta)
        return true;
    // A read that kept only the lines a load takes noted any text it dropped after the entry.
    const auto& lines = table.GetLines();
    const std::size_t after = std::min(scan.lineCount + 1, lines.size());
    return table.DroppedText() || std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(after), lines.end(),
                                              [](const std::string& line) { return PLineTable::HoldsText(line); });
}

// Files of other kinds (protein structures among them) borrow the EMBL layout's "SQ" line and
// go on with lines of their own codes; an EMBL or SwissProt entry holds only sequence lines
// between its "SQ" line and its end.
bool PSequenceReader::IsNoSequenceEntry(const PLineTable& table, const PLayoutScan& scan)
{
    if (scan.markerLine == 0 || scan.fileFormat != PSequenceLayout::kEmbl)
        return false;
    const std::size_t end = std::min(scan.lineCount, table.GetCount());
    for (std::size_t i = scan.markerLine; i < end; ++i)
        if (PSequenceLayout::IsLineCode(table.GetLine(i)))
            return true;
    return false;
}

// A read cancelled in its progress window leaves the sequences open before it as they were.
void PSequenceReader::CancelRead()
{
    if (!doc.GetHost().IsAppendingToDesign())
        UndoBatch();
}

void PSequenceReader::RefuseUnreadableFile(const std::string& path, PSequence* record, const std::string& reason)
{
    doc.importCancelled = false;
    if (record == nullptr) {
        doc.GetMessages().Note(PUnreadableFile::Note(PSequenceLayout::FileNameOf(path), reason));
        return;
    }
    record->SetDisplayName(PSequenceLayout::FileNameOf(path), nullptr);
    refusal = reason;
    PLineTable nothing;
    Load(nothing, 0, 0, false, record);
}

// A name line with nothing after its keyword leaves the file's name. A name another open record
// bears is numbered, and the note says so.
void PSequenceReader::NameRecord(PSequence& record, const PLineTable& table, int fileFormat)
{
    const std::string fileName = PSequenceLayout::FileNameOf(record.GetFilePath());
    std::string name = PSequenceLayout::FindName(table, fileFormat).value_or(fileName);
    if (name.empty())
        name = fileName;
    if (record.SetDisplayName(name, &doc.GetSequenceList()))
        doc.GetMessages().Note("Another open sequence" + OpenBearerOf(record, name) + "; the sequence in " +
                               fileName + " is shown as " + record.GetName() + ".");
}

// The open sequence shown under the form the name takes: its file tells it apart when the
// shown form cuts both names.
std::string PSequenceReader::OpenBearerOf(const PSequence& record, const std::string& name) const
{
    const std::string shown = PSequence::DisplayFormOf(name);
    for (const auto& listed : doc.GetSequenceList()) {
        if (listed.get() == &record || listed->GetName() != shown)
            continue;
        const std::string file = PSequenceLayout::FileNameOf(listed->GetFilePath());
        return (file.empty() ? "" : ", from " + file + ",") + " is shown as " + shown;
    }
    return " is shown as " + shown;
}

bool PSequenceReader::IsLast(const PSequence* record) const
{
    const auto& list = doc.GetSequenceList();
    return record != nullptr && !list.empty() && list.back().get() == record;
}

void PSequenceReader::Load(PLineTable& table, std::size_t lineCount, std::size_t firstLine, bool addOrigin,
                           PSequence* record)
{
    const bool append = doc.GetHost().IsAppendingToDesign();
    const bool last = IsLast(record);
    lineCount = std::min(lineCount, table.GetCountWithDropped());
    const std::size_t span = lineCount > firstLine ? lineCount - firstLine : 0;
    const bool skip = record && record->GetName().empty();
    LoadProgress progress(doc, span, span > kProgressLines && !skip);
    Letters letters = TakeLetters(table, lineCount, firstLine, append, skip);
    if (letters.text.empty() && record && !GoesOnWithoutLetters(*record, last))
        return;
    const bool showsNow = !append && last;
    if (letters.cancelled) {
        progress.Close();
        if (!append)
            UndoBatch();
        return;
    }
    // The batch shows its first record that was read; this one counts when it gave letters.
    const PSequence* shown = showsNow ? FirstRecordRead(record, !letters.text.empty()) : nullptr;
    if (showsNow) {
        // Work that could not be saved stays open rather than going with the old sequences.
        if (!ReleasePreviousSequence()) {
            progress.Close();
            NoteNotOpened(record);
            UndoBatch();
            return;
        }
        doc.GetForms().DropKeptTranslation();
    }
    progress.Close();
    if (record)
        record->SetText(letters.text);
    std::vector<std::string> header = append ? std::vector<std::string>() : HeaderLines(table, firstLine, addOrigin);
    if (letters.overLimit && !append)
        header = CutFeatures(header, letters.text.size());
    if (shown)
        doc.ShowRecord(*shown, doc.GetOriginalKind(), shown == record ? header : shown->GetNoteLines());
    if (record) {
        record->KeepTextAsSaved();
        record->AppendNoteLines(header);
        NoteWhatWasRead(*record, letters, addOrigin);
    }
    Finish(letters, record, append, shown);
}

const PSequence* PSequenceReader::FirstRecordRead(const PSequence* loading, bool loadingRead) const
{
    for (const auto& listed : doc.GetSequenceList())
        if (listed.get() == loading ? loadingRead : !listed->GetText().empty())
            return listed.get();
    return nullptr;
}

void PSequenceReader::NoteWhatWasRead(PSequence& record, const Letters& letters, bool imported)
{
    using Gap = PSequence::ReadGap;
    const Gap gap = letters.overLimit     ? Gap::OverLimit
                    : endedEarly          ? Gap::EndedEarly
                    : letters.leftOut > 0 ? Gap::LettersLeftOut
                    : moreEntries         ? Gap::MoreEntries
                                          : Gap::None;
    record.SetReadGap(gap);
    record.SetSourceLayout(SourceLayoutOf(record, imported));
}

PSequence::SourceLayout PSequenceReader::SourceLayoutOf(const PSequence& record, bool imported)
{
    using Layout = PSequence::SourceLayout;
    if (imported)
        return Layout::PlainText;
    if (PSequenceLayout::IsHtmlPath(record.GetFilePath()))
        return Layout::Html;
    switch (record.GetFileFormat()) {
    case PSequenceLayout::kFasta: {
        const std::vector<std::string> header = record.GetNoteLines();
        return !header.empty() && PSequenceLayout::IsNbrfHeader(header.front()) ? Layout::Pir : Layout::Fasta;
    }
    case PSequenceLayout::kPir: return Layout::Pir;
    case PSequenceLayout::kEmbl: return Layout::Embl;
    default: break;
    }
    // A GenBank entry names itself in a LOCUS line; without one it is the program's own layout.
    const std::vector<std::string> header = record.GetNoteLines();
    const bool locus = std::any_of(header.begin(), header.end(),
                                   [](const std::string& line) { return line.starts_with("LOCUS "); });
    return locus ? Layout::GenBank : Layout::Own;
}

bool PSequenceReader::GoesOnWithoutLetters(PSequence& record, bool last)
{
    // The shown name is cut at 15 characters; the note names the file in full.
    const std::string fileName = PSequenceLayout::FileNameOf(record.GetFilePath());
    if (!record.GetName().empty())
        doc.GetMessages().Note(PUnreadableFile::Note(fileName.empty() ? record.GetName() : fileName, refusal));
    // A batch of which no file could be read shows nothing.
    if (last && FirstRecordRead(&record, false) == nullptr) {
        UndoBatch();
        return false;
    }
    record.SetDisplayName(std::string(), nullptr);
    return last;
}

std::vector<std::string> PSequenceReader::HeaderLines(const PLineTable& table, std::size_t firstLine, bool addOrigin)
{
    const auto& lines = table.GetLines();
    std::vector<std::string> header(lines.begin(),
                                    lines.begin() + static_cast<std::ptrdiff_t>(std::min(firstLine, lines.size())));
    if (addOrigin)
        header.emplace_back("ORIGIN");
    return header;
}

void PSequenceReader::Finish(const Letters& letters, const PSequence* record, bool append, const PSequence* shown)
{
    if (shown)
        RecordRecentFiles();
    if (append)
        doc.GetHost().AppendToDesign(letters.text, letters.complement);
    doc.GetForms().ShowOriginal();
    if (!append && letters.overLimit)
        NoteOverLimit(record);
    if (!append)
        NoteLettersMissed(letters, record);
    if (shown)
        Commit(*shown);
}

PSequenceReader::Letters PSequenceReader::TakeLetters(PLineTable& table, std::size_t lineCount, std::size_t firstLine,
                                                      bool append, bool skip)
{
    Letters letters;
    if (skip)
        return letters;
    const PSequenceAlphabet& alphabet = PSequenceAlphabet::ForKind(doc.GetOriginalKind());
    const bool complement = append && doc.GetShownKind() == PSequenceDoc::kDNA;
    PProgressMeter* meter = doc.GetLoadProgress();
    // The lines a read dropped lie past the one where the letters pass the limit.
    for (std::size_t i = firstLine; i < lineCount && i < table.GetCount(); ++i) {
        if (meter && !meter->IsRunning()) {
            letters.cancelled = true;
            break;
        }
        std::string& line = table.GetLine(i);
        std::string lineLetters;
        for (char c : line) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (!alphabet.Contains(upper)) {
                if (std::isalpha(static_cast<unsigned char>(upper)))
                    ++letters.leftOut;
                continue;
            }
            if (letters.text.size() == alphabet.GetLimit()) {
                letters.overLimit = true;
                break;
            }
            letters.text += upper;
            lineLetters += upper;
        }
        if (complement)
            letters.complement += PSequenceAlphabet::Complement(lineLetters, false);
        if (meter)
            meter->SetValue(letters.overLimit ? lineCount - firstLine : i - firstLine);
        if (letters.overLimit)
            break;
    }
    return letters;
}

void PSequenceReader::UndoBatch()
{
    doc.RestoreSequenceList();
    doc.batchUndone = true;
    doc.GetHost().GetDependents().Mark();
    doc.ForgetSaveTarget();
}

bool PSequenceReader::ReleasePreviousSequence()
{
    PSequenceDocHost& host = doc.GetHost();
    PSequenceWindow* window = doc.GetWindow();
    const bool alignmentChanged = window && doc.GetAlignmentSet() &&
                                  (doc.IsAlignmentModified() || window->IsAlignmentModified());
    const bool seqFileFlag = host.GetSeqFileFlag();
    host.SetSeqFileFlag(false);
    if (window && (window->IsTranslatedView() || window->IsTranslatedFromProtein() || alignmentChanged)) {
        if (doc.NeedsSave()) {
            if (!doc.SaveBackupRequestedSequences() || (alignmentChanged && !host.SaveAlignment())) {
                host.SetSeqFileFlag(seqFileFlag);
                doc.RequestSave();
                return false;
            }
            doc.MarkSaved();
        }
        window->SetTranslatedView(false);
        window->SetAlignmentModified(false);
    }
    // A form or database that cannot be saved keeps the previous sequences with it.
    if (!host.GetDependents().Release(PSequenceDependents::kEverything)) {
        host.SetSeqFileFlag(seqFileFlag);
        return false;
    }
    doc.DiscardBackupList();
    return true;
}

void PSequenceReader::RecordRecentFiles()
{
    if (PPreferences* preferences = PPreferences::GetCurrent())
        for (const auto& record : doc.GetSequenceList())
            if (!record->GetFilePath().empty() && !record->GetName().empty())
                preferences->AddRecentFile(record->GetFilePath(), doc.GetOriginalKind(), doc.GetMessages());
    if (doc.GetWindow())
        doc.GetWindow()->UpdateMenus();
    doc.GetHost().UpdateMenus();
}

// An open given up for work that could not be saved is never dropped without a word.
void PSequenceReader::NoteNotOpened(const PSequence* record)
{
    std::vector<std::string> names;
    if (record == nullptr)
        names.push_back(FileNameForNotes(nullptr));
    else
        for (const auto& each : doc.GetSequenceList())
            if (!each->GetFilePath().empty())
                names.push_back(PSequenceLayout::FileNameOf(each->GetFilePath()));
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    doc.GetMessages().Note(joined + (names.size() > 1 ? " were" : " was") +
                           " not opened: the work open before could not be saved, and it stays open.");
}

void PSequenceReader::NoteOverLimit(const PSequence* record)
{
    const PSequenceAlphabet& alphabet = PSequenceAlphabet::ForKind(doc.GetOriginalKind());
    const std::string limit = std::to_string(alphabet.GetLimit());
    const std::string unit(alphabet.GetUnit());
    const std::string name = record ? record->GetName() : doc.GetCurrentName();
    doc.GetMessages().Note("The sequence " + name + " is longer than " + limit + " " + unit + ", using first " +
                           limit + " " + unit + ".");
    if (!featuresCut.empty())
        doc.GetMessages().Note(featuresCut);
    featuresCut.clear();
}

// The features follow the letters cut at the limit as they follow a deletion of the rest; the
// note after the limit's says which.
std::vector<std::string> PSequenceReader::CutFeatures(const std::vector<std::string>& header, std::size_t length)
{
    const PSaveFormat::Followed cut = PSaveFormat::CutAt(header, length);
    const std::string base = "base " + std::to_string(length);
    if (cut.keptAsText)
        featuresCut = "Its feature table could not be read, so features past " + base + " were kept as they stood.";
    if (!cut.dropped.empty())
        featuresCut = "Features past " + base + " were left out: " + FeatureList(cut.dropped) + ".";
    if (!cut.cut.empty())
        featuresCut += std::string(featuresCut.empty() ? "" : " ") + "Features running past " + base +
                       " now end there (marked \">\"): " + FeatureList(cut.cut) + ".";
    return cut.header;
}

std::string PSequenceReader::FileNameForNotes(const PSequence* record) const
{
    return PSequenceLayout::FileNameOf(record ? record->GetFilePath() : doc.GetCurrentName());
}

void PSequenceReader::NoteLettersMissed(const Letters& letters, const PSequence* record)
{
    const PSequenceAlphabet& alphabet = PSequenceAlphabet::ForKind(doc.GetOriginalKind());
    const std::string file = FileNameForNotes(record);
    if (std::exchange(endedEarly, false))
        doc.GetMessages().Note("The file " + file + " ends before its closing \"//\" line; " +
                               std::to_string(letters.text.size()) + " " + std::string(alphabet.GetUnit()) +
                               " were read.");
    // Amino-acid letters in a nucleic-acid load mean a protein file opened the wrong way.
    const bool protein = doc.GetOriginalKind() == PSequenceDoc::kProtein;
    if (letters.leftOut > 0)
        doc.GetMessages().Note("The file " + file + " holds " + std::to_string(letters.leftOut) + " letters that are not " +
                               PSaveOverSource::LetterCodes(doc.GetOriginalKind()) + "; they were left out." +
                               (protein ? "" : " If it holds a protein sequence, open it with Open > Protein Sequence."));
}

void PSequenceReader::Commit(const PSequence& shown)
{
    const auto& list = doc.GetSequenceList();
    doc.fileSpec = PFileLocation::FromPath(shown.GetFilePath());
    if (PSequenceWindow* window = doc.GetWindow()) {
        std::vector<std::string> names;
        for (const auto& record : list)
            names.push_back(record->GetName());
        window->ShowLoadedSequences(names);
    } else {
        doc.OpenWindow();
    }
    if (doc.GetWindow())
        doc.GetWindow()->UpdateLayout();
}
