#include "seqedit/PCodonTableStore.h"

#include "platform/collect/RWFile.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/collect/StoredGraph.h"
#include "seqedit/POrganism.h"

#include <string>
#include <unordered_set>

namespace {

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
    file.SeekToBegin();
    RWSortedVector* restored = StoredGraph::RestoreWhole(
        file, &IsTableList, std::string("a sound list of codon tables with ") + standardName, error);
    if (restored == nullptr)
        return Status::Damaged;
    StoredGraph::MoveItems(restored, tables);
    return Status::Read;
}

bool PCodonTableStore::Write(const RWCString& path, const RWSortedVector& tables, RWCString& error)
{
    return StoredGraph::WriteWhole(
        path, [&tables](RWFile& file) { file << static_cast<const RWCollectable*>(&tables); }, error);
}
