/*
 * Checks PEnzymeListEdit, which edits its own sorted copy of an enzyme or motif list, and the
 * display text that PEnzymeProperties makes of a site and a description. The edit tests start from
 * one small unsorted list, build an edit on it, then add, rename or delete records and compare the
 * names in both the full and the selected collection. The source list stays as it is until Release
 * hands the edited collections to a carrier and Change moves them in.
 */
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeListEdit.h"
#include "enzyme/PEnzymeProperties.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

PEnzyme* Record(const char* name, const char* site)
{
    // The second argument makes the record a motif. It is true for a site that has letters but no
    // cut mark, so TATAAA gives a motif and G^AATTC an enzyme; an empty site gives an enzyme.
    auto* record = new PEnzyme(name, site[0] != '\0' && RWCString(site).first('^') == RW_NPOS);
    record->SetSite(site);
    return record;
}

// A list as read from its table, not in name order: EcoRI, BamHI, HindIII with EcoRI and
// HindIII selected.
PEnzymeList ListWithEcoRIAndHindIIISelected()
{
    auto* all = new RWOrdered;
    all->append(Record("EcoRI", "G^AATTC"));
    all->append(Record("BamHI", "G^GATCC"));
    all->append(Record("HindIII", "A^AGCTT"));
    // The selection holds the same pointers as the full collection, not records of its own.
    auto* selected = new RWOrdered;
    selected->append(all->at(0));
    selected->append(all->at(2));
    return PEnzymeList(PEnzymeList::enzymes, all, selected);
}

// The names come in the order of the selected collection, so comparing them also checks that the
// selection is sorted.
Names SelectedNames(const PEnzymeListEdit& edit)
{
    Names names;
    for (const RWCollectable* item : *edit.GetList().GetSelectedItems())
        names.push_back(static_cast<const PEnzyme*>(item)->GetName().str());
    return names;
}

TEST(EnzymeListEditTest, CopyListsTheNamesInByteOrderAndLeavesTheSourceAlone)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    EXPECT_EQ(edit.Names(), (Names{"BamHI", "EcoRI", "HindIII"}));
    EXPECT_EQ(SelectedNames(edit), (Names{"EcoRI", "HindIII"}));
    // Index 0 of the sorted copy is BamHI, which is index 1 in the unsorted source. That the
    // source keeps its old site shows that the edit works on records of its own.
    edit.At(0).SetSite("GG^ATCC");
    EXPECT_EQ(static_cast<const PEnzyme*>(list.GetAllItems()->at(1))->GetSite(), RWCString("G^GATCC"));
}

TEST(EnzymeListEditTest, NewNamesTakeTheSmallestFreeNumberAndSortBeforeLetters)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    EXPECT_EQ(edit.NewItemName(), "<new:0>");
    edit.Add(edit.MakeNewItem());
    edit.Add(edit.MakeNewItem());
    EXPECT_EQ(edit.NewItemName(), "<new:2>");
    // The character < has a lower byte value than the capital letters, which puts the new names
    // first.
    EXPECT_EQ(edit.Names(), (Names{"<new:0>", "<new:1>", "BamHI", "EcoRI", "HindIII"}));
    // This frees number 0 while <new:1> is still listed. The next name is again <new:0>, so the
    // number comes from the gap in the names and not from a running counter.
    edit.Delete(0);
    EXPECT_EQ(edit.NewItemName(), "<new:0>");
}

TEST(EnzymeListEditTest, NewRecordsHaveTheirKindsDefaultSiteAndAreSelected)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    auto record = edit.MakeNewItem();
    EXPECT_EQ(record->GetSite(), RWCString("^AAAA"));
    record->SetName("AatII");
    record->SetSite("GACGT^C");
    // Add returns the index the record has after sorting. AatII comes before BamHI, hence 0; the
    // record gets its final name first because its place depends on it.
    EXPECT_EQ(edit.Add(std::move(record)), 0u);
    EXPECT_EQ(SelectedNames(edit), (Names{"AatII", "EcoRI", "HindIII"}));

    PEnzymeList motifs(PEnzymeList::motifs, new RWOrdered, new RWOrdered);
    motifs.GetAllItems()->insert(Record("TATA", "TATAAA"));
    PEnzymeListEdit motifEdit(motifs);
    EXPECT_EQ(motifEdit.MakeNewItem()->GetSite(), RWCString("AAAA"));
}

TEST(EnzymeListEditTest, RenamedRecordMovesToItsPlaceInBothCollections)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    PEnzyme& ecoRI = edit.At(1);
    ecoRI.SetName("XhoI");
    // Setting a name does not move the record, so Resort must follow before the order can be
    // relied on. The record itself moves from index 1 to 2, not a copy of it, which is why the
    // reference taken earlier still denotes it.
    edit.Resort();
    EXPECT_EQ(edit.Names(), (Names{"BamHI", "HindIII", "XhoI"}));
    EXPECT_EQ(&edit.At(2), &ecoRI);
    EXPECT_EQ(SelectedNames(edit), (Names{"HindIII", "XhoI"}));
    EXPECT_EQ(edit.IndexOf("XhoI"), 2u);
    EXPECT_EQ(edit.IndexOf("EcoRI"), std::nullopt);
}

TEST(EnzymeListEditTest, DeletedRecordLeavesBothCollectionsButTheLastStays)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    EXPECT_TRUE(edit.Delete(1));
    EXPECT_EQ(edit.Names(), (Names{"BamHI", "HindIII"}));
    EXPECT_EQ(SelectedNames(edit), (Names{"HindIII"}));
    // Two records remain, so index 2 is past the end and nothing is deleted. Index 1 then removes
    // HindIII, after which BamHI is the last record and is kept.
    EXPECT_FALSE(edit.Delete(2));
    EXPECT_TRUE(edit.Delete(1));
    EXPECT_FALSE(edit.Delete(0));
    EXPECT_EQ(edit.Names(), (Names{"BamHI"}));
}

TEST(EnzymeListEditTest, ReleasedCopyReplacesTheListInOneChange)
{
    PEnzymeList list = ListWithEcoRIAndHindIIISelected();
    PEnzymeListEdit edit(list);
    edit.Delete(0);
    // The carrier takes over the edited collections and Change passes them on to the list. The
    // carrier ends up with a null pointer, so the collection is not held by two lists at once.
    auto carrier = edit.Release();
    EXPECT_EQ(list.Change(PEnzymeList::changeAll, *carrier), 1);
    // Deleting index 0 took out BamHI, which was not selected. EcoRI and HindIII remain, and both
    // are still selected.
    ASSERT_EQ(list.GetAllItems()->entries(), 2u);
    EXPECT_EQ(static_cast<const PEnzyme*>(list.GetAllItems()->at(0))->GetName(), RWCString("EcoRI"));
    EXPECT_EQ(list.GetSelectedItems()->entries(), 2u);
    EXPECT_EQ(carrier->GetAllItems(), nullptr);
}

// A site and the two display lines expected for it; both lines are empty when the site has no cut
// mark or is too long to show.
struct StrandCase {
    const char* site;
    const char* top;
    const char* bottom;
};

TEST(EnzymePropertiesTest, StrandsLineUpWithTheirCutMarks)
{
    // Each line has a blank where the other has its cut mark, so that paired letters share a
    // column: G^AATTC becomes G^AATT C above C TTAA^G. A blunt cut needs no blank, as both marks
    // fall in the same column.
    const StrandCase cases[] = {
        {"G^AATTC", "5'..G^AATT C..3'", "3'..C TTAA^G..5'"},
        {"CTGCA^G", "5'..C TGCA^G..3'", "3'..G^ACGT C..5'"},
        {"GAT^ATC", "5'..GAT^ATC..3'", "3'..CTA^TAG..5'"},
        {"^GATC", "5'..^GATC ..3'", "3'.. CTAG^..5'"},
        {"GATC^", "5'.. GATC^..3'", "3'..^CTAG ..5'"},
        {"GAATTC", "", ""},
        // 27 characters show, 28 do not.
        {"ACGTACGTACGTA^CGTACGTACGTAC", "5'..ACGTACGTACGTA^CGTACGTACGTAC..3'", "3'..TGCATGCATGCAT^GCATGCATGCATG..5'"},
        {"ACGTACGTACGTA^CGTACGTACGTACG", "", ""},
    };
    for (const StrandCase& entry : cases) {
        SCOPED_TRACE(entry.site);
        const PEnzymeProperties::Strands strands = PEnzymeProperties::SiteStrands(entry.site);
        EXPECT_EQ(strands.top, entry.top);
        EXPECT_EQ(strands.bottom, entry.bottom);
    }
}

TEST(EnzymePropertiesTest, DescriptionShowsThreeLinesOfThirty)
{
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    EXPECT_EQ(PEnzymeProperties::DescriptionLines(""), "");
    EXPECT_EQ(PEnzymeProperties::DescriptionLines(thirty), thirty);
    // The 75 characters split into 30, 30 and 15. Line breaks stand only between lines, so a text
    // of exactly 30 characters gets none, and what follows the ninetieth character is dropped.
    const std::string seventyFive = thirty + thirty + thirty.substr(0, 15);
    EXPECT_EQ(PEnzymeProperties::DescriptionLines(seventyFive), thirty + "\n" + thirty + "\n" + thirty.substr(0, 15));
    EXPECT_EQ(PEnzymeProperties::DescriptionLines(thirty + thirty + thirty + "hidden"),
              thirty + "\n" + thirty + "\n" + thirty);
}

} // namespace
