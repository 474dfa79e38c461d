#include "align/PAlignmentRowList.h"

#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <unordered_set>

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
