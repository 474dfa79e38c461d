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

// A stable merge sort gives the order of inserting the items one by one, in n log n steps
// rather than n squared. It never leaves its bounds, even when a damaged file mixes classes
// whose compareTo do not agree on an order, which the standard sorts do not promise.
void RWSortedVector::arrangeRestored()
{
    const std::size_t count = items_.size();
    std::vector<RWCollectable*> merged(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t left = 0; left < count; left += 2 * width) {
            const std::size_t middle = std::min(left + width, count);
            const std::size_t right = std::min(left + 2 * width, count);
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right) {
                merged[out++] = items_[j]->compareTo(items_[i]) < 0 ? items_[j++] : items_[i++];
            }
            while (i < middle) {
                merged[out++] = items_[i++];
            }
            while (j < right) {
                merged[out++] = items_[j++];
            }
        }
        items_.swap(merged);
    }
}

bool RWSortedVector::acceptsRestored(const RWCollectable* item) const
{
    return item != nullptr;
}
