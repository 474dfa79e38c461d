#pragma once
// The common part of the ordered and the sorted collection: a sequence of pointers to
// collectables, which it does not own (clearAndDestroy and removeAndDestroy delete items).
// Finding an item uses the items' isEqual.

#include "platform/collect/RWCollectable.h"

#include <cstddef>
#include <vector>

class RWCollection : public RWCollectable {
public:
    using const_iterator = std::vector<RWCollectable*>::const_iterator;

    // Adds an item where the collection puts it; returns the item.
    virtual RWCollectable* insert(RWCollectable* item) = 0;

    std::size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    // Throws RWBoundsErr outside 0 .. entries() - 1.
    RWCollectable* at(std::size_t index) const;
    RWCollectable* operator[](std::size_t index) const { return at(index); }
    // nullptr when empty.
    RWCollectable* first() const;
    RWCollectable* last() const;

    std::size_t index(const RWCollectable* target) const;
    RWCollectable* find(const RWCollectable* target) const;
    bool contains(const RWCollectable* target) const;
    std::size_t occurrencesOf(const RWCollectable* target) const;

    // Each returns the item taken out, or nullptr when there is none.
    RWCollectable* remove(const RWCollectable* target);
    RWCollectable* removeAt(std::size_t index);
    RWCollectable* removeFirst();
    RWCollectable* removeLast();
    void removeAndDestroy(const RWCollectable* target);
    void clear() { items_.clear(); }
    // Deletes every item once, even one held twice.
    void clearAndDestroy();

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // A 32-bit count, then each item as a stored collectable pointer.
    void saveGuts(RWvostream& stream) const override;
    void saveGuts(RWFile& file) const override;
    void restoreGuts(RWvistream& stream) override;
    void restoreGuts(RWFile& file) override;

protected:
    void checkIndex(std::size_t index) const;
    // Whether a restored item may go into this collection.
    virtual bool acceptsRestored(const RWCollectable* item) const;
    // Puts the restored items, appended in stored order, where the collection keeps them.
    virtual void arrangeRestored();

    std::vector<RWCollectable*> items_;

private:
    void appendRestored(RWCollectable* item);
};
