#include "platform/collect/CollectableSaveTable.h"

#include "platform/collect/CollectableRestoreTable.h"
#include "platform/collect/RWExternalErr.h"

#include <string>

namespace {

// The tables with a graph being written on this thread, linked through nextActive_. A plain
// pointer, so that collectables destroyed after the thread's own objects can still look.
thread_local CollectableSaveTable* firstActiveSaveTable = nullptr;

} // namespace

CollectableSaveTable::~CollectableSaveTable()
{
    finishGraph();
}

void CollectableSaveTable::enter()
{
    // Deeper graphs could not be read back.
    if (depth_ >= CollectableRestoreTable::maxDepth) {
        throw RWExternalErr("collectables nested more than " +
                            std::to_string(CollectableRestoreTable::maxDepth) + " deep");
    }
    if (depth_++ == 0) {
        activate();
    }
}

void CollectableSaveTable::leave()
{
    if (--depth_ == 0) {
        finishGraph();
    }
}

std::optional<std::uint32_t> CollectableSaveTable::find(const RWCollectable* object) const
{
    const auto found = numbers_.find(object);
    if (found == numbers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void CollectableSaveTable::add(const RWCollectable* object)
{
    numbers_.emplace(object, nextNumber_++);
}

void CollectableSaveTable::forgetDestroyed(const RWCollectable* object)
{
    for (CollectableSaveTable* table = firstActiveSaveTable; table != nullptr;
         table = table->nextActive_) {
        table->numbers_.erase(object);
    }
}

void CollectableSaveTable::finishGraph()
{
    numbers_.clear();
    nextNumber_ = 0;
    depth_ = 0;
    deactivate();
}

void CollectableSaveTable::activate()
{
    nextActive_ = firstActiveSaveTable;
    firstActiveSaveTable = this;
    active_ = true;
}

void CollectableSaveTable::deactivate()
{
    if (!active_) {
        return;
    }
    CollectableSaveTable** link = &firstActiveSaveTable;
    while (*link != this) {
        link = &(*link)->nextActive_;
    }
    *link = nextActive_;
    nextActive_ = nullptr;
    active_ = false;
}
