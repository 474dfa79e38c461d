#include "platform/collect/RWFile.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/POrganism.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<RWCString> Codons(std::initializer_list<const char*> codons)
{
    return std::vector<RWCString>(codons.begin(), codons.end());
}

} // namespace

TEST(OrganismTest, DegenerateCodonCoversEveryCodonPositionByPosition)
{
    struct Case {
        std::vector<RWCString> codons;
        const char* degenerate;
    };
    for (const Case& c : {Case{Codons({"GCT", "GCC", "GCA", "GCG"}), "GCN"}, Case{Codons({}), "***"},
                          Case{Codons({"TAA", "TAG", "TGA"}), "TRR"}, Case{Codons({"ATG"}), "ATG"},
                          Case{Codons({"TTA", "TTG", "CTT", "CTC", "CTA", "CTG"}), "YTN"},
                          Case{Codons({"AGT", "AGC", "TCA"}), "WSH"}}) {
        EXPECT_EQ(POrganism::DegenerateCodonOf(c.codons), RWCString(c.degenerate)) << c.degenerate;
    }
}

TEST(OrganismTest, SlotsKeepTheirCodonsInOrderWithBlanksAfterThem)
{
    POrganism table;
    ASSERT_TRUE(table.SetCodons(0, Codons({"GCG", "GCT"})));
    EXPECT_EQ(table.GetCodon(0, 0), RWCString("GCG"));
    EXPECT_EQ(table.GetCodon(0, 1), RWCString("GCT"));
    EXPECT_EQ(table.GetCodon(0, 2), RWCString("   "));
    EXPECT_EQ(table.GetCodon(0, 8), RWCString("   "));
    EXPECT_EQ(table.GetDegenerateCodon(0), RWCString("GCK"));

    ASSERT_TRUE(table.SetCodons(0, {}));
    EXPECT_EQ(table.GetDegenerateCodon(0), RWCString("***"));
    EXPECT_EQ(table.GetCodon(0, 0), RWCString("   "));
}

TEST(OrganismTest, RefusesNineCodonsAndCodonsOfOtherLetters)
{
    POrganism table;
    ASSERT_TRUE(table.SetCodons(15, Codons({"TCT"})));
    for (const auto& codons : {Codons({"AAA", "AAC", "AAG", "AAT", "ACA", "ACC", "ACG", "ACT", "AGA"}),
                               Codons({"ACU"}), Codons({"AC"}), Codons({"acg"}), Codons({"ACGT"})})
        EXPECT_FALSE(table.SetCodons(15, codons));
    EXPECT_FALSE(table.SetCodons(21, Codons({"TCT"})));
    EXPECT_EQ(table.GetCodon(15, 0), RWCString("TCT"));
}

TEST(OrganismTest, SavedTableRestoresEveryStringBlanksIncluded)
{
    POrganism saved;
    saved.SetName("Yeast Mito");
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot)
        saved.SetCodons(slot, slot % 2 ? Codons({"ACG", "TTT"}) : Codons({}));
    RWFile file = RWFile::fromMemory("");
    saved.saveGuts(file);
    file.SeekToBegin();
    POrganism restored;
    restored.restoreGuts(file);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(restored.GetName(), RWCString("Yeast Mito"));
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot) {
        EXPECT_EQ(restored.GetDegenerateCodon(slot), saved.GetDegenerateCodon(slot));
        for (std::size_t i = 0; i < POrganism::codonsPerSlot; ++i)
            EXPECT_EQ(restored.GetCodon(slot, i), saved.GetCodon(slot, i));
    }
}

TEST(OrganismTest, TablesSortByTheBytesOfTheirNames)
{
    RWSortedVector tables;
    for (const char* name : {"yeast", "Standard", "Yeast", "Bacterial"}) {
        auto* table = new POrganism;
        table->SetName(name);
        tables.insert(table);
    }
    std::vector<RWCString> names;
    for (const RWCollectable* table : tables)
        names.push_back(static_cast<const POrganism*>(table)->GetName());
    EXPECT_EQ(names, (std::vector<RWCString>{"Bacterial", "Standard", "Yeast", "yeast"}));
    EXPECT_NE(tables.at(2)->compareTo(tables.at(3)), 0);
    tables.clearAndDestroy();
}

TEST(OrganismTest, SlotNamesFollowTheFixedOrder)
{
    EXPECT_STREQ(POrganism::OneLetterNames[0], "A");
    EXPECT_STREQ(POrganism::OneLetterNames[19], "Y");
    EXPECT_STREQ(POrganism::OneLetterNames[POrganism::stopSlot], "-");
    EXPECT_STREQ(POrganism::ThreeLetterNames[14], "Arg");
    EXPECT_STREQ(POrganism::ThreeLetterNames[POrganism::stopSlot], "STP");
}
