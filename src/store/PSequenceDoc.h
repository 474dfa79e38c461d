#pragma once

#include "store/PFileLocation.h"
#include "store/PLineTable.h"
#include "store/PSequenceRecords.h"
#include "store/PShownForms.h"

#include <array>
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MSAlignmentSet;
class PMessageSink;
class PMSAlignParameter;
class POrganism;
class PProgressMeter;
class PProgressSink;
class PSequence;
class PSequenceDocHost;
class PSequenceDocListener;
class PSequenceWindow;
class PTextField;

// The program's central sequence document: the open sequences, the current sequence with its
// views and header lines, and the codon table in use. Reading, writing and the text services
// are its operations; windows and dialogs are reached through the host.
class PSequenceDoc {
public:
    using SequenceList = PSequenceRecords::List;

    static constexpr int kNothing = 0;
    static constexpr int kDNA = 1;
    static constexpr int kRNA = 2;
    static constexpr int kProtein = 3;
    static constexpr std::size_t kViewCount = PShownForms::kViewCount;
    // What the program says before it ends when RestoreTables fails.
    static constexpr const char* kMissingTablesText =
        "Some of the required files have been missing or corrupted. Please reinstall the application.";

    PSequenceDoc(PSequenceDocHost& host, PMessageSink& messages, PProgressSink& progress);
    ~PSequenceDoc();
    PSequenceDoc(const PSequenceDoc&) = delete;
    PSequenceDoc& operator=(const PSequenceDoc&) = delete;

    // Listeners hear the changes below as they happen; one added twice hears them once.
    void AddListener(PSequenceDocListener& listener);
    void RemoveListener(PSequenceDocListener& listener);
    // What the store's reader, writer and forms call when a change is done.
    void Announce(void (PSequenceDocListener::*change)());

    // Reads data/CODON.TBL and data/PREF.TBL from the home folder (which ends in '/'); false
    // when either is missing, empty or damaged (the caller ends the program).
    bool RestoreTables(const std::string& homeFolder);
    // Writes the program-wide preferences back to data/PREF.TBL; the destructor does it too. A
    // failed write is reported with its cause; the preferences in memory stay as they are.
    bool StorePreferences();
    // data/Parameter.tbl: a missing or damaged table leaves the built-in values; a damaged one is
    // reported.
    bool LoadAlignParameters();
    // Writes data/Parameter.tbl while the alignment flag is set; false when that write failed.
    bool SaveAlignParameters();

    // Command 316: opens the file at the path and loads it, or hands it to the Import window.
    void OpenByPath(const std::string& path);

    // Alignments.
    static constexpr const char* kUnknownAlignmentFormat =
        "This file does not appear to be in Vantiro alignment or ClustalW format.";
    // The alignment in the file: a native file by its signature, else a CLUSTAL file. Nothing
    // open changes here; nullptr, with the reason shown, for a file that cannot be read, is
    // damaged or has no known format.
    std::unique_ptr<MSAlignmentSet> ReadAlignmentFile(const std::string& path);
    // The alignment becomes the shown one under the name: the open sequences become its rows
    // (unless the alignment was made of them), both kinds 0, the views, header lines and
    // translations empty, the first base number 1.
    // The document's file becomes the given one; nothing is left to save.
    void TakeAlignment(std::unique_ptr<MSAlignmentSet> set, const std::string& name, PFileLocation file,
                       bool keepSequences = false);
    // Every open sequence makes way for one sequence a row: its name and its letters without gaps.
    void ImportAlignmentRows();
    // Back from one of its rows to the alignment shown under the name, as it was left.
    void ReturnToAlignment(const std::string& name);

    // Open sequences.
    SequenceList& GetSequenceList() { return records.GetList(); }
    const SequenceList* GetBackupSequenceList() const { return records.GetBackup(); }
    const PSequenceRecords& GetRecords() const { return records; }
    // The record the views show, found by its id; nullptr when none is (an alignment is shown).
    PSequence* GetShownRecord() const { return records.GetShown(); }
    // The record becomes the shown one, as the kind: its letters the original view, the other
    // views empty and made again when chosen, its anti-sense strand, numbering and header.
    void ShowRecord(const PSequence& record, int kind, std::vector<std::string> header);
    // The user edited the shown text (already in its view): the forms made from it go stale, and
    // an edit of the original marks its record changed.
    void EditShownText(bool translationEdited);
    // The letters start..end of the shown view were replaced by `inserted` letters; an edit of
    // the original is noted in its record, for its features to follow.
    void NoteShownEdit(std::size_t start, std::size_t end, std::size_t inserted);
    // The view list's entry is chosen (see PShownForms::Choose).
    void ChooseForm(const std::string& entry, bool isNew, bool originalDnaListed);
    // The window let go: only the original is kept, shown as itself and numbered from 1; the
    // translated forms are dropped.
    void ReleaseShownForms();
    // The shown record takes the letters and numbering the views show.
    void StoreShownRecord();
    void BackUpSequenceList() { records.BackUp(); }
    void RestoreSequenceList();
    // Writes the requested sequences of the backup list; true when there were none to fail.
    bool SaveBackupRequestedSequences();
    void DiscardBackupList() { records.DiscardBackup(); }
    // Every changed sequence the user chose not to save goes back to its letters as last
    // loaded or saved, the shown one in the views too; true when the shown one did.
    bool DiscardUnrequestedChanges();

    // Reading (the stream is read to its end).
    void ImportFile(std::istream& in, PSequence* record);
    // Reads the stream for the design document (which is appending) under the file's name; the
    // shown sequence's name is left as it was.
    void ImportForDesign(std::istream& in, const std::string& fileName);
    void LoadSequence(PLineTable table, std::size_t lineCount, std::size_t firstLine, bool addOrigin,
                      PSequence* record);
    void LoadAntisense(std::string_view source, std::string& result, bool showProgress);

    // Writing. Each returns false when a file could not be written; nothing is then marked saved.
    bool WriteFile();
    // The editor's Save of the shown sequence (see PSequenceWriter::Save).
    bool Save();
    bool DoSaveAs();
    bool DoSave();
    bool SaveRequestedSequences();

    // Text services.
    void SpaceByFrame(std::string_view text, std::string& output) const;
    void GetSubsequence(std::string& numberLine, std::string& second, std::string& stretch, long start,
                        long length, const std::string* text, bool withMargin) const;
    void GetSegmentText(PTextField& numbers, PTextField& second, PTextField& stretch, long start,
                        long length, const std::string* text, bool withMargin) const;

    // Saving. Where each save goes is decided by PSaveDestination; the document keeps its own file
    // (where the shown sequence or alignment was read from or last saved to) and what the close
    // prompts answered.
    const std::optional<PFileLocation>& GetFileSpec() const { return fileSpec; }
    // A new sequence belongs to no file yet.
    void ForgetDocumentFile() { fileSpec.reset(); }
    // The class library's Open: a document without a file gets an unnamed one in the default
    // folder. Always false.
    bool DoOpen();
    // The shown alignment now lives in the file, and goes by its name.
    void AlignmentSavedAs(PFileLocation file)
    {
        currentName = file.name;
        fileSpec = std::move(file);
    }
    // Loaded sequences take the place of the open alignment.
    void CloseAlignment();
    // The close prompts were answered: the changed work they asked about is to be written.
    bool NeedsSave() const { return needsSave; }
    void RequestSave() { needsSave = true; }
    // Nothing is left to write: the work was written, discarded or replaced. Always true.
    bool MarkSaved() { needsSave = false; return true; }
    // The file chosen at close for a changed sequence that has none; a save of it goes there.
    const std::optional<PFileLocation>& GetSaveTarget() const { return saveTarget; }
    void ChooseSaveTarget(PFileLocation target);
    // What was answered at close no longer holds: a cancel, an undone read, the program's end.
    void ForgetSaveTarget() { saveTarget.reset(); }

    // The Import Sequence window was cancelled.
    void CancelImport() { importCancelled = true; }
    // After an import cancelled in the Import Sequence window the sequences open before it come
    // back and what was answered at close is forgotten; false when the import was not cancelled.
    bool TakeBackCancelledImport();

    // The Alignment Parameters dialog and the Alignment Progress window: the answer is no until the
    // user accepts.
    void DeclineAlignment() { alignFlag = false; }
    void AcceptAlignment() { alignFlag = true; }

    // What the windows show, changed only by its operations.
    PShownForms& GetForms() { return forms; }
    const PShownForms& GetForms() const { return forms; }
    // Reads of the shown forms that many windows make.
    const std::string& GetViewText(std::size_t index) const { return forms.GetViewText(index); }
    const std::string& GetShownText() const { return forms.GetShownText(); }
    std::size_t GetViewIndex() const { return forms.GetViewIndex(); }
    long GetFirstBaseNumber() const { return forms.GetFirstBaseNumber(); }
    int GetOriginalKind() const { return forms.GetOriginalKind(); }
    int GetShownKind() const { return forms.GetShownKind(); }
    int GetReadingFrame() const { return forms.GetReadingFrame(); }
    int GetGroupSize() const { return forms.GetGroupSize(); }
    const std::string& GetCurrentText() const { return forms.GetDnaComplement(); }
    const std::string& GetAntisense() const { return forms.GetAntisense(); }
    const std::vector<std::string>& GetHeaderLines() const { return forms.GetHeaderLines(); }
    const POrganism* GetCodonTable() const { return forms.GetCodonTable(); }
    const std::string& GetCurrentName() const { return currentName; }

    PSequenceWindow* GetWindow() const { return window; }
    // A sequence window opened on the document becomes the one it shows its sequence in.
    void WindowOpened(PSequenceWindow& opened) { window = &opened; }
    // The document forgets its window as it closes.
    void WindowClosed(const PSequenceWindow& closed);
    // The host makes the document's window when it has none.
    void OpenWindow();

    // The last ImportFile put the sequences from before its batch back.
    bool WasBatchUndone() const { return batchUndone; }
    // A batch open of several files begins and ends around the reading of its files. Meanwhile,
    // Cancel in one file's Import Sequence window leaves that file out, with a note, instead of
    // giving up the batch.
    void BeginBatchOpen() { skipsCancelledImport = true; }
    void EndBatchOpen() { skipsCancelledImport = false; }
    bool GetAlignFlag() const { return alignFlag; }
    PMSAlignParameter* GetAlignParameters() const { return alignParameters.get(); }
    MSAlignmentSet* GetAlignmentSet() const { return alignmentSet.get(); }
    // The set exists and has changes that are not saved.
    bool IsAlignmentModified() const;

    PSequenceDocHost& GetHost() const { return host; }
    PMessageSink& GetMessages() const { return messages; }
    PProgressSink& GetProgress() const { return progress; }
    PProgressMeter* GetLoadProgress() const { return loadProgress; }
    void SetLoadProgress(PProgressMeter* meter) { loadProgress = meter; }

    // The path of data/PREF.TBL, empty before the tables were restored.
    std::string GetPreferencesPath() const;
    // The path of data/CODON.TBL, empty before the tables were restored.
    std::string GetCodonTablePath() const;

private:
    // The store's reader and writer carry out the document's loads and saves.
    friend class PSequenceReader;
    friend class PSequenceWriter;

    PSequenceDocHost& host;
    PMessageSink& messages;
    PProgressSink& progress;

    std::string currentName;
    PSequenceWindow* window = nullptr;
    PProgressMeter* loadProgress = nullptr;
    bool importCancelled = false;
    bool batchUndone = false;
    bool skipsCancelledImport = false;
    std::optional<PFileLocation> saveTarget;
    bool alignFlag = false;
    std::unique_ptr<PMSAlignParameter> alignParameters;
    PSequenceRecords records;
    PShownForms forms{*this};
    std::unique_ptr<MSAlignmentSet> alignmentSet;
    std::optional<PFileLocation> fileSpec;
    bool needsSave = false;
    std::string homeFolder;
    std::vector<PSequenceDocListener*> listeners;
};

// 1 when the file's first non-empty line is a CLUSTAL header. A header that lacks one of its
// words is reported as a damaged installation, since the aligner's own output is read this way.
int IsClustalFile(const std::string& path, PMessageSink& messages);
