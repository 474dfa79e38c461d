#include "align/PAlignmentRowList.h"

#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <unordered_set>

bool PAlignmentRowList::IsRowList(const RWOrdered* rows)
{
    if (rows == nullptr || rows->isEmpty() || rows->entries() > maxRows)
        return false;
    std::unordered_set<const RWCollectable*> seen;
    return std::all_of(rows->begin(), rows->end(), [&seen](const RWCollectable* item) {
        return item != nullptr && item->isA() == PMSCollectableSeq::classId &&
               dynamic_cast<const PMSCollectableSeq*>(item) != nullptr && seen.insert(item).second;
    });
}
