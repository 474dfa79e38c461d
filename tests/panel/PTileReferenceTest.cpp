/*
 * Parses small FASTA alignments and checks what is counted at each base of the chosen reference.
 * Each test hands text or a file to the reader, which gives back a reference or an error, then
 * asks that reference about variation and gaps by 0-based position in its ungapped letters. One
 * alignment of four genomes serves several tests with different records as the reference, so a
 * column's position depends on the gaps of the record chosen.
 */
#include "panel/PTileInputReader.h"
#include "panel/PTileReference.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// Column 5 is a gap of the reference, so reference base 6 (0-based) is alignment column 7,
// where b has a gap.
const std::string kAlignment = ">ref first\nACGT-ACGTA\n>a\nACGTTACGTA\n>b\nACCT-AC-TA\n>c\nacctTACGTA\n";

TEST(PTileReference, CountsTheGenomesAtEachReferenceBase)
{
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(kAlignment, "set.fa");
    // Everything below reads through this result, so a failed parse must end the test here, with
    // the reader's error shown.
    ASSERT_TRUE(read.reference) << read.error;
    const PTileReference& reference = *read.reference;
    // The name ends at the header's first space: "ref first" gives ref.
    EXPECT_EQ(reference.GetName(), "ref");
    EXPECT_EQ(reference.GetLetters(), "ACGTACGTA");
    EXPECT_EQ(reference.GetGenomeCount(), 4);
    EXPECT_TRUE(reference.HasVariation());
    // Base 2: G G C C, half the genomes differ from the commonest.
    EXPECT_DOUBLE_EQ(reference.MinorFraction(2), 0.5);
    // S stands for C or G; the minor fraction of 0.5 is above 0.25, so both bases show.
    EXPECT_EQ(reference.LetterAt(2, 0.25), 'S');
    // On the threshold a position is not variable.
    EXPECT_FALSE(reference.IsVariable(2, 0.5));
    // C and G are tied at two genomes each, and the letter given is the reference's own G.
    EXPECT_EQ(reference.LetterAt(2, 0.5), 'G');
    // Base 6: G G - G, the gap counts as differing.
    EXPECT_DOUBLE_EQ(reference.MinorFraction(6), 0.25);
    EXPECT_TRUE(reference.HasGap(6));
    EXPECT_FALSE(reference.HasGap(5));
    // Record c writes this base as a lower-case a, which must count as A; otherwise the fraction
    // would be 0.25.
    EXPECT_DOUBLE_EQ(reference.MinorFraction(0), 0.0);
}

TEST(PTileReference, TakesTheNamedRecordAsTheReference)
{
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(kAlignment, "set.fa", "b");
    ASSERT_TRUE(read.reference) << read.error;
    // Both of b's gaps, at columns 4 and 7 from 0, drop out: 10 columns leave 8 letters.
    EXPECT_EQ(read.reference->GetLetters(), "ACCTACTA");
    // b's base 2 is column 2: G G C C.
    EXPECT_DOUBLE_EQ(read.reference->MinorFraction(2), 0.5);
    EXPECT_EQ(PTileInputReader::ReadText(kAlignment, "set.fa", "d").error, "set.fa: no record is named d.");
}

TEST(PTileReference, ASingleGenomeVariesNowhere)
{
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(">one\nAC-GTN\n", "one.fa");
    ASSERT_TRUE(read.reference) << read.error;
    EXPECT_EQ(read.reference->GetLetters(), "ACGTN");
    EXPECT_FALSE(read.reference->HasVariation());
    EXPECT_DOUBLE_EQ(read.reference->MinorFraction(1), 0.0);
    // An unknown base of the reference is never under a primer.
    EXPECT_TRUE(read.reference->HasGap(4));
    EXPECT_FALSE(read.reference->HasGap(3));
}

TEST(PTileReference, RefusesWhatCannotBeTiledNamingTheFault)
{
    // The two proteins fail at different checks. L is no nucleotide code, so the first is refused
    // at that letter, counted from 1. The second holds only valid IUPAC codes, but just N and A of
    // its 11 letters are among A, C, G, T and N, so the share decides.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {">a\nACGTACGT\n>b\nACGTACG\n",
         "x.fa: the aligned rows differ in length (a has 8 columns, b has 7)."},
        {">p\nMKVLEEPQRST\n", "x.fa: the record p is not DNA (it holds 'L' at 4; a protein cannot be tiled)."},
        {">p\nMKVHHSWDNRA\n",
         "x.fa: the record p is not DNA (fewer than half its letters are A, C, G, T or N; a protein cannot be "
         "tiled)."},
        {">empty\n\n>b\nACGT\n", "x.fa: the record empty holds no letters."},
        {"", "x.fa: no FASTA record found; the reference is empty."},
    };
    for (const auto& refused : cases) {
        const PTileInputReader::Outcome read = PTileInputReader::ReadText(refused.text, "x.fa");
        EXPECT_FALSE(read.reference) << refused.text;
        EXPECT_EQ(read.error, refused.error) << refused.text;
    }
}

TEST(PTileReference, ReadsAFileAndRefusesAMissingOne)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("set.fa");
    TemporaryFolder::WriteAll(path, kAlignment);
    const PTileInputReader::Outcome read = PTileInputReader::Read(path, "c");
    ASSERT_TRUE(read.reference) << read.error;
    // Record c has no gap, so all 10 columns stay, and its lower-case start comes back in
    // capitals.
    EXPECT_EQ(read.reference->GetLetters(), "ACCTTACGTA");
    const PTileInputReader::Outcome missing = PTileInputReader::Read("/nonexistent/ref.fa");
    EXPECT_EQ(missing.error, "/nonexistent/ref.fa: it cannot be opened.");
}

}  // namespace
