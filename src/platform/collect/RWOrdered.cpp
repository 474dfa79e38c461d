#include "platform/collect/RWOrdered.h"

#include "platform/collect/RWBoundsErr.h"

#include <string>

RWOrdered::RWOrdered(std::size_t capacity)
{
    items_.reserve(capacity);
}

RWCollectable* RWOrdered::newSpecies() const
{
    return new RWOrdered;
}

RWCollectable* RWOrdered::copy() const
{
    return new RWOrdered(*this);
}

RWClassID RWOrdered::isA() const
{
    return RWIdOrdered;
}

RWCollectable* RWOrdered::insert(RWCollectable* item)
{
    return append(item);
}

RWCollectable* RWOrdered::append(RWCollectable* item)
{
    items_.push_back(item);
    return item;
}

RWCollectable* RWOrdered::prepend(RWCollectable* item)
{
    return insertAt(0, item);
}

RWCollectable* RWOrdered::insertAt(std::size_t index, RWCollectable* item)
{
    if (index > items_.size()) {
        throw RWBoundsErr("insert at " + std::to_string(index) + " past " +
                          std::to_string(items_.size()) + " entries");
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    return item;
}

RWCollectable*& RWOrdered::at(std::size_t index)
{
    checkIndex(index);
    return items_[index];
}
