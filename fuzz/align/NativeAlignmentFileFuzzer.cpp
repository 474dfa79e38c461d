// Feeds arbitrary bytes to the native alignment file reader: it must take a sound row list or
// refuse the input, never crash, leak or leave the caller's rows changed.
#include "align/PMSCollectableSeq.h"
#include "align/PNativeAlignmentFile.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWFile file = RWFile::fromMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzz.aln");
    RWOrdered rows;
    RWCString error;
    if (PNativeAlignmentFile::Read(file, rows, error) != PNativeAlignmentFile::Status::Read && !rows.isEmpty())
        std::abort();
    for (const RWCollectable* row : rows) {
        if (row->isA() != PMSCollectableSeq::classId)
            std::abort();
    }
    rows.clearAndDestroy();
    return 0;
}
