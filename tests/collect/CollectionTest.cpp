#include "TestRecord.h"

#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWCollectableInt.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(SortedVector, EqualItemsGoAfterThoseAlreadyThere)
{
    std::vector<std::unique_ptr<TestRecord>> records;
    RWSortedVector sorted;
    for (const int number : {5, 1, 5, 3, 5, 1}) {
        records.push_back(std::make_unique<TestRecord>());
        records.back()->number = number;
        records.back()->id = static_cast<unsigned>(records.size());
        sorted.insert(records.back().get());
    }
    std::vector<unsigned> order;
    for (const RWCollectable* item : sorted) {
        order.push_back(static_cast<const TestRecord*>(item)->id);
    }
    EXPECT_EQ(order, (std::vector<unsigned>{2, 6, 4, 1, 3, 5}));
}

TEST(SortedVector, StringsSortByByteValue)
{
    RWCollectableString lower("yeast"), upper("Yeast"), zebra("Zebra");
    RWSortedVector sorted;
    sorted.insert(&lower);
    sorted.insert(&zebra);
    sorted.insert(&upper);
    EXPECT_EQ(sorted.at(0), &upper);
    EXPECT_EQ(sorted.at(1), &zebra);
    EXPECT_EQ(sorted.at(2), &lower);
}

TEST(Ordered, FindsAndRemovesByIsEqual)
{
    RWCollectableInt one(1), two(2), otherTwo(2);
    RWOrdered list;
    list.append(&one);
    list.append(&two);
    list.prepend(&otherTwo);
    EXPECT_EQ(list.index(&two), 0u) << "the first equal item, not the same object";
    EXPECT_EQ(list.occurrencesOf(&two), 2u);
    RWCollectableInt three(3);
    EXPECT_FALSE(list.contains(&three));
    EXPECT_EQ(list.index(&three), RW_NPOS);
    EXPECT_EQ(list.remove(&two), &otherTwo);
    EXPECT_EQ(list.entries(), 2u);
    EXPECT_EQ(list.first(), &one);
    EXPECT_EQ(list.last(), &two);
}

TEST(Ordered, IndexOutsideTheEntriesThrows)
{
    RWCollectableInt one(1);
    RWOrdered list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_THROW(list.at(0), RWBoundsErr);
    EXPECT_THROW(list.insertAt(1, &one), RWBoundsErr);
    list.insertAt(0, &one);
    EXPECT_EQ(list[0], &one);
    EXPECT_THROW(list.removeAt(1), RWBoundsErr);
}

TEST(Ordered, ClearAndDestroyDeletesAnItemHeldTwiceOnce)
{
    RWOrdered list;
    auto* item = new RWCollectableString("twice");
    list.append(item);
    list.append(item);
    list.append(new RWCollectableInt(4));
    list.clearAndDestroy();
    EXPECT_TRUE(list.isEmpty());
}

TEST(Ordered, CopyIsShallow)
{
    RWCollectableInt one(1);
    RWOrdered list;
    list.append(&one);
    const std::unique_ptr<RWCollectable> copy(list.copy());
    EXPECT_EQ(static_cast<RWOrdered*>(copy.get())->at(0), &one);
    EXPECT_EQ(copy->isA(), RWIdOrdered);
}

} // namespace
