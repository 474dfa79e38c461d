#include "OwnedTables.h"
#include "support/TemporaryFolder.h"

#include "mkdata/PCodonTableMaker.h"
#include "mkdata/PTextSource.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const POrganism* Find(const RWSortedVector& tables, const char* name)
{
    for (const RWCollectable* item : tables) {
        if (static_cast<const POrganism*>(item)->GetName() == name)
            return static_cast<const POrganism*>(item);
    }
    return nullptr;
}

// The amino acid of each codon of a table, '*' for stop.
std::map<std::string, char> CodeOf(const POrganism& table)
{
    std::map<std::string, char> code;
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot) {
        for (std::size_t i = 0; i < POrganism::codonsPerSlot; ++i) {
            const RWCString& codon = table.GetCodon(slot, i);
            if (!(codon == "   "))
                code[codon.str()] = slot == POrganism::stopSlot ? '*' : POrganism::OneLetterNames[slot][0];
        }
    }
    return code;
}

std::map<std::string, char> NcbiCode(const char* aminoAcids)
{
    const char bases[] = "TCAG";
    std::map<std::string, char> code;
    for (int i = 0; i < 64; ++i)
        code[std::string{bases[i / 16], bases[i / 4 % 4], bases[i % 4]}] = aminoAcids[i];
    return code;
}

bool ParseText(const std::string& text, std::string& error)
{
    TemporaryFolder folder;
    TemporaryFolder::WriteAll(folder.PathOf("codons.txt"), text);
    auto source = PTextSource::Read(folder.PathOf("codons.txt"), error);
    OwnedTables tables;
    return source && PCodonTableMaker::Parse(*source, tables, error);
}

} // namespace

TEST(CodonTableMakerTest, DefaultTablesMatchTheNcbiGeneticCodes)
{
    TemporaryFolder folder;
    PCodonTableMaker maker;
    std::string error;
    ASSERT_TRUE(maker.Make(VANTIRO_SOURCE_DIR "/res/data", folder.PathOf("CODON.TBL"), error)) << error;

    OwnedTables tables;
    RWCString readError;
    ASSERT_EQ(PCodonTableStore::Read(folder.PathOf("CODON.TBL"), tables, readError),
              PCodonTableStore::Status::Read)
        << readError;
    EXPECT_EQ(tables.entries(), 27u);
    const POrganism* standard = Find(tables, "Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(CodeOf(*standard), NcbiCode("FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG"));
    const POrganism* vertebrate = Find(tables, "Vertebrate Mitochondrial");
    ASSERT_NE(vertebrate, nullptr);
    EXPECT_EQ(CodeOf(*vertebrate), NcbiCode("FFLLSSSSYY**CCWWLLLLPPPPHHQQRRRRIIMMTTTTNNKKSS**VVVVAAAADDEEGGGG"));
    EXPECT_EQ(standard->GetDegenerateCodon(20), RWCString("TRR"));
}

TEST(CodonTableMakerTest, BadSourcesAreRefusedWithTheirLine)
{
    const std::string codon = "table Standard\nA GCT\n";
    struct Case {
        std::string text;
        const char* where;
    };
    for (const Case& c : {Case{"A GCT\n", ":1:"}, Case{codon + "table Standard\n", ":3:"},
                          Case{codon + "A GCC\n", ":3:"}, Case{codon + "J GCC\n", ":3:"},
                          Case{codon + "C TGU\n", ":3:"},
                          Case{codon + "S TCT TCC TCA TCG AGT AGC AGA AGG CCC\n", ":3:"},
                          Case{"table " + std::string(26, 'x') + "\n", ":1:"}}) {
        std::string error;
        EXPECT_FALSE(ParseText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ParseText("table Other\nA GCT\n", error));
    EXPECT_NE(error.find("Standard"), std::string::npos) << error;
}
