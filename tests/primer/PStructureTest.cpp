/*
 * Tests the structure record and the sorted list that holds it, without running a search. Records
 * compare by free energy alone, so a list runs from the most stable to the least. Filling a list
 * in one go must give the same order as inserting the records one by one, with ties left in the
 * order they came. Records pass from unique pointers into lists of raw pointers, which must be
 * emptied with an explicit destroy or release.
 */
#include "platform/collect/RWSortedVector.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Only the energy matters for the order; line1 serves as a label that tells records of equal
// energy apart.
std::unique_ptr<PStructure> Record(float freeEnergy, const char* line1 = "")
{
    return std::make_unique<PStructure>(freeEnergy, 0, 4, line1, "", "", " ", 0, 1, 1, 0);
}

TEST(StructureRecord, ComparesByFreeEnergy)
{
    EXPECT_EQ(Record(-3.2f)->compareTo(Record(-3.2f).get()), 0);
    EXPECT_LT(Record(-3.2f)->compareTo(Record(-1.0f).get()), 0);
    EXPECT_LT(Record(-1.0f)->compareTo(Record(0.5f).get()), 0);
    EXPECT_GT(Record(0.5f)->compareTo(Record(-1.0f).get()), 0);
    // A default record has energy 0, so it ties with a record given 0.0.
    EXPECT_EQ(PStructure().compareTo(Record(0.0f).get()), 0);
}

TEST(StructureRecord, CopiesOwnTheirLines)
{
    PStructure source(-2.0f, 5, 4, "a", "b", "c", "|", 1, 1, 0, 0);
    const std::unique_ptr<RWCollectable> copied(source.copy());
    // Changing the source after the copy shows whether the two share their text.
    source.SetLine3("|c");
    const PStructure& copy = static_cast<const PStructure&>(*copied);
    EXPECT_EQ(copy.GetLine3(), "c");
    EXPECT_EQ(copy.GetLoopSize(), 5);
    EXPECT_EQ(copy.GetThreePrimeFlag(), 1);
    EXPECT_EQ(copy.GetSecondMarker(), 0);
    EXPECT_EQ(copied->isA(), PStructure::classId);
}

TEST(StructureList, FillsMostStableFirstWithTiesInTheirOrder)
{
    std::vector<std::unique_ptr<PStructure>> records;
    records.push_back(Record(-1.0f, "first -1"));
    records.push_back(Record(-3.0f, "-3"));
    records.push_back(Record(-1.0f, "second -1"));
    records.push_back(Record(0.5f, "0.5"));
    std::unique_ptr<RWSortedVector> list = PStructureList::MakeEmpty();
    // The records are moved in, so the vector must not be used for them afterwards.
    PStructureList::Fill(list, std::move(records));
    std::vector<std::string> order;
    for (const RWCollectable* record : *list)
        order.push_back(static_cast<const PStructure*>(record)->GetLine1().str());
    EXPECT_EQ(order, (std::vector<std::string>{"-3", "first -1", "second -1", "0.5"}));
    // The same order as inserting one by one.
    RWSortedVector inserted;
    // The label picks the energy: a leading minus gives -3, a leading 0 gives 0.5, and the two
    // labels that start with a word give -1. Release hands each record to the raw list.
    for (const char* line : {"first -1", "-3", "second -1", "0.5"})
        inserted.insert(Record(line[0] == '-' ? -3.0f : line[0] == '0' ? 0.5f : -1.0f, line).release());
    for (std::size_t i = 0; i < inserted.entries(); ++i)
        EXPECT_EQ(static_cast<const PStructure*>(inserted.at(i))->GetLine1(), order[i]);
    inserted.clearAndDestroy();
    EXPECT_EQ(PStructureList::MostStable(list.get())->GetFreeEnergy(), -3.0f);
    // Release takes the list pointer by reference and leaves it null.
    PStructureList::Release(list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(PStructureList::MostStable(nullptr), nullptr);
}

TEST(StructureList, LongListsEqualOneByOneInsertion)
{
    std::vector<std::unique_ptr<PStructure>> records;
    RWSortedVector inserted;
    for (int i = 0; i < 600; ++i) {
        // 7919 leaves 2 when divided by 13, so the energies step 0, -2, -4 and so on through 13
        // values. With 600 records each value occurs 46 or 47 times, which tests the order of ties
        // heavily.
        const float energy = -float((i * 7919) % 13);
        const std::string line = std::to_string(i);
        records.push_back(Record(energy, line.c_str()));
        inserted.insert(Record(energy, line.c_str()).release());
    }
    std::unique_ptr<RWSortedVector> filled = PStructureList::MakeEmpty();
    PStructureList::Fill(filled, std::move(records));
    ASSERT_EQ(filled->entries(), inserted.entries());
    for (std::size_t i = 0; i < inserted.entries(); ++i)
        ASSERT_EQ(static_cast<const PStructure*>(filled->at(i))->GetLine1(),
                  static_cast<const PStructure*>(inserted.at(i))->GetLine1());
    inserted.clearAndDestroy();
    PStructureList::Release(filled);
}

}  // namespace
