/*
 * Whole lists move between the open list and the backup, so a pointer from Find stays valid until
 * its record is destroyed.
 */
#include "store/PSequenceRecords.h"

#include <algorithm>

void PSequenceRecords::BackUp()
{
    // With nothing open, an earlier backup stays as it was.
    if (list.empty())
        return;
    backup = std::move(list);
    list = List();
}

void PSequenceRecords::Restore()
{
    // The open records are destroyed even when no backup replaces them.
    list.clear();
    if (backup) {
        list = std::move(*backup);
        backup.reset();
    }
}

void PSequenceRecords::SwapWithBackup()
{
    if (backup)
        std::swap(list, *backup);
}

PSequence* PSequenceRecords::Find(PSequence::Id id) const
{
    const auto found = std::find_if(list.begin(), list.end(), [id](const auto& record) { return record->GetId() == id; });
    return found != list.end() ? found->get() : nullptr;
}
