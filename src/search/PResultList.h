#pragma once

#include "platform/collect/RWSortedVector.h"

#include <cstdint>
#include <vector>

// A result list of the search, sorted by the items' own comparison, that remembers the order
// in which its items came. Sorting it again by another key orders items of equal keys as they
// came, so that a sort gives the same order whatever sorts came before it.
class PResultList : public RWSortedVector {
public:
    RWCollectable* insert(RWCollectable* item) override;
    // The items inserted one after the other in their order, sorted together rather than
    // placed one by one.
    void InsertAll(std::vector<RWCollectable*> items);
    // Sorts the list again by its items' comparison as it stands now. Items of equal keys keep
    // the order they came in; in a plain sorted list, the order they stand in.
    static void Resort(RWSortedVector& list);

private:
    // The items in the order they came; an address that comes again ranks by its last coming.
    std::vector<const RWCollectable*> arrivals;
};
