#include "seqedit/PCodonTableStore.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/POrganism.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// A restored graph that is not a table list may hold any stored classes, shared and in
// cycles: every object reachable from it is deleted once.
void DestroyGraph(RWCollectable* root)
{
    std::unordered_set<RWCollectable*> reached;
    std::vector<RWCollectable*> pending{root};
    while (!pending.empty()) {
        RWCollectable* object = pending.back();
        pending.pop_back();
        if (object == nullptr || !reached.insert(object).second)
            continue;
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            pending.insert(pending.end(), collection->begin(), collection->end());
    }
    for (RWCollectable* object : reached) {
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            collection->clear();
        delete object;
    }
}

bool IsTableList(const RWSortedVector* restored)
{
    if (restored == nullptr || restored->entries() > PCodonTableStore::maxTables)
        return false;
    std::unordered_set<const RWCollectable*> seen;
    bool hasStandard = false;
    for (const RWCollectable* item : *restored) {
        const auto* table = dynamic_cast<const POrganism*>(item);
        if (table == nullptr || item->isA() != POrganism::classId || !seen.insert(item).second)
            return false;
        hasStandard = hasStandard || table->GetName() == PCodonTableStore::standardName;
    }
    return hasStandard;
}

} // namespace

PCodonTableStore::Status PCodonTableStore::Read(const RWCString& path, RWSortedVector& tables, RWCString& error)
{
    RWFile file(path, "rb");
    if (!file.isValid() || file.IsEmpty()) {
        error = RWCString(file.isValid() ? std::string(path.str()) + " is empty" : file.ErrorText());
        return Status::Missing;
    }
    return Read(file, tables, error);
}

PCodonTableStore::Status PCodonTableStore::Read(RWFile& file, RWSortedVector& tables, RWCString& error)
{
    RWSortedVector* restored = nullptr;
    try {
        file.SeekToBegin();
        file >> restored;
    } catch (const RWExternalErr& failure) {
        error = RWCString(failure.what());
        return Status::Damaged;
    }
    if (!IsTableList(restored) || !file.Eof()) {
        DestroyGraph(restored);
        error = RWCString(std::string(file.GetName()) + " does not hold a sound list of codon tables with " +
                          standardName);
        return Status::Damaged;
    }
    for (RWCollectable* table : *restored)
        tables.insert(table);
    restored->clear();
    delete restored;
    return Status::Read;
}

bool PCodonTableStore::Write(const RWCString& path, const RWSortedVector& tables, RWCString& error)
{
    RWFile file(path, "wb");
    try {
        file << static_cast<const RWCollectable*>(&tables);
    } catch (const RWExternalErr& failure) {
        file.Abandon(failure.what());
    }
    if (file.Error() || !file.Flush()) {
        error = RWCString(file.ErrorText());
        file.Abandon(error.str());
        return false;
    }
    return true;
}
