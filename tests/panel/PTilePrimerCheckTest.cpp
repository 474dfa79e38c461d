#include "panel/PTilePrimerCheck.h"

#include <gtest/gtest.h>

namespace {

// Ten genomes over 30 bases: base 12 is C in 7 and T in 3 (Y at a threshold of 0.1), base 14
// is C in 6, A in 2 and G in 2 (V), and one genome has a gap at base 25.
PTileReference MakeReference()
{
    const std::string letters = "AAAAAAAAAACCCCCCCCCCGGGGGGGGGG";
    std::vector<PTileReference::Column> columns(letters.size());
    const std::string bases = "ACGT";
    for (std::size_t i = 0; i < letters.size(); ++i)
        columns[i].bases[bases.find(letters[i])] = 10;
    columns[12].bases = {0, 7, 0, 3};
    columns[14].bases = {2, 6, 2, 0};
    columns[25].bases = {0, 0, 9, 0};
    columns[25].gaps = 1;
    return PTileReference("ten", letters, columns, 10);
}

using Verdict = PTilePrimerCheck::Verdict;

TEST(PTilePrimerCheck, KeepsThreePrimeEndsOffVariablePositionsAndGapsFromUnderPrimers)
{
    const PTileReference reference = MakeReference();
    EXPECT_EQ(reference.LetterAt(12, 0.1), 'Y');
    EXPECT_EQ(reference.LetterAt(14, 0.1), 'V');
    const struct {
        int32_t start, end;
        bool forward;
        int threePrimeBases, maxDegeneracy;
        Verdict verdict;
    } cases[] = {
        // Y and V: 2 x 3 = 6 ways.
        {0, 20, true, 5, 6, Verdict::kPasses},
        {0, 20, true, 5, 5, Verdict::kTooDegenerate},
        // A forward primer's 3' end is its last bases: 8..12 holds the Y, 13..17 the V.
        {0, 13, true, 5, 6, Verdict::kVariableEnd},
        {0, 18, true, 5, 6, Verdict::kVariableEnd},
        {0, 19, true, 4, 6, Verdict::kPasses},
        {0, 13, true, 0, 6, Verdict::kPasses},
        // A reverse primer's 3' end is its first bases on the reference: 12..16, 15..19, 10..11,
        // 10..12.
        {12, 22, false, 5, 6, Verdict::kVariableEnd},
        {15, 24, false, 5, 1, Verdict::kPasses},
        {10, 24, false, 2, 6, Verdict::kPasses},
        {10, 24, false, 3, 6, Verdict::kVariableEnd},
        // A 3' end of one base is the last base alone: a forward primer's at end - 1, a reverse
        // one's at its start; the Y at 12 counts exactly there, not a base further in.
        {0, 13, true, 1, 6, Verdict::kVariableEnd},
        {0, 14, true, 1, 6, Verdict::kPasses},
        {0, 12, true, 1, 1, Verdict::kPasses},
        {12, 22, false, 1, 6, Verdict::kVariableEnd},
        {11, 22, false, 1, 6, Verdict::kPasses},
        {13, 22, false, 1, 3, Verdict::kPasses},
        {20, 28, true, 0, 6, Verdict::kGapUnder},
        {26, 30, false, 5, 1, Verdict::kPasses},
    };
    for (const auto& item : cases) {
        const PTilePrimerCheck check(reference, 0.1, item.threePrimeBases, item.maxDegeneracy);
        EXPECT_EQ(check.Check(item.start, item.end, item.forward), item.verdict)
            << item.start << "-" << item.end << (item.forward ? " +" : " -");
    }
    // Above the threshold nothing varies.
    EXPECT_EQ(PTilePrimerCheck(reference, 0.3, 5, 1).Check(0, 13, true), Verdict::kPasses);
}

TEST(PTilePrimerCheck, CountsTheWaysADegeneratePrimerReads)
{
    EXPECT_EQ(PTilePrimerCheck::Degeneracy("ACGT"), 1);
    EXPECT_EQ(PTilePrimerCheck::Degeneracy("ACGRYN"), 16);
    EXPECT_EQ(PTilePrimerCheck::Degeneracy("BDHV"), 81);
    EXPECT_EQ(PTilePrimerCheck::Degeneracy("SWKM"), 16);
}

}  // namespace
