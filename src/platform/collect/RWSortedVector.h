#pragma once
// A collection kept in the order of the items' compareTo; an item equal to items already
// there goes after them. Restoring re-sorts, whatever order the items were stored in.

#include "platform/collect/RWCollection.h"

class RWSortedVector : public RWCollection {
public:
    explicit RWSortedVector(std::size_t capacity = 0);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    // Takes no nullptr: it has no place in the order.
    RWCollectable* insert(RWCollectable* item) override;

protected:
    bool acceptsRestored(const RWCollectable* item) const override;
    void arrangeRestored() override;
};
