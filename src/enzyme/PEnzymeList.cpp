#include "enzyme/PEnzymeList.h"

#include "platform/collect/RWSortedVector.h"

PEnzymeList::PEnzymeList(Kind kind, RWCollection* allItems, RWCollection* selectedItems)
    : allItems_(allItems), selectedItems_(selectedItems), kind_(kind), fromTable_(true)
{
}

PEnzymeList::PEnzymeList(RWCollection* allItems, RWCollection* selectedItems, int occurrenceLimit)
    : allItems_(allItems), selectedItems_(selectedItems), occurrenceLimit_(occurrenceLimit)
{
}

PEnzymeList::PEnzymeList(const PEnzymeList& source)
    : allItems_(new RWSortedVector), selectedItems_(new RWSortedVector),
      occurrenceLimit_(source.occurrenceLimit_), kind_(source.kind_)
{
    if (!source.allItems_)
        return;
    for (const RWCollectable* item : *source.allItems_) {
        RWCollectable* copy = item->copy();
        allItems_->insert(copy);
        if (source.selectedItems_ && source.selectedItems_->contains(item))
            selectedItems_->insert(copy);
    }
}

PEnzymeList::~PEnzymeList()
{
    if (allItems_)
        allItems_->clearAndDestroy();
    delete allItems_;
    delete selectedItems_;
}

int PEnzymeList::Change(int code, PEnzymeList& carrier)
{
    // A carrier without the collections its code needs would leave this list without them.
    if (!carrier.selectedItems_ || (code == changeAll && !carrier.allItems_))
        return 1;
    if (code == changeAll) {
        allItems_->clearAndDestroy();
        delete allItems_;
        allItems_ = carrier.allItems_;
        carrier.allItems_ = nullptr;
    }
    if (code == changeAll || code == changeSelection)
        TakeSelection(carrier);
    return 1;
}

void PEnzymeList::TakeSelection(PEnzymeList& carrier)
{
    delete selectedItems_;
    selectedItems_ = carrier.selectedItems_;
    carrier.selectedItems_ = nullptr;
    occurrenceLimit_ = carrier.occurrenceLimit_;
}
