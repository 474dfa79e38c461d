/*
 * Holds the program's open sequences, the forms of the one shown, and the current alignment, and
 * passes changes on to the listeners. Reading and writing are handed to a reader or writer made
 * for the call, which works on this document. Editing goes through the forms first, and
 * StoreShownRecord brings the letters back into the record. RestoreTables must succeed before
 * preferences or alignment parameters can be stored, because the home folder stays empty until
 * then. Methods that replace the shown record announce it last, when records, names and forms
 * agree.
 */
#include "store/PSequenceDoc.h"

#include "store/PCodonTableFile.h"
#include "store/PCodonTranslator.h"
#include "store/PMessageSink.h"
#include "store/PNumberLine.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "store/PProgressSink.h"
#include "store/PSequence.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceDocListener.h"
#include "store/PSequenceReader.h"
#include "store/PSequenceWindow.h"
#include "store/PSequenceWriter.h"
#include "store/PTextField.h"
#include "store/PUnreadableFile.h"
#include "align/MSAlignmentSet.h"
#include "align/PAlignParameterTable.h"
#include "align/PClustalHeader.h"
#include "align/PClustalReader.h"
#include "align/PNativeAlignmentFile.h"
#include "align/PMSAlignParameter.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "primer/PAnalysisSettings.h"
#include "seqedit/POrganism.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

constexpr std::size_t kComplementProgressLetters = 10000;
constexpr int kReadErrorId = 25;

// A name list for the aligner's parameters; the set keeps copies of the names.
class NameList {
public:
    NameList(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            list.insert(new RWCollectableString(name));
    }
    // The list holds bare pointers, so the strings are deleted here; a copied list would delete
    // them twice, hence no copying.
    ~NameList() { list.clearAndDestroy(); }
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;
    const RWOrdered* Get() const { return &list; }

private:
    RWOrdered list;
};

std::unique_ptr<PMSAlignParameter> MakeAlignParameters()
{
    const NameList protein{"BLOSUM30", "PAM350", "Gonnet250", "Identity"};
    const NameList dna{"IUB", "ClustalW"};
    const NameList orders{"Aligned", "Input"};
    const NameList formats{"CLUSTALW", "NBRF/PIR", "PHYLIP", "GCG/MSF"};
    return std::make_unique<PMSAlignParameter>(protein.Get(), dna.Get(), protein.Get(), dna.Get(), orders.Get(),
                                               formats.Get());
}

} // namespace

PSequenceDoc::PSequenceDoc(PSequenceDocHost& documentHost, PMessageSink& messageSink, PProgressSink& progressSink)
    : host(documentHost), messages(messageSink), progress(progressSink)
{
}

PSequenceDoc::~PSequenceDoc()
{
    // The folder is set only by a successful RestoreTables, so a failed start writes no
    // preferences.
    if (!homeFolder.empty())
        StorePreferences();
}

void PSequenceDoc::AddListener(PSequenceDocListener& listener)
{
    // A listener entered twice would hear each change twice.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
        listeners.push_back(&listener);
}

void PSequenceDoc::RemoveListener(PSequenceDocListener& listener)
{
    std::erase(listeners, &listener);
}

// A listener may leave while it hears: the round goes over a copy, skipping those gone.
void PSequenceDoc::Announce(void (PSequenceDocListener::*change)())
{
    const std::vector<PSequenceDocListener*> round = listeners;
    // A listener added during the round is not in the copy and hears from the next change on.
    for (PSequenceDocListener* listener : round)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            (listener->*change)();
}

std::string PSequenceDoc::GetPreferencesPath() const
{
    // The folder must end in a separator, since "data/" is joined straight to it.
    return homeFolder.empty() ? std::string() : homeFolder + "data/PREF.TBL";
}

std::string PSequenceDoc::GetCodonTablePath() const
{
    return homeFolder.empty() ? std::string() : homeFolder + "data/CODON.TBL";
}

bool PSequenceDoc::RestoreTables(const std::string& home)
{
    // Both files are read before any member changes, so a failure at either leaves the document's
    // forms and folder as they were.
    auto standard = PCodonTableFile::ReadStandard(home + "data/CODON.TBL");
    if (!standard)
        return false;
    auto preferences = PPreferencesFile::Restore(home + "data/PREF.TBL");
    if (!preferences)
        return false;
    forms.UseCodonTable(std::move(*standard));
    // Must come before the move below, which leaves the pointer empty.
    preferences->ApplyAnalysisConditions();
    PPreferences::SetCurrent(std::move(preferences));
    homeFolder = home;
    alignFlag = false;
    alignParameters = MakeAlignParameters();
    // Needs the folder and the parameter set assigned just above. The result is ignored: without a
    // loaded file the start still succeeds.
    LoadAlignParameters();
    return true;
}

bool PSequenceDoc::LoadAlignParameters()
{
    if (!alignParameters || homeFolder.empty())
        return false;
    RWCString error;
    const PAlignParameterTable::Status status =
        PAlignParameterTable::Load(RWCString(homeFolder + "data/Parameter.tbl"), *alignParameters, error);
    // Said once, before an OK in Alignment Parameters writes the defaults over the file.
    if (status == PAlignParameterTable::Status::Damaged)
        messages.Warning(error.str() + ". The built-in alignment parameters are in use.");
    return status == PAlignParameterTable::Status::Loaded;
}

bool PSequenceDoc::SaveAlignParameters()
{
    // Nothing to save counts as success, so false is left for a write that failed.
    if (!alignFlag || !alignParameters || homeFolder.empty())
        return true;
    const std::string path = homeFolder + "data/Parameter.tbl";
    RWCString error;
    if (PAlignParameterTable::Save(RWCString(path), *alignParameters, error))
        return true;
    messages.Error("Unable to save file " + path + ". The file appears to be read only.");
    return false;
}

bool PSequenceDoc::DoOpen()
{
    if (!fileSpec)
        fileSpec = PFileLocation{host.GetDefaultFolder(), std::string(), std::string()};
    return false;
}

void PSequenceDoc::CloseAlignment()
{
    alignmentSet.reset();
}

void PSequenceDoc::ChooseSaveTarget(PFileLocation target)
{
    saveTarget = std::move(target);
}

bool PSequenceDoc::TakeBackCancelledImport()
{
    // The flag is cleared on the way, so a second call changes nothing and returns false.
    if (!importCancelled)
        return false;
    importCancelled = false;
    RestoreSequenceList();
    saveTarget.reset();
    return true;
}

bool PSequenceDoc::IsAlignmentModified() const
{
    return alignmentSet && alignmentSet->IsModified();
}

bool PSequenceDoc::StorePreferences()
{
    const PPreferences* preferences = PPreferences::GetCurrent();
    if (preferences == nullptr || homeFolder.empty())
        return false;
    std::string error;
    if (PPreferencesFile::Store(*preferences, GetPreferencesPath(), error))
        return true;
    // The settings stay in memory, so the user can still work under them and try again.
    messages.Error(error + ". The preferences stay in force until the program ends, but the next start reads "
                   "the earlier ones.");
    return false;
}

void PSequenceDoc::OpenByPath(const std::string& path)
{
    // Set before the checks because the notes about an unreadable file take its name from here.
    fileSpec = PFileLocation::FromPath(path);
    std::error_code error;
    std::ifstream in;
    // A folder or a pipe is not opened and ends in the same message as a missing file. The error
    // code keeps the test from throwing.
    if (std::filesystem::is_regular_file(path, error))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        messages.Warning("File not found.");
        return;
    }
    // Too large for a sequence file: refused before it is read.
    const std::optional<std::size_t> size = PLineTable::SizeOf(in);
    // A size that could not be found out does not refuse the file; the checks on the table it is
    // read into still follow.
    if (size && *size > PLineTable::kMaxBytes) {
        messages.Note(PUnreadableFile::Note(fileSpec->name, PUnreadableFile::kTooLarge));
        return;
    }
    PLineTable table = PLineTable::Read(in);
    // A read error is reported, but what was read still goes through the check below, which
    // decides whether to go on.
    if (table.HadReadError())
        messages.InternalConflict(kReadErrorId);
    if (const std::string reason = PUnreadableFile::Reason(table); !reason.empty()) {
        messages.Note(PUnreadableFile::Note(fileSpec->name, reason));
        return;
    }
    currentName = path;
    forms.ReadAs(kDNA);
    const std::size_t after = table.IndexAfterLastLineWith("ORIGIN");
    // Zero means that no line with ORIGIN was found, so where the letters begin is unknown and the
    // import window takes over. Otherwise the letters begin at the line after the last such line.
    if (after == 0) {
        fileSpec.reset();
        importCancelled = false;
        host.OpenImportWindow(*this, table, table.GetCount(), nullptr);
        return;
    }
    // Counted beforehand: the order in which arguments are evaluated is not fixed, and the table
    // might already have been moved from.
    const std::size_t lineCount = table.GetCount();
    LoadSequence(std::move(table), lineCount, after, false, nullptr);
}

void PSequenceDoc::RestoreSequenceList()
{
    // With no backup to return to and the window in front, the list stays as it is.
    if (window && !records.GetBackup() && window->IsFrontWindow())
        return;
    records.Restore();
}

bool PSequenceDoc::SaveBackupRequestedSequences()
{
    const SequenceList* backup = records.GetBackup();
    if (!backup || backup->empty())
        return true;
    // The writer saves from the document's current list, so the backup takes its place for the
    // call. The second swap puts the lists back whether or not the save succeeded.
    records.SwapWithBackup();
    const bool saved = SaveRequestedSequences();
    records.SwapWithBackup();
    return saved;
}

void PSequenceDoc::WindowClosed(const PSequenceWindow& closed)
{
    // Only the window held here is forgotten. OpenWindow relies on this to make a new one after a
    // close, and until then keeps using the one it has.
    if (window == &closed)
        window = nullptr;
}

void PSequenceDoc::OpenWindow()
{
    if (window == nullptr)
        window = host.CreateSequenceWindow(*this);
}

void PSequenceDoc::ShowRecord(const PSequence& record, int kind, std::vector<std::string> header)
{
    // Records, name and forms are all set before the announcement, so a listener that asks for any
    // of them gets the new record.
    records.SetShown(&record);
    currentName = record.GetName();
    forms.Show(record, kind, std::move(header));
    Announce(&PSequenceDocListener::RecordReplaced);
}

void PSequenceDoc::EditShownText(bool translationEdited)
{
    forms.MarkEdited(translationEdited);
    // An edited translation marks the forms only. The record's own flag is what
    // DiscardUnrequestedChanges goes by, so it stands for changes to the sequence's letters.
    if (!translationEdited)
        if (PSequence* shown = records.GetShown())
            shown->SetModified(true);
    Announce(&PSequenceDocListener::ShownTextEdited);
}

void PSequenceDoc::NoteShownEdit(std::size_t start, std::size_t end, std::size_t inserted)
{
    PSequence* shown = records.GetShown();
    // Only view 0 is the text StoreShownRecord puts into the record, so edits in other views must
    // stay out of the list that the header's features follow.
    if (shown == nullptr || forms.GetViewIndex() != 0)
        return;
    // Replacing letters 10 to 14 with two others is noted as start 10, removed 4, inserted 2. An
    // end at or before the start removes nothing; the unsigned difference would wrap round.
    const std::size_t removed = end > start ? end - start : 0;
    shown->AddEdit(PLetterEdit{start, removed, inserted});
}

void PSequenceDoc::ChooseForm(const std::string& entry, bool isNew, bool originalDnaListed)
{
    forms.Choose(entry, isNew, originalDnaListed);
    Announce(&PSequenceDocListener::FormsChanged);
}

void PSequenceDoc::ReleaseShownForms()
{
    forms.Release();
    Announce(&PSequenceDocListener::FormsChanged);
}

void PSequenceDoc::StoreShownRecord()
{
    if (PSequence* shown = records.GetShown()) {
        // The saved letters are left alone, so the change can still be discarded afterwards.
        shown->SetText(forms.GetViewText(0));
        shown->SetFirstBaseNumber(forms.GetFirstBaseNumber());
    }
}

bool PSequenceDoc::DiscardUnrequestedChanges()
{
    bool shownDiscarded = false;
    for (const auto& record : records.GetList()) {
        // Records marked for saving keep their changes; the others that were modified go back to
        // their saved letters.
        if (!record->IsModified() || record->IsSaveRequested())
            continue;
        record->DiscardChanges();
        if (!records.IsShown(*record))
            continue;
        shownDiscarded = true;
        // The forms still hold the edited letters, so they take the restored ones from the record.
        // No listener is told here: the return value lets the caller know that the shown text
        // changed.
        forms.TakeOriginal(*record);
    }
    return shownDiscarded;
}

void PSequenceDoc::ImportFile(std::istream& in, PSequence* record)
{
    // Both flags are reset first, so that afterwards they speak of this import and not of an
    // earlier one.
    batchUndone = false;
    importCancelled = false;
    PSequenceReader(*this).Import(in, record);
}

void PSequenceDoc::ImportForDesign(std::istream& in, const std::string& fileName)
{
    // The import runs with the file's name as the current one, and the name of what is shown is
    // put back afterwards.
    std::string shownName = std::exchange(currentName, fileName);
    ImportFile(in, nullptr);
    currentName = std::move(shownName);
}

void PSequenceDoc::LoadSequence(PLineTable table, std::size_t lineCount, std::size_t firstLine, bool addOrigin,
                                PSequence* record)
{
    PSequenceReader(*this).Load(table, lineCount, firstLine, addOrigin, record);
}

void PSequenceDoc::LoadAntisense(std::string_view source, std::string& result, bool showProgress)
{
    // Under the RNA analysis condition A pairs with U.
    const bool rna = !PAnalysisSettings::Current().GetConditions().dna;
    // Up to 10000 letters are complemented in one go, without a meter. Both ways give the same
    // letters in the order of the source, not reversed.
    if (!showProgress || source.size() <= kComplementProgressLetters) {
        result = PSequenceAlphabet::Complement(source, rna);
        return;
    }
    auto meter = progress.Open(std::string(), "Loading anti-sense sequence.", false);
    meter->SetTotal(source.size());
    // The source must not be a view of result, which is emptied here before the source is read.
    result.clear();
    result.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        result.push_back(PSequenceAlphabet::ComplementOf(source[i], rna));
        meter->SetValue(i);
    }
}

bool PSequenceDoc::WriteFile()
{
    // The writer lives for this one call, so whatever must outlast it has to be kept in the
    // document.
    return PSequenceWriter(*this).WriteFile();
}

bool PSequenceDoc::Save()
{
    return PSequenceWriter(*this).Save();
}

bool PSequenceDoc::DoSaveAs()
{
    return PSequenceWriter(*this).DoSaveAs();
}

bool PSequenceDoc::DoSave()
{
    return PSequenceWriter(*this).DoSave();
}

bool PSequenceDoc::SaveRequestedSequences()
{
    return PSequenceWriter(*this).SaveRequestedSequences();
}

void PSequenceDoc::SpaceByFrame(std::string_view text, std::string& output) const
{
    output = PCodonTranslator::SpaceByFrame(text, forms.GetReadingFrame());
}

void PSequenceDoc::GetSubsequence(std::string& numberLine, std::string& /*second*/, std::string& stretch, long start,
                                  long length, const std::string* text, bool withMargin) const
{
    // Without a text of its own the call reads the shown one.
    const std::string& source = text ? *text : forms.GetShownText();
    const long firstBaseNumber = forms.GetFirstBaseNumber();
    stretch = PNumberLine::Stretch(source, start, length);
    // Start counts from 0 and is shifted by the number of the first base: start 60 with first base
    // 1 gives a line that begins at 61.
    numberLine = PNumberLine::Build(start + firstBaseNumber, firstBaseNumber, length, withMargin);
}

void PSequenceDoc::GetSegmentText(PTextField& numbers, PTextField& second, PTextField& stretch, long start,
                                  long length, const std::string* text, bool withMargin) const
{
    std::string numberLine;
    std::string secondText;
    std::string letters;
    GetSubsequence(numberLine, secondText, letters, start, length, text, withMargin);
    stretch.SetText(letters);
    // GetSubsequence leaves the second text empty, so this clears the field.
    second.SetText(secondText);
    numbers.SetText(numberLine);
    numbers.DrawNow();
    second.DrawNow();
}

std::unique_ptr<MSAlignmentSet> PSequenceDoc::ReadAlignmentFile(const std::string& path)
{
    const std::string unreadable = "Unable to open file " + path + ".";
    // Opening a pipe or a device would wait for a writer, or read without end.
    std::error_code missing;
    if (std::filesystem::exists(path, missing) && !std::filesystem::is_regular_file(path, missing)) {
        messages.Error("The alignment file " + path + " is not a regular file.");
        return nullptr;
    }
    // A trial opening, closed again at once. A missing path passes the test above and is reported
    // here, before any reader runs.
    if (!std::ifstream(path, std::ios::binary).is_open()) {
        messages.Note(PUnreadableFile::NotOpenedNote(path));
        return nullptr;
    }
    RWOrdered rows;
    RWCString error;
    // The program's own format is tried first, and only NotNative goes on to the CLUSTAL check. A
    // damaged or unreadable file ends here with its own message.
    switch (PNativeAlignmentFile::Read(RWCString(path.c_str()), rows, error)) {
    case PNativeAlignmentFile::Status::Read: {
        auto set = std::make_unique<MSAlignmentSet>(rows);
        set->SetPath(RWCString(path.c_str()));
        return set;
    }
    case PNativeAlignmentFile::Status::Unreadable:
        messages.Note(unreadable);
        return nullptr;
    case PNativeAlignmentFile::Status::Damaged:
        messages.Error("The alignment file " + path + " is damaged: " + error.str());
        return nullptr;
    case PNativeAlignmentFile::Status::NotNative:
        break;
    }
    // A file the user chose that is not a CLUSTAL file says so, not that the program is damaged.
    if (PClustalHeader::Check(RWCString(path.c_str())) != PClustalHeader::Result::Clustal) {
        messages.Error(kUnknownAlignmentFormat);
        return nullptr;
    }
    std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadFile(RWCString(path.c_str()), error);
    // The error is shown here and the empty pointer passed on, so a caller need only test for it.
    if (!set)
        messages.Error("The alignment file cannot be read: " + error.str());
    return set;
}

void PSequenceDoc::TakeAlignment(std::unique_ptr<MSAlignmentSet> set, const std::string& name, PFileLocation file,
                                 bool keepSequences)
{
    records.DiscardBackup();
    // Done before ImportAlignmentRows clears the list, or the shown pointer would be left on a
    // deleted record.
    records.SetShown(nullptr);
    alignmentSet = std::move(set);
    fileSpec = std::move(file);
    needsSave = false;
    currentName = name;
    forms.ShowAlignment(true);
    // With keepSequences the list stays as it is; otherwise the alignment's rows replace it.
    if (!keepSequences)
        ImportAlignmentRows();
    Announce(&PSequenceDocListener::RecordReplaced);
}

void PSequenceDoc::ImportAlignmentRows()
{
    SequenceList& sequences = records.GetList();
    // Cleared before the test, so without an alignment the list ends up empty.
    sequences.clear();
    if (!alignmentSet)
        return;
    // Rows are numbered from 1, so the last one is the count itself.
    for (std::size_t row = 1; row <= alignmentSet->GetRowCount(); ++row) {
        std::string letters = alignmentSet->GetRowSequence(row).str();
        // Gaps belong to the alignment and not to the sequence: a row "AC--GT" becomes the record
        // "ACGT".
        std::erase(letters, '-');
        sequences.push_back(std::make_unique<PSequence>(alignmentSet->GetRowName(row).str(), std::move(letters)));
    }
}

void PSequenceDoc::ReturnToAlignment(const std::string& name)
{
    currentName = name;
    forms.ShowAlignment(false);
}

int IsClustalFile(const std::string& path, PMessageSink& messages)
{
    const PClustalHeader::Result result = PClustalHeader::Check(RWCString(path.c_str()));
    // An incomplete header earns a note and still counts as no CLUSTAL file; any other mismatch
    // returns 0 without a word.
    if (result == PClustalHeader::Result::HeaderIncomplete)
        messages.Note(PSequenceDoc::kMissingTablesText);
    return result == PClustalHeader::Result::Clustal ? 1 : 0;
}
