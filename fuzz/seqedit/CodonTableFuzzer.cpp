// Feeds arbitrary bytes to the CODON.TBL reader: it must take a sound list of tables or refuse
// the input, never crash, leak or leave the caller's tables changed.
#include "platform/collect/RWFile.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWFile file = RWFile::fromMemory(std::string(reinterpret_cast<const char*>(data), size), "CODON.TBL");
    RWSortedVector tables;
    RWCString error;
    const auto status = PCodonTableStore::Read(file, tables, error);
    if (status != PCodonTableStore::Status::Read && !tables.isEmpty())
        std::abort();
    for (const RWCollectable* table : tables) {
        if (table->isA() != POrganism::classId)
            std::abort();
    }
    tables.clearAndDestroy();
    return 0;
}
