#include "search/PResultList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

RWCollectable* PResultList::insert(RWCollectable* item)
{
    RWCollectable* inserted = RWSortedVector::insert(item);
    if (inserted != nullptr)
        arrival[inserted] = arrivals++;
    return inserted;
}

void PResultList::Resort(RWSortedVector& list)
{
    std::vector<RWCollectable*> items(list.begin(), list.end());
    if (const auto* results = dynamic_cast<const PResultList*>(&list)) {
        const auto rank = [results](const RWCollectable* item) {
            const auto found = results->arrival.find(item);
            return found != results->arrival.end() ? found->second : results->arrivals;
        };
        std::stable_sort(items.begin(), items.end(),
                         [&rank](const RWCollectable* a, const RWCollectable* b) { return rank(a) < rank(b); });
    }
    list.clear();
    for (RWCollectable* item : items)
        list.RWSortedVector::insert(item);
}
