#include "search/PResultList.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

RWCollectable* PResultList::insert(RWCollectable* item)
{
    RWCollectable* inserted = RWSortedVector::insert(item);
    if (inserted != nullptr)
        arrivals.push_back(inserted);
    return inserted;
}

// Inserting one by one puts an item after the items equal to it: a stable sort of the new
// items, merged after the equal items already there, gives the same order.
void PResultList::InsertAll(std::vector<RWCollectable*> items)
{
    if (std::find(items.begin(), items.end(), nullptr) != items.end())
        throw std::invalid_argument("a sorted collection cannot hold nullptr");
    arrivals.insert(arrivals.end(), items.begin(), items.end());
    const auto before = [](const RWCollectable* a, const RWCollectable* b) { return a->compareTo(b) < 0; };
    std::stable_sort(items.begin(), items.end(), before);
    std::vector<RWCollectable*> merged;
    merged.reserve(items_.size() + items.size());
    std::merge(items_.begin(), items_.end(), items.begin(), items.end(), std::back_inserter(merged), before);
    items_.swap(merged);
}

void PResultList::Resort(RWSortedVector& list)
{
    std::vector<RWCollectable*> items(list.begin(), list.end());
    if (const auto* results = dynamic_cast<const PResultList*>(&list)) {
        std::unordered_map<const RWCollectable*, std::size_t> lastComing;
        for (std::size_t i = 0; i < results->arrivals.size(); ++i)
            lastComing[results->arrivals[i]] = i;
        const auto rank = [&lastComing, results](const RWCollectable* item) {
            const auto found = lastComing.find(item);
            return found != lastComing.end() ? found->second : results->arrivals.size();
        };
        std::stable_sort(items.begin(), items.end(),
                         [&rank](const RWCollectable* a, const RWCollectable* b) { return rank(a) < rank(b); });
    }
    list.clear();
    for (RWCollectable* item : items)
        list.RWSortedVector::insert(item);
}
