#include "platform/collect/CollectableSaveTable.h"

#include "platform/collect/CollectableRestoreTable.h"
#include "platform/collect/RWExternalErr.h"

void CollectableSaveTable::enter()
{
    // Deeper graphs could not be read back.
    if (depth_ >= CollectableRestoreTable::maxDepth) {
        throw RWExternalErr("collectables nested more than " +
                            std::to_string(CollectableRestoreTable::maxDepth) + " deep");
    }
    ++depth_;
}

void CollectableSaveTable::leave()
{
    if (--depth_ == 0) {
        numbers_.clear();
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
    numbers_.emplace(object, static_cast<std::uint32_t>(numbers_.size()));
}
