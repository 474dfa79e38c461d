// The key rules of the Edit Primer lines: which keys each line takes at its limits, and how a
// plain line applies the accepted ones.
#include "search/PEditPrimerKeys.h"

#include <gtest/gtest.h>

namespace {

using Keys = PEditPrimerKeys;
using KeyVerdict = PEditPrimerKeys::Verdict;

TEST(EditPrimerKeysTest, FrameOffsetFollowsReadingFrameAndPosition)
{
    struct Case {
        int frame;
        int position;
        int offset;
    };
    for (const Case& c : {Case{1, 4, 3}, Case{1, 3, 1}, Case{2, 0, 2}, Case{3, 1, 2}, Case{1, 5, 2}, Case{3, 0, 3}})
        EXPECT_EQ(Keys::FrameOffset(c.frame, c.position), c.offset) << c.frame << " " << c.position;
}

TEST(EditPrimerKeysTest, DnaLineTakesItsAlphabetWithinTheLimits)
{
    struct Case {
        const char* what;
        int key;
        int position;
        int length;
        int selected;
        int templateLength;
        KeyVerdict verdict;
    };
    const Case cases[] = {
        {"lower-case n", 'n', 0, 20, 0, 1000, KeyVerdict::Accept},
        {"degenerate W", 'W', 0, 20, 0, 1000, KeyVerdict::Accept},
        {"X", 'X', 0, 20, 0, 1000, KeyVerdict::Refuse},
        {"U", 'U', 0, 20, 0, 1000, KeyVerdict::Refuse},
        {"Up", Keys::kUp, 0, 20, 0, 1000, KeyVerdict::Refuse},
        {"A at 70", 'A', 0, 70, 0, 1000, KeyVerdict::TooLong},
        {"Up at 70", Keys::kUp, 0, 70, 0, 1000, KeyVerdict::TooLong},
        {"Backspace at 70", Keys::kBackspace, 0, 70, 0, 1000, KeyVerdict::Accept},
        {"A over three selected at 70", 'A', 0, 70, 3, 1000, KeyVerdict::Accept},
        {"A at the template's end", 'A', 980, 20, 0, 1000, KeyVerdict::Refuse},
        {"A one short of the end", 'A', 979, 20, 0, 1000, KeyVerdict::Accept},
        {"Delete at the template's end", Keys::kDelete, 980, 20, 0, 1000, KeyVerdict::Accept},
        {"Left at the template's end", Keys::kLeft, 980, 20, 0, 1000, KeyVerdict::Accept},
        {"Home", Keys::kHome, 0, 20, 0, 1000, KeyVerdict::Accept},
        {"End at 70", Keys::kEnd, 0, 70, 0, 1000, KeyVerdict::Accept},
        {"Home at the template's end", Keys::kHome, 980, 20, 0, 1000, KeyVerdict::Accept},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys::CheckDnaKey(c.key, c.position, c.length, c.selected, c.templateLength), c.verdict) << c.what;
}

TEST(EditPrimerKeysTest, ProteinLineTakesAminoAcidsWhileACodonStillFits)
{
    struct Case {
        const char* what;
        int key;
        int position;
        int length;
        int proteinLength;
        KeyVerdict verdict;
    };
    const Case cases[] = {
        {"m", 'm', 0, 21, 21, KeyVerdict::Accept},
        {"stop sign", '-', 0, 21, 21, KeyVerdict::Accept},
        {"B", 'B', 0, 21, 21, KeyVerdict::Refuse},
        {"Down", Keys::kDown, 0, 21, 21, KeyVerdict::Refuse},
        {"Home", Keys::kHome, 0, 21, 21, KeyVerdict::Refuse},
        {"M with 68 bases", 'M', 0, 68, 66, KeyVerdict::TooLong},
        {"M with 67 bases", 'M', 0, 67, 66, KeyVerdict::Accept},
        {"Backspace with 68 bases", Keys::kBackspace, 0, 68, 66, KeyVerdict::Accept},
        {"M past the template's end", 'M', 980, 18, 18, KeyVerdict::Refuse},
        {"M up to the template's end", 'M', 979, 18, 18, KeyVerdict::Accept},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys::CheckProteinKey(c.key, c.position, c.length, c.proteinLength, 1000), c.verdict) << c.what;
}

TEST(EditPrimerKeysTest, PlainLineAppliesKeysAsAnEditFieldDoes)
{
    struct Case {
        const char* what;
        int key;
        int start;
        int end;
        int caret;
        const char* text;
        int newCaret;
    };
    const Case cases[] = {
        {"letter at the caret", 'g', 2, 2, 2, "ACgGGT", 3},
        {"letter over a selection", 'N', 1, 4, 4, "ANT", 2},
        {"Backspace", Keys::kBackspace, 2, 2, 2, "AGGT", 1},
        {"Backspace over a selection", Keys::kBackspace, 1, 3, 3, "AGT", 1},
        {"Backspace at column 0", Keys::kBackspace, 0, 0, 0, "ACGGT", 0},
        {"Delete at the end", Keys::kDelete, 5, 5, 5, "ACGGT", 5},
        {"Delete", Keys::kDelete, 0, 0, 0, "CGGT", 0},
        {"Left", Keys::kLeft, 3, 3, 3, "ACGGT", 2},
        {"Right at the end", Keys::kRight, 5, 5, 5, "ACGGT", 5},
        {"Home", Keys::kHome, 3, 3, 3, "ACGGT", 0},
        {"End over a selection", Keys::kEnd, 0, 5, 5, "ACGGT", 5},
        {"Home over a selection", Keys::kHome, 1, 4, 4, "ACGGT", 0},
    };
    for (const Case& c : cases) {
        const Keys::Line line = Keys::Apply("ACGGT", c.start, c.end, c.caret, c.key);
        EXPECT_EQ(line.text, c.text) << c.what;
        EXPECT_EQ(line.caret, c.newCaret) << c.what;
    }
    EXPECT_TRUE(Keys::ChangesNothing(Keys::kBackspace, 5, 0, 0, 0));
    EXPECT_TRUE(Keys::ChangesNothing(Keys::kDelete, 5, 5, 5, 5));
    EXPECT_FALSE(Keys::ChangesNothing(Keys::kDelete, 5, 2, 5, 5));
    EXPECT_TRUE(Keys::ChangesNothing(Keys::kEnd, 5, 0, 5, 5));
}

TEST(EditPrimerKeysTest, GapsAreLookedForOnlyAtThePrimersPlace)
{
    EXPECT_TRUE(Keys::HasGap("ACGT-ACGT", 2, 3));
    EXPECT_FALSE(Keys::HasGap("ACGT-ACGT", 5, 4));
    EXPECT_FALSE(Keys::HasGap("ACGT-ACGT", 0, 4));
}

} // namespace
