#pragma once

#include "store/PSequence.h"

#include <memory>
#include <optional>
#include <vector>

// The open sequence records, the list kept aside while a batch loads, and which record is shown.
// Records are found by their ids: two may bear one name.
class PSequenceRecords {
public:
    using List = std::vector<std::unique_ptr<PSequence>>;

    List& GetList() { return list; }
    const List& GetList() const { return list; }
    const List* GetBackup() const { return backup ? &*backup : nullptr; }

    // The open records go aside for a batch, come back when it is undone, or go for good.
    void BackUp();
    void Restore();
    void DiscardBackup() { backup.reset(); }
    // The records set aside and the open ones trade places (and back again).
    void SwapWithBackup();

    // The open record with the id, nullptr when none is.
    PSequence* Find(PSequence::Id id) const;
    PSequence::Id GetShownId() const { return shownId; }
    // The shown record when it is open, nullptr when it is not (or nothing is shown).
    PSequence* GetShown() const { return Find(shownId); }
    bool IsShown(const PSequence& record) const { return record.GetId() == shownId; }
    void SetShown(const PSequence* record) { shownId = record ? record->GetId() : PSequence::kNoRecord; }

private:
    List list;
    std::optional<List> backup;
    PSequence::Id shownId = PSequence::kNoRecord;
};
