#include "platform/collect/CollectableRestoreTable.h"

#include "platform/collect/RWCollectable.h"
#include "platform/collect/RWExternalErr.h"

#include <string>

namespace {

// The tables with a graph being read on this thread, linked through nextActive_. A plain
// pointer, so that collectables destroyed after the thread's own objects can still look.
thread_local CollectableRestoreTable* firstActiveRestoreTable = nullptr;

} // namespace

CollectableRestoreTable::~CollectableRestoreTable()
{
    finishGraph();
}

void CollectableRestoreTable::enter()
{
    if (depth_ >= maxDepth) {
        throw RWExternalErr("collectables nested more than " + std::to_string(maxDepth) + " deep");
    }
    if (depth_++ == 0) {
        activate();
    }
}

void CollectableRestoreTable::leave(bool failed)
{
    if (--depth_ > 0) {
        return;
    }
    if (failed) {
        discardCreated();
    }
    finishGraph();
}

void CollectableRestoreTable::add(RWCollectable* object)
{
    created_.push_back(object);
    alive_.insert(object);
}

RWCollectable* CollectableRestoreTable::at(std::uint32_t number) const
{
    if (number >= created_.size() || alive_.count(created_[number]) == 0) {
        throw RWExternalErr("reference to object " + std::to_string(number) +
                            ", which was not stored before it");
    }
    return created_[number];
}

void CollectableRestoreTable::forgetDeleted(const RWCollectable* object)
{
    for (CollectableRestoreTable* table = firstActiveRestoreTable; table != nullptr;
         table = table->nextActive_) {
        table->alive_.erase(object);
    }
}

void CollectableRestoreTable::activate()
{
    nextActive_ = firstActiveRestoreTable;
    firstActiveRestoreTable = this;
    active_ = true;
}

void CollectableRestoreTable::deactivate()
{
    if (!active_) {
        return;
    }
    CollectableRestoreTable** link = &firstActiveRestoreTable;
    while (*link != this) {
        link = &(*link)->nextActive_;
    }
    *link = nextActive_;
    nextActive_ = nullptr;
    active_ = false;
}

// Owners come before what they own, so deleting in creation order lets each owner free its
// parts first; those then drop out of alive_ and are skipped.
void CollectableRestoreTable::discardCreated()
{
    for (RWCollectable* object : created_) {
        if (alive_.count(object) != 0) {
            delete object;
        }
    }
}

void CollectableRestoreTable::finishGraph()
{
    created_.clear();
    alive_.clear();
    depth_ = 0;
    deactivate();
}
