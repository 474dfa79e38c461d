#include "search/PSearchResults.h"

#include "primer/PCPrimer.h"
#include "primer/PPair.h"

namespace {

void Destroy(std::unique_ptr<RWSortedVector>& list)
{
    if (list) {
        list->clearAndDestroy();
        list.reset();
    }
}

}  // namespace

PSearchResults& PSearchResults::operator=(PSearchResults&& other) noexcept
{
    if (this != &other) {
        Clear();
        pairs = std::move(other.pairs);
        sense = std::move(other.sense);
        antisense = std::move(other.antisense);
        stringency = other.stringency;
        offTargetsCounted = other.offTargetsCounted;
        offTargetNote = std::move(other.offTargetNote);
    }
    return *this;
}

PSearchResults::~PSearchResults()
{
    Clear();
}

void PSearchResults::Clear()
{
    Destroy(pairs);
    Destroy(sense);
    Destroy(antisense);
    offTargetsCounted = false;
    offTargetNote.clear();
}

std::vector<PCPrimer*> PSearchResults::GetMarkedPrimers() const
{
    std::vector<PCPrimer*> marked;
    for (const RWSortedVector* list : {sense.get(), antisense.get()}) {
        if (list == nullptr)
            continue;
        for (RWCollectable* item : *list) {
            auto* primer = static_cast<PCPrimer*>(item);
            if (primer->GetMarked() != 0)
                marked.push_back(primer);
        }
    }
    if (pairs == nullptr)
        return marked;
    for (const RWCollectable* item : *pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        if (pair->GetMarked() == 0)
            continue;
        for (PCPrimer* primer : {pair->GetSense(), pair->GetAntisense()}) {
            if (primer != nullptr)
                marked.push_back(primer);
        }
    }
    return marked;
}
