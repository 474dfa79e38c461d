#include "database/PPrimerDatabaseDoc.h"

#include "store/PMessageSink.h"
#include "database/PPrimerDatabaseTable.h"

#include <algorithm>

namespace {

constexpr std::int16_t kAddedMark = 0;
constexpr std::int16_t kEditedMark = 1;

} // namespace

PPrimerDatabaseDoc::PPrimerDatabaseDoc(std::string path, PMessageSink& sink)
    : tablePath(std::move(path)), messages(sink)
{
}

bool PPrimerDatabaseDoc::LoadDatabases()
{
    // Committed edits that are not written yet would be lost to a re-read.
    if (needsSaving && !databases.empty())
        return true;
    PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(tablePath);
    if (loaded.status == PPrimerDatabaseTable::Status::Damaged ||
        loaded.status == PPrimerDatabaseTable::Status::Unreadable) {
        messages.Error(loaded.error + ". The primer databases in it were not read; the file is left as it is.");
        return !databases.empty();
    }
    databases = std::move(loaded.databases);
    if (hasWorkingCopy)
        currentIndex = FindDatabase(current.GetName());
    else
        ShowDatabase(0);
    needsSaving = false;
    return true;
}

bool PPrimerDatabaseDoc::SaveDatabases()
{
    std::string error;
    if (!PPrimerDatabaseTable::Write(tablePath, databases, error)) {
        messages.Error("The primer databases could not be saved to " + tablePath + ": " + error +
                       ". They stay unsaved.");
        needsSaving = true;
        return false;
    }
    if (hasWorkingCopy && current.IsCommitted() && current.AllMarked())
        saved = true;
    return true;
}

int PPrimerDatabaseDoc::FindDatabase(const std::string& name) const
{
    const auto found = std::find_if(databases.begin(), databases.end(),
                                    [&name](const PDatabasePrimer& database) { return database.GetName() == name; });
    return found == databases.end() ? -1 : static_cast<int>(found - databases.begin());
}

void PPrimerDatabaseDoc::ShowDatabase(std::size_t index)
{
    current = databases.at(index);
    hasWorkingCopy = true;
    currentIndex = static_cast<int>(index);
}

bool PPrimerDatabaseDoc::AddPrimer(const RWCString* name, const RWCString& sequence, int position,
                                   std::int16_t strand)
{
    if (!current.AddPrimer(name, sequence, position, strand, false, kAddedMark, messages))
        return false;
    saved = false;
    needsSaving = true;
    return true;
}

bool PPrimerDatabaseDoc::ReplacePrimer(const RWCString* name, const RWCString& sequence, std::size_t index,
                                       int position, std::int16_t strand)
{
    const PDatabasePrimer::Replacement result =
        current.ReplacePrimer(name, sequence, index, position, strand, kEditedMark, messages);
    // The selection stays on the primer's row.
    if (result.accepted)
        selectedPrimer = result.index;
    if (result.changed) {
        saved = false;
        needsSaving = true;
    } else {
        saved = true;
    }
    return result.accepted;
}

bool PPrimerDatabaseDoc::AddToDatabase(const PCPrimer& primer)
{
    const auto equal = std::find_if(current.GetPrimers().begin(), current.GetPrimers().end(),
                                    [&primer](const PCPrimer& stored) {
                                        if (primer.GetName() != nullptr || stored.GetName() != nullptr)
                                            return primer.GetName() != nullptr && stored.GetName() != nullptr &&
                                                   *primer.GetName() == *stored.GetName();
                                        return primer.GetPosition() == stored.GetPosition() &&
                                               primer.GetSequence() == stored.GetSequence();
                                    });
    if (equal != current.GetPrimers().end()) {
        // The letters as the primer's row shows them, with the ends they run between.
        const std::string shown = primer.GetStrand() ? "5'-" + primer.GetSequence().str() + "-3'"
                                                     : "3'-" + primer.GetSequence3to5().str() + "-5'";
        messages.Note("Primer " + shown + " is already in the database.");
        return false;
    }
    if (!current.AddPrimer(primer.GetName(), primer.GetSequence(), primer.GetPosition(), primer.GetStrand(), true,
                           kAddedMark, messages))
        return false;
    needsSaving = true;
    saved = false;
    return true;
}

void PPrimerDatabaseDoc::MarkForDeletion(std::size_t index)
{
    current.SetMark(index, 0);
    needsSaving = true;
    saved = false;
}

void PPrimerDatabaseDoc::RemovePrimers(const std::vector<std::size_t>& ascendingIndices)
{
    current.RemovePrimers(ascendingIndices);
}

void PPrimerDatabaseDoc::CommitDatabase()
{
    current.Sort();
    current.SetCommitted(true);
    current.SetAllMarks(1);
    const int entry = FindDatabase(current.GetName());
    if (entry >= 0)
        databases.erase(databases.begin() + entry);
    databases.push_back(current);
    currentIndex = static_cast<int>(databases.size()) - 1;
}

void PPrimerDatabaseDoc::ReloadDatabase()
{
    const int entry = FindDatabase(current.GetName());
    if (entry < 0)
        return;
    if (current.IsCommitted()) {
        ShowDatabase(static_cast<std::size_t>(entry));
        return;
    }
    databases.erase(databases.begin() + entry);
    currentIndex = -1;
}

bool PPrimerDatabaseDoc::Save()
{
    CommitDatabase();
    if (!SaveDatabases())
        return false;
    saved = true;
    needsSaving = false;
    return true;
}

bool PPrimerDatabaseDoc::AnswerNow(Answer answer)
{
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Save)
        CommitDatabase();
    else
        ReloadDatabase();
    if (!SaveDatabases())
        return false;
    saved = true;
    needsSaving = false;
    return true;
}

bool PPrimerDatabaseDoc::AnswerLater(Answer answer)
{
    switch (answer) {
    case Answer::Save:
        needsSaving = true;
        return true;
    case Answer::Discard:
        needsSaving = false;
        saved = true;
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool PPrimerDatabaseDoc::ApplyRecordedAnswer()
{
    if (!open)
        return true;
    if (hasWorkingCopy) {
        if (needsSaving)
            CommitDatabase();
        else
            ReloadDatabase();
    }
    if (!SaveDatabases())
        return false;
    needsSaving = false;
    open = false;
    return true;
}

bool PPrimerDatabaseDoc::CanAddDatabase()
{
    if (databases.size() < PPrimerDatabaseTable::kMaxDatabases)
        return true;
    messages.Note("The database supports a maximum of " + std::to_string(PPrimerDatabaseTable::kMaxDatabases) +
                  " databases.");
    return false;
}

std::string PPrimerDatabaseDoc::NewDatabaseName() const
{
    for (int number = 0;; ++number) {
        std::string name = "<new:" + std::to_string(number) + ">";
        if (FindDatabase(name) < 0)
            return name;
    }
}

void PPrimerDatabaseDoc::AddDatabase()
{
    databases.emplace_back(NewDatabaseName(), std::vector<PCPrimer>{}, false);
    needsSaving = true;
    saved = false;
    ShowDatabase(databases.size() - 1);
}

bool PPrimerDatabaseDoc::CanDeleteDatabase()
{
    if (databases.size() > 1)
        return true;
    messages.Note("The last database should not be deleted.");
    return false;
}

bool PPrimerDatabaseDoc::DeleteCurrentDatabase()
{
    int shown = 0;
    if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < databases.size()) {
        databases.erase(databases.begin() + currentIndex);
        shown = std::max(currentIndex - 1, 0);
    }
    ShowDatabase(static_cast<std::size_t>(shown));
    if (!SaveDatabases())
        return false;
    needsSaving = false;
    saved = true;
    return true;
}

PPrimerDatabaseDoc::Naming PPrimerDatabaseDoc::CheckName(const std::string& name) const
{
    if (name == current.GetName())
        return Naming::Unchanged;
    if (name.empty())
        return Naming::Empty;
    return FindDatabase(name) >= 0 ? Naming::Taken : Naming::Renamed;
}

void PPrimerDatabaseDoc::Rename(const std::string& name)
{
    const int entry = FindDatabase(current.GetName());
    if (entry >= 0)
        databases[static_cast<std::size_t>(entry)].SetName(name);
    current.SetName(name);
}

PPrimerDatabaseDoc::Naming PPrimerDatabaseDoc::RenameCurrent(const std::string& name)
{
    const Naming naming = CheckName(name);
    if (naming == Naming::Taken)
        messages.Warning("Database " + name + " already exists.");
    if (naming != Naming::Renamed)
        return naming;
    Rename(name);
    SaveDatabases();
    return naming;
}

PPrimerDatabaseDoc::Naming PPrimerDatabaseDoc::TakeNameQuietly(const std::string& name)
{
    const Naming naming = CheckName(name);
    if (naming != Naming::Renamed)
        return naming;
    Rename(name);
    if (!needsSaving && saved)
        SaveDatabases();
    return naming;
}
