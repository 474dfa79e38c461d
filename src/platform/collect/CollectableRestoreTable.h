#pragma once
// The objects created while one stored collectable graph is read, so that references can be
// resolved and, when the input proves damaged, every object created so far is deleted once.

#include <cstdint>
#include <unordered_set>
#include <vector>

class RWCollectable;

class CollectableRestoreTable {
public:
    static constexpr int maxDepth = 64;

    CollectableRestoreTable() = default;
    CollectableRestoreTable(const CollectableRestoreTable&) = delete;
    CollectableRestoreTable& operator=(const CollectableRestoreTable&) = delete;
    ~CollectableRestoreTable();

    bool isAtTop() const { return depth_ == 0; }
    void enter();
    // Leaving the top level forgets the graph; after a failure it also deletes its objects.
    void leave(bool failed);

    void add(RWCollectable* object);
    RWCollectable* at(std::uint32_t number) const;

    // Called by every collectable's destructor so that a deleted object is never deleted again.
    static void forgetDeleted(const RWCollectable* object);

private:
    void discardCreated();
    void finishGraph();
    void activate();
    void deactivate();

    std::vector<RWCollectable*> created_;
    std::unordered_set<const RWCollectable*> alive_;
    int depth_ = 0;
    // The next table with a graph being read on this thread.
    CollectableRestoreTable* nextActive_ = nullptr;
    bool active_ = false;
};
