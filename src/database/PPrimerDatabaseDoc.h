#pragma once
// The primer databases the Primer Database window works on: the list as data/PRIMERDB.TBL
// holds it, a working copy of the database shown, and the decisions when that copy goes back
// into the list and the list to the file. An edit reaches the file only after a commit and a
// save.

#include "database/PDatabasePrimer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PMessageSink;

class PPrimerDatabaseDoc {
public:
    enum class Answer { Save, Discard, Cancel };
    enum class Naming { Unchanged, Empty, Taken, Renamed };

    PPrimerDatabaseDoc(std::string tablePath, PMessageSink& messages);

    const std::string& GetTablePath() const { return tablePath; }
    // Reads the table unless the list holds changes not yet written. A missing or empty table
    // gives one empty database; a damaged one is reported and the list stays as it was. False
    // when there is no database to show.
    bool LoadDatabases();
    // Writes the list; a failure is reported and the document keeps needing a save. After a
    // write the working copy counts as saved when it is committed and all its primers are.
    bool SaveDatabases();

    const std::vector<PDatabasePrimer>& GetDatabases() const { return databases; }
    // The position of the database of exactly that name, -1 when there is none.
    int FindDatabase(const std::string& name) const;
    bool HasWorkingCopy() const { return hasWorkingCopy; }
    const PDatabasePrimer& GetCurrentDatabase() const { return current; }
    PDatabasePrimer& GetCurrentDatabase() { return current; }
    // -1 while the working copy has no entry in the list.
    int GetCurrentDatabaseIndex() const { return currentIndex; }
    // Makes a copy of the list entry the working copy.
    void ShowDatabase(std::size_t index);

    bool NeedsSaving() const { return needsSaving; }
    void SetSave(bool value) { needsSaving = value; }
    // False while the working copy holds edits not committed and written.
    bool IsSaved() const { return saved; }
    void SetSaved(bool value) { saved = value; }
    // Set while a close prompt has recorded an answer that a later step carries out.
    bool IsOpen() const { return open; }
    void SetOpen(bool value) { open = value; }
    std::size_t GetSelectedPrimerIndex() const { return selectedPrimer; }
    void SetSelectedPrimerIndex(std::size_t index) { selectedPrimer = index; }

    // The entry dialog's add and edit on the working copy.
    bool AddPrimer(const RWCString* name, const RWCString& sequence, int position, std::int16_t strand);
    // A replaced primer stays the selected one, in its row until the list is sorted again.
    bool ReplacePrimer(const RWCString* name, const RWCString& sequence, std::size_t index, int position,
                       std::int16_t strand);
    // A primer of the design window: refused with a note when an equal one (same name, or
    // unnamed with the same position and letters) is there or the database is full; an equal
    // sequence is skipped silently and raises the skipped-duplicate flag.
    bool AddToDatabase(const PCPrimer& primer);
    // Delete Primer: a confirmed primer loses its mark and the copy counts as changed; the
    // removal follows once all are confirmed.
    void MarkForDeletion(std::size_t index);
    void RemovePrimers(const std::vector<std::size_t>& ascendingIndices);

    // Puts the working copy, committed, at the end of the list.
    void CommitDatabase();
    // Drops the working copy's edits: a committed database is shown again as the list holds
    // it; a database never committed leaves the list.
    void ReloadDatabase();
    // File > Save: commit and write. False when the write failed.
    bool Save();
    // The save prompt's answer, carried out at once; false for Cancel.
    bool AnswerNow(Answer answer);
    // The close prompts' answer, recorded for ApplyRecordedAnswer; false for Cancel.
    bool AnswerLater(Answer answer);
    // False when the write failed: the list keeps the answer and still needs a save.
    bool ApplyRecordedAnswer();

    // Add Database: refused with a note at the limit; otherwise a new empty database, never
    // committed, becomes the working copy.
    bool CanAddDatabase();
    void AddDatabase();
    std::string NewDatabaseName() const;
    // Delete Database removes the database shown, by its place in the list, shows the one
    // before it (or the new first) and writes the table. Refused with a note for the last.
    bool CanDeleteDatabase();
    bool DeleteCurrentDatabase();

    // A name typed for the working copy. Warns about a taken name unless quiet; a new name is
    // written to the table at once (when nothing else waits for a save, for the quiet form).
    Naming RenameCurrent(const std::string& name);
    Naming TakeNameQuietly(const std::string& name);

private:
    Naming CheckName(const std::string& name) const;
    void Rename(const std::string& name);

    std::string tablePath;
    PMessageSink& messages;
    std::vector<PDatabasePrimer> databases;
    PDatabasePrimer current;
    bool hasWorkingCopy = false;
    int currentIndex = -1;
    std::size_t selectedPrimer = 0;
    bool needsSaving = false;
    bool saved = true;
    bool open = false;
};
