#include "database/PPrimerEntryCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kExceeds = "The primer exceeds sequence. Reduce the seq no. or primer length.";

std::string Bases(std::size_t count)
{
    return std::string(count, 'A');
}

} // namespace

TEST(PrimerEntryCheckTest, PrimersMustLieWithinTheSequence)
{
    struct Case {
        long first;
        long length;
        long seqNo;
        std::size_t bases;
        std::int16_t strand;
        bool fits;
        int position;
    };
    const Case cases[] = {
        {1, 500, 481, 20, 1, true, 480},  // ends on base 500
        {1, 500, 482, 20, 1, false, 0},
        {1, 500, 20, 20, 0, true, 0},     // anti-sense: 5' end on base 20, leftmost base 1
        {1, 500, 19, 20, 0, false, 0},
        {-10, 30, -5, 15, 1, true, 5},    // covers -5 ... -1 and 1 ... 10
        {-10, 30, 6, 15, 1, true, 15},    // ends on the last base, 20
        {-10, 30, 7, 15, 1, false, 0},
        {1, 500, 0, 20, 1, false, 0},     // before the first base
        {1, 500, 501, 20, 0, false, 0},   // after the last base
    };
    for (const Case& entry : cases) {
        const auto outcome = PPrimerEntryCheck::Check(entry.first, entry.length, entry.seqNo, Bases(entry.bases),
                                                      entry.strand);
        EXPECT_EQ(outcome.refusal.empty(), entry.fits) << entry.first << " " << entry.seqNo;
        if (entry.fits)
            EXPECT_EQ(outcome.position, entry.position) << entry.first << " " << entry.seqNo;
        else
            EXPECT_EQ(outcome.refusal, kExceeds) << entry.first << " " << entry.seqNo;
    }
}

TEST(PrimerEntryCheckTest, RefusesBaseZeroAndShortOrEmptySequencesFirst)
{
    EXPECT_EQ(PPrimerEntryCheck::Check(-10, 30, 0, Bases(15), 1).refusal,
              "Sequence number 0 is not valid. Base numbering goes from -1 to 1.");
    EXPECT_EQ(PPrimerEntryCheck::Check(1, 500, 1, "", 1).refusal, "Please enter the primer sequence.");
    EXPECT_EQ(PPrimerEntryCheck::Check(1, 500, 1, Bases(9), 1).refusal,
              "Please enter at least 10 bases for the primer sequence.");
    EXPECT_TRUE(PPrimerEntryCheck::Check(1, 500, 1, Bases(10), 1).refusal.empty());
}

TEST(PrimerEntryCheckTest, SeqNoIsTheNumberOfTheFivePrimeBase)
{
    EXPECT_EQ(PPrimerEntryCheck::SeqNoOf(-5, 5, 20, 1), 1);
    EXPECT_EQ(PPrimerEntryCheck::SeqNoOf(-5, 4, 20, 1), -1);
    EXPECT_EQ(PPrimerEntryCheck::SeqNoOf(1, 10, 20, 0), 30);
}

TEST(PrimerEntryCheckTest, PastesKeepOnlyWhatTheFieldsTake)
{
    EXPECT_EQ(PPrimerEntryCheck::PastableLetters("acg tn\r\n"), "ACGTN");
    EXPECT_EQ(PPrimerEntryCheck::PastableLetters("xyz-u"), "Y");
    EXPECT_EQ(PPrimerEntryCheck::PastableText("Fwd 1\t#2\r\n"), "Fwd1#2");
}
