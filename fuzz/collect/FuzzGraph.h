#pragma once
// Deletes a restored graph of the library's own classes, each object once: collections do
// not own their items, and an item may be held by several collections or by itself.

#include "platform/collect/RWCollection.h"

#include <unordered_set>
#include <vector>

inline void DeleteGraph(RWCollectable* root)
{
    std::unordered_set<RWCollectable*> seen;
    std::vector<RWCollectable*> pending{root};
    while (!pending.empty()) {
        RWCollectable* object = pending.back();
        pending.pop_back();
        if (object == nullptr || !seen.insert(object).second) {
            continue;
        }
        if (const auto* collection = dynamic_cast<const RWCollection*>(object)) {
            pending.insert(pending.end(), collection->begin(), collection->end());
        }
    }
    for (RWCollectable* object : seen) {
        delete object;
    }
}
