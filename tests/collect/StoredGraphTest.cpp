#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/StoredGraph.h"

#include <gtest/gtest.h>

namespace {

bool HoldsOneItem(const RWOrdered* list)
{
    return list != nullptr && list->entries() == 1;
}

std::string StoreOf(const RWCollectable* object)
{
    RWFile file = RWFile::fromMemory("");
    file << object;
    return file.bytes();
}

} // namespace

// Run under the sanitizers, a double delete or a leak here fails the suite.
TEST(StoredGraph, DestroyDeletesSharedItemsAndCyclesOnce)
{
    auto* outer = new RWOrdered;
    auto* inner = new RWOrdered;
    auto* shared = new RWCollectableInt(7);
    outer->append(inner);
    outer->append(shared);
    outer->append(outer);
    inner->append(shared);
    inner->append(outer);
    StoredGraph::Destroy(outer);
    StoredGraph::Destroy(nullptr);
}

TEST(StoredGraph, RestoreWholeTakesOnlyASoundGraphThatFillsTheFile)
{
    RWOrdered one;
    RWCollectableInt item(3);
    one.append(&item);
    RWCString error;

    RWFile sound = RWFile::fromMemory(StoreOf(&one), "one.tbl");
    RWOrdered* restored = StoredGraph::RestoreWhole(sound, &HoldsOneItem, "one item", error);
    ASSERT_NE(restored, nullptr);
    RWOrdered target;
    StoredGraph::MoveItems(restored, target);
    ASSERT_EQ(target.entries(), 1u);
    target.clearAndDestroy();

    RWFile trailing = RWFile::fromMemory(StoreOf(&one) + "x", "trailing.tbl");
    EXPECT_EQ(StoredGraph::RestoreWhole(trailing, &HoldsOneItem, "one item", error), nullptr);
    EXPECT_EQ(error, "trailing.tbl does not hold one item");

    one.append(&item);
    RWFile unsound = RWFile::fromMemory(StoreOf(&one), "two.tbl");
    EXPECT_EQ(StoredGraph::RestoreWhole(unsound, &HoldsOneItem, "one item", error), nullptr);
    EXPECT_EQ(error, "two.tbl does not hold one item");
    one.clear();

    RWFile cut = RWFile::fromMemory(StoreOf(&one).substr(0, 3), "cut.tbl");
    EXPECT_EQ(StoredGraph::RestoreWhole(cut, &HoldsOneItem, "one item", error), nullptr);
    EXPECT_NE(error.index("cut.tbl"), RW_NPOS);
}
