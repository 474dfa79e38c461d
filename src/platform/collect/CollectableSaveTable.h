#pragma once
// The objects already written in one stored collectable graph, so that a second pointer to
// the same object is written as a reference to it. An object destroyed while the graph is
// written is forgotten, so that a new one at the same address is written as new.

#include <cstdint>
#include <optional>
#include <unordered_map>

class RWCollectable;

class CollectableSaveTable {
public:
    CollectableSaveTable() = default;
    CollectableSaveTable(const CollectableSaveTable&) = delete;
    CollectableSaveTable& operator=(const CollectableSaveTable&) = delete;
    ~CollectableSaveTable();

    bool isAtTop() const { return depth_ == 0; }
    // Enter and leave one level of nesting; leaving the top level forgets the graph.
    void enter();
    void leave();

    std::optional<std::uint32_t> find(const RWCollectable* object) const;
    void add(const RWCollectable* object);

    // Called by every collectable's destructor.
    static void forgetDestroyed(const RWCollectable* object);

private:
    void finishGraph();
    void activate();
    void deactivate();

    std::unordered_map<const RWCollectable*, std::uint32_t> numbers_;
    std::uint32_t nextNumber_ = 0;
    int depth_ = 0;
    // The next table with a graph being written on this thread.
    CollectableSaveTable* nextActive_ = nullptr;
    bool active_ = false;
};
