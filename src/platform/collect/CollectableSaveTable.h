#pragma once
// The objects already written in one stored collectable graph, so that a second pointer to
// the same object is written as a reference to it.

#include <cstdint>
#include <optional>
#include <unordered_map>

class RWCollectable;

class CollectableSaveTable {
public:
    bool isAtTop() const { return depth_ == 0; }
    // Enter and leave one level of nesting; leaving the top level forgets the graph.
    void enter();
    void leave();

    std::optional<std::uint32_t> find(const RWCollectable* object) const;
    void add(const RWCollectable* object);

private:
    std::unordered_map<const RWCollectable*, std::uint32_t> numbers_;
    int depth_ = 0;
};
