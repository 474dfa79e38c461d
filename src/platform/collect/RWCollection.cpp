/*
 * Keeps a sequence of borrowed pointers in items_, where derived classes decide the place of an
 * inserted item. Lookup and removal by target go through index(), so they agree on what counts as
 * a match. Restoring reads a count and then the items one by one, asks acceptsRestored about each,
 * and lets arrangeRestored put the whole sequence in order at the end.
 */
#include "platform/collect/RWCollection.h"

#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

void RWCollection::checkIndex(std::size_t index) const
{
    if (index >= items_.size()) {
        throw RWBoundsErr("collection index " + std::to_string(index) + " outside " +
                          std::to_string(items_.size()) + " entries");
    }
}

RWCollectable* RWCollection::at(std::size_t index) const
{
    checkIndex(index);
    return items_[index];
}

RWCollectable* RWCollection::first() const
{
    return items_.empty() ? nullptr : items_.front();
}

RWCollectable* RWCollection::last() const
{
    return items_.empty() ? nullptr : items_.back();
}

std::size_t RWCollection::index(const RWCollectable* target) const
{
    // Searches from the front and returns the first match; null entries are passed over. The
    // stored item's isEqual decides, with the target as its argument.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] != nullptr && items_[i]->isEqual(target)) {
            return i;
        }
    }
    return RW_NPOS;
}

RWCollectable* RWCollection::find(const RWCollectable* target) const
{
    const std::size_t found = index(target);
    return found == RW_NPOS ? nullptr : items_[found];
}

bool RWCollection::contains(const RWCollectable* target) const
{
    return index(target) != RW_NPOS;
}

std::size_t RWCollection::occurrencesOf(const RWCollectable* target) const
{
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [target](const RWCollectable* item) {
            return item != nullptr && item->isEqual(target);
        }));
}

RWCollectable* RWCollection::remove(const RWCollectable* target)
{
    const std::size_t found = index(target);
    // Takes out just the first match, which may be a different object from the target; deleting it
    // is up to the caller.
    return found == RW_NPOS ? nullptr : removeAt(found);
}

RWCollectable* RWCollection::removeAt(std::size_t index)
{
    checkIndex(index);
    RWCollectable* item = items_[index];
    // Later items move down by one index, and iterators from this position on become invalid.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

RWCollectable* RWCollection::removeFirst()
{
    return items_.empty() ? nullptr : removeAt(0);
}

RWCollectable* RWCollection::removeLast()
{
    // The test for empty comes first because size() - 1 would wrap round to a huge index.
    return items_.empty() ? nullptr : removeAt(items_.size() - 1);
}

void RWCollection::removeAndDestroy(const RWCollectable* target)
{
    // Deletes the item held, not the target, unless they are the same object; with no match,
    // deleting nullptr does nothing.
    delete remove(target);
}

// An item held twice is deleted once. Few collections hold one twice, and sorted addresses show
// it at little cost: a large result list is then deleted in order without a set of the deleted.
void RWCollection::clearAndDestroy()
{
    std::vector<RWCollectable*> addresses(items_.begin(), items_.end());
    std::sort(addresses.begin(), addresses.end());
    // For items p, q, p the sorted addresses put the two p side by side, so the set is used: the
    // first p and q are deleted, and the second p is refused by insert and skipped.
    const bool eachHeldOnce = std::adjacent_find(addresses.begin(), addresses.end()) == addresses.end();
    std::unordered_set<RWCollectable*> deleted;
    for (RWCollectable* item : items_) {
        if (eachHeldOnce || deleted.insert(item).second) {
            delete item;
        }
    }
    items_.clear();
}

void RWCollection::saveGuts(RWvostream& stream) const
{
    stream.put(static_cast<unsigned int>(items_.size()));
    for (const RWCollectable* item : items_) {
        // Goes through the graph framing, so a null entry is stored as the nil form and an item
        // already saved in this graph as a reference.
        stream << item;
    }
}

void RWCollection::saveGuts(RWFile& file) const
{
    file.Write(static_cast<unsigned int>(items_.size()));
    for (const RWCollectable* item : items_) {
        file << item;
    }
}

bool RWCollection::acceptsRestored(const RWCollectable*) const
{
    return true;
}

void RWCollection::arrangeRestored() {}

void RWCollection::appendRestored(RWCollectable* item)
{
    // Throwing here makes the enclosing restore fail, and its cleanup covers the refused item as
    // well.
    if (!acceptsRestored(item)) {
        throw RWExternalErr("stored collection holds an item it cannot take");
    }
    items_.push_back(item);
}

// The count itself reserves nothing: the items are only as many as the input holds.
void RWCollection::restoreGuts(RWvistream& stream)
{
    unsigned int count = 0;
    stream.get(count);
    // Drops the old pointers without deleting the objects.
    items_.clear();
    for (unsigned int i = 0; i < count; ++i) {
        RWCollectable* item = nullptr;
        stream >> item;
        appendRestored(item);
    }
    arrangeRestored();
}

void RWCollection::restoreGuts(RWFile& file)
{
    unsigned int count = 0;
    file.Read(count);
    // Every item takes at least one byte.
    if (count > file.RemainingBytes()) {
        throw RWExternalErr(std::string("File ") + file.GetName() + " is damaged: " +
                            std::to_string(count) + " items announced, " +
                            std::to_string(file.RemainingBytes()) + " bytes left");
    }
    // Done after the count has been checked, so a refused count leaves the old items in place.
    items_.clear();
    for (unsigned int i = 0; i < count; ++i) {
        RWCollectable* item = nullptr;
        file >> item;
        appendRestored(item);
    }
    arrangeRestored();
}
