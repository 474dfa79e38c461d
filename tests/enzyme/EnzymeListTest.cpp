/*
 * Checks how a PEnzymeList is copied for editing and how Change takes over the collections of a
 * carrier list. The tests start from one unsorted list of three records that counts as read from a
 * table. Change moves the carrier's collections by pointer and leaves null behind, so several
 * checks compare addresses and not contents.
 */
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeList.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"

#include <gtest/gtest.h>

namespace {

PEnzyme* Enzyme(const char* name)
{
    auto* enzyme = new PEnzyme(name, 0);
    enzyme->SetSite("G^AATTC");
    return enzyme;
}

// A list as read from its table: EcoRI, BamHI, HindIII with BamHI selected.
PEnzymeList ListWithBamHISelected()
{
    auto* all = new RWOrdered;
    all->append(Enzyme("EcoRI"));
    all->append(Enzyme("BamHI"));
    all->append(Enzyme("HindIII"));
    auto* selected = new RWOrdered;
    selected->append(all->at(1));
    return PEnzymeList(PEnzymeList::enzymes, all, selected);
}

// The cast is unchecked, so the collection must hold nothing but PEnzyme records.
const RWCString& NameAt(const RWCollection& items, std::size_t index)
{
    return static_cast<const PEnzyme*>(items.at(index))->GetName();
}

} // namespace

TEST(EnzymeListTest, EditingCopyIsSortedAndSelectsTheCopiesByName)
{
    PEnzymeList list = ListWithBamHISelected();
    PEnzymeList copy(list);
    EXPECT_FALSE(copy.IsFromTable());
    ASSERT_EQ(copy.GetAllItems()->entries(), 3u);
    EXPECT_EQ(NameAt(*copy.GetAllItems(), 0), RWCString("BamHI"));
    EXPECT_EQ(NameAt(*copy.GetAllItems(), 2), RWCString("HindIII"));
    ASSERT_EQ(copy.GetSelectedItems()->entries(), 1u);
    // The copy's selection must point to the copy's own BamHI, now at index 0. If it pointed to
    // the source's record at index 1, edits to the copy would not reach the selected record.
    EXPECT_EQ(copy.GetSelectedItems()->at(0), copy.GetAllItems()->at(0));
    EXPECT_NE(copy.GetAllItems()->at(0), list.GetAllItems()->at(1));
    EXPECT_EQ(copy.GetOccurrenceLimit(), PEnzymeList::defaultOccurrenceLimit);
}

TEST(EnzymeListTest, NewSelectionKeepsTheRecords)
{
    PEnzymeList list = ListWithBamHISelected();
    RWCollectable* ecoRI = list.GetAllItems()->at(0);
    auto* selection = new RWOrdered;
    selection->append(ecoRI);
    // This carrier has no records, only a selection and the limit 3. The selected pointer is one
    // of the target's own records, which stay where they are.
    PEnzymeList carrier(nullptr, selection, 3);
    EXPECT_EQ(list.Change(PEnzymeList::changeSelection, carrier), 1);
    EXPECT_EQ(list.GetSelectedItems(), selection);
    EXPECT_EQ(carrier.GetSelectedItems(), nullptr);
    EXPECT_EQ(list.GetOccurrenceLimit(), 3);
    EXPECT_EQ(list.GetAllItems()->at(0), ecoRI);
}

TEST(EnzymeListTest, ReplacedListTakesTheCarriersRecords)
{
    PEnzymeList list = ListWithBamHISelected();
    PEnzymeList edited(list);
    // The address is fetched before Change, because the carrier returns null afterwards.
    RWCollection* editedItems = edited.GetAllItems();
    EXPECT_EQ(list.Change(PEnzymeList::changeAll, edited), 1);
    EXPECT_EQ(list.GetAllItems(), editedItems);
    EXPECT_EQ(edited.GetAllItems(), nullptr);
    EXPECT_EQ(edited.GetSelectedItems(), nullptr);
    // The carrier is an editing copy and not from a table itself; the target keeps its own mark
    // when it takes the records.
    EXPECT_TRUE(list.IsFromTable());
}

TEST(EnzymeListTest, UnknownCodesAndIncompleteCarriersChangeNothing)
{
    PEnzymeList list = ListWithBamHISelected();
    RWCollection* items = list.GetAllItems();
    RWCollection* selection = list.GetSelectedItems();
    PEnzymeList noRecords(nullptr, new RWOrdered, 1);
    PEnzymeList empty(nullptr, nullptr, 1);
    // Replacing everything needs a carrier with records, and changing the selection needs one with
    // a selection. Change returns 1 here too, so its result does not tell whether anything
    // happened; the unchanged pointers do.
    EXPECT_EQ(list.Change(PEnzymeList::changeAll, noRecords), 1);
    EXPECT_EQ(list.Change(PEnzymeList::changeSelection, empty), 1);
    EXPECT_EQ(list.Change(999, noRecords), 1);
    EXPECT_EQ(list.GetAllItems(), items);
    EXPECT_EQ(list.GetSelectedItems(), selection);
}
