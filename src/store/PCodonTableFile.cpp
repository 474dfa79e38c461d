#include "store/PCodonTableFile.h"

#include "platform/collect/RWSortedVector.h"
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

std::optional<std::unique_ptr<POrganism>> PCodonTableFile::ReadStandard(const std::string& path)
{
    RWSortedVector tables;
    RWCString error;
    if (PCodonTableStore::Read(RWCString(path), tables, error) != PCodonTableStore::Status::Read)
        return std::nullopt;
    std::unique_ptr<POrganism> standard;
    for (const RWCollectable* item : tables) {
        const auto* table = dynamic_cast<const POrganism*>(item);
        if (!standard && table && table->GetName() == PCodonTableStore::standardName)
            standard = std::make_unique<POrganism>(*table);
    }
    tables.clearAndDestroy();
    return standard;
}
