#pragma once
// A collection in insertion order; items may be placed and replaced by index.

#include "platform/collect/RWCollection.h"

class RWOrdered : public RWCollection {
public:
    // The capacity only reserves room.
    explicit RWOrdered(std::size_t capacity = 0);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    // Appends.
    RWCollectable* insert(RWCollectable* item) override;
    RWCollectable* append(RWCollectable* item);
    RWCollectable* prepend(RWCollectable* item);
    // Throws RWBoundsErr when index > entries().
    RWCollectable* insertAt(std::size_t index, RWCollectable* item);

    using RWCollection::at;
    using RWCollection::operator[];
    RWCollectable*& at(std::size_t index);
    RWCollectable*& operator[](std::size_t index) { return at(index); }
};
