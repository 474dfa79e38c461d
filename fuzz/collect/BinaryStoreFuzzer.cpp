// Feeds arbitrary bytes to the binary store's reader: it must restore a graph or throw
// RWExternalErr, never read out of bounds, leak, hang or allocate without bound. What it
// restores must store and restore again.
#include "FuzzGraph.h"

#include "platform/collect/RWCollectable.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

RWCollectable* RestoreFrom(std::string bytes)
{
    RWFile file = RWFile::fromMemory(std::move(bytes));
    RWCollectable* object = nullptr;
    file >> object;
    return object;
}

std::string StoreOf(const RWCollectable* object)
{
    RWFile file = RWFile::fromMemory("");
    file << object;
    return file.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWCollectable* restored = nullptr;
    try {
        restored = RestoreFrom(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const RWExternalErr&) {
        return 0;
    }
    // A graph read once must be readable again after storing it.
    RWCollectable* again = RestoreFrom(StoreOf(restored));
    DeleteGraph(again);
    DeleteGraph(restored);
    return 0;
}
