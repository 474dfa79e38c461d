#include "platform/collect/RWSortedVector.h"

#include <stdexcept>

#include <algorithm>

RWSortedVector::RWSortedVector(std::size_t capacity)
{
    items_.reserve(capacity);
}

RWCollectable* RWSortedVector::newSpecies() const
{
    return new RWSortedVector;
}

RWCollectable* RWSortedVector::copy() const
{
    return new RWSortedVector(*this);
}

RWClassID RWSortedVector::isA() const
{
    return RWIdSortedVector;
}

RWCollectable* RWSortedVector::insert(RWCollectable* item)
{
    if (item == nullptr) {
        throw std::invalid_argument("a sorted collection cannot hold nullptr");
    }
    const auto place = std::upper_bound(
        items_.begin(), items_.end(), item,
        [](const RWCollectable* a, const RWCollectable* b) { return a->compareTo(b) < 0; });
    items_.insert(place, item);
    return item;
}

bool RWSortedVector::acceptsRestored(const RWCollectable* item) const
{
    return item != nullptr;
}
