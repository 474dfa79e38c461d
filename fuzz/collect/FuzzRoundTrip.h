#pragma once
// The check the store fuzzers share: arbitrary bytes must restore a graph or throw
// RWExternalErr, never read out of bounds, leak, hang or allocate without bound, and what
// they restore must store and restore again.

#include "platform/collect/RWCollectable.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/StoredGraph.h"

#include <cstddef>
#include <cstdint>
#include <string>

// `restoreFrom` turns bytes into a graph (or throws RWExternalErr), `storeOf` a graph into bytes.
template <class RestoreFrom, class StoreOf>
int FuzzRoundTrip(const std::uint8_t* data, std::size_t size, RestoreFrom restoreFrom, StoreOf storeOf)
{
    RWCollectable* restored = nullptr;
    try {
        restored = restoreFrom(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const RWExternalErr&) {
        return 0;
    }
    // A graph read once must be readable again after storing it.
    RWCollectable* again = restoreFrom(storeOf(restored));
    StoredGraph::Destroy(again);
    StoredGraph::Destroy(restored);
    return 0;
}
