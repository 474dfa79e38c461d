#include "align/MSAlignmentSet.h"
#include "align/PAlignRowNames.h"
#include "align/PClustalReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<MSAlignmentSet> Aligned(const std::string& rows)
{
    std::istringstream in("CLUSTAL 2.1 multiple sequence alignment\n\n\n" + rows);
    RWCString error;
    auto set = PClustalReader::Read(in, "Testalb2.aln", error);
    EXPECT_NE(set, nullptr) << error;
    return set;
}

// Names the aligner would cut at the blank, or after 30 characters into one name.
const std::vector<std::string> kNames = {"Homo sapiens BRCA1", "Mus_musculus_chromosome_11_contig_A",
                                         "Mus_musculus_chromosome_11_contig_B"};

TEST(AlignRowNamesTest, TheAlignerSeesShortNamesAndTheRowsGetTheirOwnBack)
{
    EXPECT_EQ(PAlignRowNames::ShortName(0), "S1");
    EXPECT_EQ(PAlignRowNames::ShortName(9999), "S10000");
    const PAlignRowNames names(kNames);
    auto set = Aligned("S3  ACGT\nS1  AC-T\nS2  ACGA\n\nS3  GG\nS1  GG\nS2  GC\n");
    std::string error;
    ASSERT_TRUE(names.NameRows(*set, error)) << error;
    ASSERT_EQ(set->GetRowCount(), 3u);
    EXPECT_EQ(set->GetRowName(1), RWCString(kNames[2]));
    EXPECT_EQ(set->GetRowSequence(1), RWCString("ACGTGG"));
    EXPECT_EQ(set->GetRowName(2), RWCString(kNames[0]));
    EXPECT_EQ(set->GetRowName(3), RWCString(kNames[1]));
    EXPECT_EQ(names.FullName("S2"), kNames[1]);
    for (const char* other : {"S0", "S4", "S01", "seqA", "S", "S99999999999"})
        EXPECT_EQ(names.FullName(other), other);
}

TEST(AlignRowNamesTest, TheAlignersTextsNameTheSequences)
{
    const PAlignRowNames names(kNames);
    const struct {
        const char* text;
        std::string named;
    } cases[] = {
        {" Sequence S2 has no residues", " Sequence " + kNames[1] + " has no residues"},
        {"S3 and S1:", kNames[2] + " and " + kNames[0] + ":"},
        {"S4 S01 S2x xS2 S_2 S", "S4 S01 S2x xS2 S_2 S"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.NamedText(c.text), c.named) << c.text;
}

TEST(AlignRowNamesTest, ARowThatWasNotAlignedIsRefused)
{
    const PAlignRowNames names(kNames);
    for (const std::string row : {"S4", "S01", "Homo"}) {
        auto set = Aligned("S1  ACGT\n" + row + "  ACGT\n");
        std::string error;
        EXPECT_FALSE(names.NameRows(*set, error));
        EXPECT_EQ(error, "the aligner's output holds a row " + row + " that was not aligned");
    }
}

} // namespace
