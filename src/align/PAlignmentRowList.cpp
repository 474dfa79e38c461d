#include "align/PAlignmentRowList.h"

#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

bool PAlignmentRowList::IsRowList(const RWOrdered* restored)
{
    if (restored == nullptr || restored->isEmpty() || restored->entries() > maxRows)
        return false;
    std::unordered_set<const RWCollectable*> seen;
    return std::all_of(restored->begin(), restored->end(), [&seen](const RWCollectable* item) {
        return item != nullptr && item->isA() == PMSCollectableSeq::classId &&
               dynamic_cast<const PMSCollectableSeq*>(item) != nullptr && seen.insert(item).second;
    });
}

void PAlignmentRowList::DestroyGraph(RWCollectable* root)
{
    std::unordered_set<RWCollectable*> reached;
    std::vector<RWCollectable*> pending{root};
    while (!pending.empty()) {
        RWCollectable* object = pending.back();
        pending.pop_back();
        if (object == nullptr || !reached.insert(object).second)
            continue;
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            pending.insert(pending.end(), collection->begin(), collection->end());
    }
    for (RWCollectable* object : reached) {
        if (auto* collection = dynamic_cast<RWCollection*>(object))
            collection->clear();
        delete object;
    }
}
