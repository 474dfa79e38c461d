/*
 * Builds, copies and destroys the sorted lists that own structure records through plain pointers.
 * Since the list does not delete its records when it is merely destroyed, an owner has to end it
 * through Release or replace it through Fill.
 */
#include "primer/PStructureList.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/PStructure.h"

#include <algorithm>

std::unique_ptr<RWSortedVector> PStructureList::MakeEmpty()
{
    return std::make_unique<RWSortedVector>();
}

// Long lists are sorted first, stably by the order of
// PStructure::compareTo, so that every insertion lands at the end.
void PStructureList::Fill(std::unique_ptr<RWSortedVector>& list, std::vector<std::unique_ptr<PStructure>> records)
{
    constexpr std::size_t shortList = 256;
    if (records.size() > shortList)
        std::stable_sort(records.begin(), records.end(),
                         [](const std::unique_ptr<PStructure>& left, const std::unique_ptr<PStructure>& right) {
                             // The strict comparison leaves equal energies in their given order,
                             // as the short path's insertions do.
                             return left->GetFreeEnergy() < right->GetFreeEnergy();
                         });
    Release(list);
    list = std::make_unique<RWSortedVector>(records.size());
    // Ownership passes from the unique_ptr to the list here, one record at a time.
    for (std::unique_ptr<PStructure>& record : records)
        list->insert(record.release());
}

std::unique_ptr<RWSortedVector> PStructureList::Copy(const RWSortedVector& list)
{
    std::unique_ptr<RWSortedVector> copied = MakeEmpty();
    for (const RWCollectable* record : list)
        copied->insert(new PStructure(*static_cast<const PStructure*>(record)));
    return copied;
}

// Each record is held once, so it is deleted directly.
void PStructureList::Release(std::unique_ptr<RWSortedVector>& list)
{
    if (!list)
        return;
    for (RWCollectable* record : *list)
        delete record;
    // Emptying the list first means that it holds no pointers to deleted records when it is
    // destroyed.
    list->clear();
    list.reset();
}

const PStructure* PStructureList::MostStable(const RWSortedVector* list)
{
    return list && !list->isEmpty() ? static_cast<const PStructure*>(list->first()) : nullptr;
}
