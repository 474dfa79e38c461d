// Consensus rules and edits of an alignment, against results worked out by hand.
#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Names the rows row1, row2 and so on in the order given, so row number 1 in the tests below is
// the first sequence of the list.
std::unique_ptr<MSAlignmentSet> SetOf(std::initializer_list<const char*> sequences)
{
    RWOrdered rows;
    int number = 0;
    for (const char* sequence : sequences)
        rows.append(new PMSCollectableSeq(RWCString("row" + std::to_string(++number)), sequence));
    return std::make_unique<MSAlignmentSet>(rows);
}

// Rows built column by column: character i of each column text belongs to row i + 1.
std::unique_ptr<MSAlignmentSet> SetOfColumns(const std::vector<std::string>& columns)
{
    RWOrdered rows;
    // The first column text fixes the number of rows, so the list must not be empty and no later
    // column may be shorter than the first. The columns "ACG" and "NNN", for example, become the
    // three rows AN, CN and GN.
    for (std::size_t row = 0; row < columns.front().size(); ++row) {
        std::string sequence;
        for (const std::string& column : columns)
            sequence += column[row];
        rows.append(new PMSCollectableSeq(RWCString("row" + std::to_string(row + 1)), sequence));
    }
    return std::make_unique<MSAlignmentSet>(rows);
}

// Stores the range before counting, because ComputeConsensus alone does not keep it. The edit
// tests need the stored range: after an edit, the set counts its consensus again over those
// columns without a further call.
void ComputeOverRange(MSAlignmentSet& set, std::size_t first, std::size_t last)
{
    set.SetColumnRange(first, last);
    set.ComputeConsensus(first, last);
}

// One set of columns with the two strings expected from it, one letter per column in each.
// currentRow counts from 1, and 0 stands for no current row.
struct RuleCase {
    std::vector<std::string> columns;
    std::size_t currentRow;
    const char* majority;
    const char* minority;
};

class ConsensusRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ConsensusRuleTest, GivesTheLettersOfEachColumn)
{
    const RuleCase& rule = GetParam();
    auto set = SetOfColumns(rule.columns);
    // The current row has to be set before the count, since its letter is taken where no base has
    // a majority.
    set->SetCurrentRow(rule.currentRow);
    set->ComputeConsensus(1, rule.columns.size());
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString(rule.majority));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString(rule.minority));
}

// In the first case "AAC" gives A, and M for the set of A and C. "NAA" gives '-' in both strings
// although A fills two of three rows, while ".AA" keeps its majority A and only the minority
// becomes '-'. Among the four-row columns, "ACTA" has two A, one short of the three needed, so the
// C of row 2 stands and the minority is H for A, C and T. "AAAC" reaches three and gives A,
// whatever row 2 holds.
INSTANTIATE_TEST_SUITE_P(
    Columns, ConsensusRuleTest,
    ::testing::Values(
        // Three rows: a base in two of them is the majority; a letter other than A, C, G, T
        // in some rows only, or a '.', is no IUPAC base set.
        RuleCase{{"AAC", "ACG", "NNN", "NAA", "A-A", "AGG", "CTT", "GTT", "TTT", "XXX", "CGC", "ATA", ".AA"},
                 1,
                 "AAN--GTTTXCAA",
                 "MVN--RYKTXSW-"},
        // Four rows need three of a base; otherwise the current row's letter stands.
        RuleCase{{"ACGT", "ACTA", "AGTA", "CGTC", "AAAC", "GGTG"}, 2, "CCGGAG", "NHDBMK"},
        RuleCase{{"AC"}, 2, "C", "M"},
        RuleCase{{"ACG"}, 3, "G", "V"},
        // No current row: the bias stays with the first row.
        RuleCase{{"ACG", "NNN"}, 0, "AN", "VN"}));

TEST(ConsensusTest, ClipsTheRangeToTheShortestRow)
{
    // The temporary strings live until the end of this full expression, so the pointers stay valid
    // while SetOf builds the rows.
    auto set = SetOf({std::string(80, 'A').c_str(), std::string(100, 'A').c_str(), std::string(100, 'A').c_str()});
    set->ComputeConsensus(1, 100);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString(std::string(80, 'A')));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString(std::string(80, 'A')));
}

TEST(ConsensusTest, CoversTheColumnsAskedForWithoutStoringThem)
{
    // Columns count from 1 and both ends are included, so 3 to 5 reads CCG, CCG and CAG. The
    // middle column holds C, C and A: two of three make C the majority, and the pair gives M.
    auto set = SetOf({"AACCGGTT", "AACCGGTT", "AACAGGTA"});
    set->ComputeConsensus(3, 5);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("CCG"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("CMG"));
    // Still zero, because the range of a plain count is not remembered.
    EXPECT_EQ(set->GetFirstColumn(), 0u);
    EXPECT_EQ(set->GetLastColumn(), 0u);
}

TEST(ConsensusTest, FirstColumnZeroOrBeyondTheRowsGivesEmptyStrings)
{
    auto set = SetOf({"ACGT", "ACGT"});
    for (std::size_t first : {0u, 5u}) {
        // Fills both strings first. Without this count they would be empty from the start, and the
        // checks could not tell a cleared result from an untouched one.
        set->ComputeConsensus(1, 4);
        set->ComputeConsensus(first, 4);
        EXPECT_TRUE(set->GetMajorityConsensus().isNull()) << first;
        EXPECT_TRUE(set->GetMinorityConsensus().isNull()) << first;
    }
}

// An edit of one row. Position counts from 0, unlike the row numbers and consensus columns, which
// count from 1. The result is 1 for an edit made and 0 for one refused.
struct GapEdit {
    const char* before;
    std::size_t position;
    std::int16_t result;
    const char* after;
};

class InsertGapTest : public ::testing::TestWithParam<GapEdit> {};

TEST_P(InsertGapTest, ShiftsTheResiduesIntoTheNextGap)
{
    const GapEdit& edit = GetParam();
    // The second row has ten letters and stays longer than the edited row in all cases, so the
    // edit never touches the longest row.
    auto set = SetOf({edit.before, "ACGTACGTAC"});
    EXPECT_EQ(set->InsertGap(1, edit.position), edit.result);
    EXPECT_EQ(set->GetRowSequence(1), RWCString(edit.after));
    // A new set is not edited, so the flag must equal the result: 1 after an edit, still 0 after a
    // refusal.
    EXPECT_EQ(set->IsEdited(), edit.result);
}

// In "-ACG-T" a gap put in at 0 pushes the old gap and ACG one place right, and the gap at 4 is
// used up, so the row keeps its six letters. In "AC-GT" the gap at position 2 itself is not used
// up, since it lies before the residues that move; the row grows to six. A position equal to the
// length appends a gap, and one more is refused.
INSTANTIATE_TEST_SUITE_P(Rows, InsertGapTest,
                         ::testing::Values(GapEdit{"-ACG-T", 0, 1, "--ACGT"},  // the gap takes up the shift
                                           GapEdit{"ACGT", 1, 1, "A-CGT"},     // no gap behind: the row grows
                                           GapEdit{"AC-GT", 2, 1, "AC--GT"},   // the gap before the residues stays
                                           GapEdit{"ACGT", 4, 1, "ACGT-"},     // at the row's end
                                           GapEdit{"ACGT", 5, 0, "ACGT"}));    // beyond it

class RemoveGapTest : public ::testing::TestWithParam<GapEdit> {};

// The reverse of the insertion. From "-ACG-T" the gap at 0 goes, ACG moves one place left and the
// freed place joins the gap before T, so T stays in its column. With no later gap to take up the
// shift, the whole rest of the row moves and the row loses a letter.
TEST_P(RemoveGapTest, ShiftsTheResiduesBackAndWidensTheNextGap)
{
    const GapEdit& edit = GetParam();
    auto set = SetOf({edit.before, "ACGTACGTAC"});
    EXPECT_EQ(set->RemoveGap(1, edit.position), edit.result);
    EXPECT_EQ(set->GetRowSequence(1), RWCString(edit.after));
    EXPECT_EQ(set->IsEdited(), edit.result);
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoveGapTest,
                         ::testing::Values(GapEdit{"-ACG-T", 0, 1, "ACG--T"},  // the next gap widens
                                           GapEdit{"A-CGT", 1, 1, "ACGT"},     // no gap behind: the row shrinks
                                           GapEdit{"A-CGT", 2, 0, "A-CGT"},    // a residue is no gap
                                           GapEdit{"A-CGT", 5, 0, "A-CGT"}));  // beyond the row

TEST(RemoveGapTest, RefusalLeavesTheEditedFlagAsItWas)
{
    auto set = SetOf({"A-CGT", "ACGTA"});
    set->SetEdited(1);
    // Position 0 holds the residue A, so nothing is removed. The flag must stay 1, because earlier
    // edits still count; a refused RemoveRow behaves differently and clears it.
    EXPECT_EQ(set->RemoveGap(1, 0), 0);
    EXPECT_EQ(set->IsEdited(), 1);
}

// Only these letters move a gap edit into the next gap; the others are passed over.
TEST(GapAbsorptionTest, OnlyTheResidueLettersLeadToTheNextGap)
{
    // The letters left out are E, F, J, L, O, P, Q, U, X and Z. With B the row "AB-C" becomes
    // "A-BC", the gap being used up. With E the row "AE-C" becomes "A-E-C", because E is passed
    // over and the gap behind it is not taken, so the row grows.
    const std::string residues = "ABCDGHIKMNRSTVWY";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string row = std::string("A") + letter + "-C";
        auto set = SetOf({row.c_str(), "ACGTACGT"});
        set->InsertGap(1, 1);
        const bool residue = residues.find(letter) != std::string::npos;
        const std::string expected = residue ? std::string("A-") + letter + "C" : std::string("A-") + letter + "-C";
        EXPECT_EQ(set->GetRowSequence(1), RWCString(expected)) << letter;
    }
}

TEST(GapEditLengthTest, RowLengthsFollowTheEdits)
{
    auto set = SetOf({"ACGT", "ACGTA", "ACGTAC"});
    // Row 1 grows from 4 to 5 letters and draws level with row 2, so the shortest length rises to
    // 5. Growing row 3 then lifts the longest to 7, and the two removals bring back 4 and 6. Both
    // lengths must follow in both directions.
    set->InsertGap(1, 0);
    EXPECT_EQ(set->GetShortestLength(), 5u);
    EXPECT_EQ(set->GetLongestLength(), 6u);
    set->InsertGap(3, 0);
    EXPECT_EQ(set->GetLongestLength(), 7u);
    set->RemoveGap(3, 0);
    set->RemoveGap(1, 0);
    EXPECT_EQ(set->GetShortestLength(), 4u);
    EXPECT_EQ(set->GetLongestLength(), 6u);
}

TEST(GapEditConsensusTest, ChangedColumnsAreCountedAgain)
{
    auto set = SetOf({"AC-GTA", "ACGGTA", "ACGGTA"});
    ComputeOverRange(*set, 1, 6);
    ASSERT_EQ(set->GetMajorityConsensus(), RWCString("AC-GTA"));
    // Row 1 turns from AC-GTA into A-CGTA, which changes columns 2 and 3. Column 2 now holds a gap
    // and gives '-' in both strings; column 3 holds C, G and G and gives G and S.
    set->InsertGap(1, 1);
    ASSERT_EQ(set->GetRowSequence(1), RWCString("A-CGTA"));
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("A-GGTA"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("A-SGTA"));
    // No gap behind the residues now: the row shrinks and the consensus with it.
    set->RemoveGap(1, 1);
    // Row 1 now has five letters, so the consensus stops at column 5 although the stored range
    // reaches 6. Its last two columns are out of step with the other rows: T, G, G gives G and K,
    // and A, T, T gives T and W.
    ASSERT_EQ(set->GetRowSequence(1), RWCString("ACGTA"));
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("ACGGT"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("ACGKW"));
}

TEST(GapEditConsensusTest, EditBeforeTheRangeKeepsTheRange)
{
    auto set = SetOf({"AC-GTA", "ACGGTA", "ACGGTA"});
    ComputeOverRange(*set, 3, 6);
    // Position 1 is column 2, in front of the range, yet the shift reaches column 3, where C now
    // stands beside two G. The first letter must therefore be counted again and become G and S,
    // while the range still starts at column 3.
    set->InsertGap(1, 1);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("GGTA"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("SGTA"));
}

TEST(GapEditConsensusTest, RowGrowingOffTheShortestLengthWidensTheConsensus)
{
    auto set = SetOf({"ACG", "ACGT", "ACGT"});
    // The range ends at 10, far beyond the rows. The count stops at the three letters of row 1,
    // but the stored end stays, so when the row grows to "-ACG" the fourth column is picked up
    // without a new call.
    ComputeOverRange(*set, 1, 10);
    ASSERT_EQ(set->GetMajorityConsensus(), RWCString("ACG"));
    set->InsertGap(1, 0);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("-CGT"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("-MSK"));
}

// The index of the removed row counts from 0, the current row from 1, so index 2 removes row 3.
struct RowRemoval {
    std::size_t index;
    std::size_t currentBefore;
    std::size_t currentAfter;
};

class RemoveRowTest : public ::testing::TestWithParam<RowRemoval> {};

TEST_P(RemoveRowTest, KeepsTheCurrentRowAmongTheRows)
{
    const RowRemoval& removal = GetParam();
    auto set = SetOf({"AC", "AG", "GG"});
    set->SetCurrentRow(removal.currentBefore);
    EXPECT_EQ(set->RemoveRow(removal.index), 1);
    EXPECT_EQ(set->GetRowCount(), 2u);
    EXPECT_EQ(set->GetCurrentRow(), removal.currentAfter);
    EXPECT_EQ(set->IsEdited(), 1);
}

// Removing the current row itself falls back to row 1, as in {2, 3, 1}. Removing a row in front of
// it lowers the number by one, so that it still means the same row: {0, 3, 2}. A removal behind it
// changes nothing, and 0, no current row, stays 0.
INSTANTIATE_TEST_SUITE_P(Rows, RemoveRowTest,
                         ::testing::Values(RowRemoval{2, 3, 1}, RowRemoval{0, 3, 2}, RowRemoval{1, 1, 1},
                                           RowRemoval{0, 1, 1}, RowRemoval{1, 3, 2}, RowRemoval{0, 0, 0}));

TEST(RemoveRowTest, NeverLeavesFewerThanTwoRows)
{
    auto two = SetOf({"AC", "AG"});
    // The flag is set beforehand because a refused removal resets it to 0, in contrast to a
    // refused RemoveGap.
    two->SetEdited(1);
    EXPECT_EQ(two->RemoveRow(0), 0);
    EXPECT_EQ(two->GetRowCount(), 2u);
    EXPECT_EQ(two->IsEdited(), 0);

    auto three = SetOf({"AC", "AG", "GG"});
    three->SetEdited(1);
    // Three rows have the indexes 0 to 2, so 3 is refused for its index and not for the number of
    // rows.
    EXPECT_EQ(three->RemoveRow(3), 0);
    EXPECT_EQ(three->GetRowCount(), 3u);
    EXPECT_EQ(three->IsEdited(), 0);
}

TEST(RemoveRowTest, RecountsTheConsensusAndTheLengths)
{
    auto set = SetOf({"AC", "AGT", "GG"});
    ComputeOverRange(*set, 1, 2);
    ASSERT_EQ(set->GetMajorityConsensus(), RWCString("AG"));
    ASSERT_EQ(set->GetMinorityConsensus(), RWCString("RS"));
    // Leaves AC and AGT. In column 2 neither C nor G has a majority, and without a current row the
    // first row's C is taken, while the minority stays S.
    set->RemoveRow(2);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("AC"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("AS"));
    set->RemoveRow(0);  // refused: two rows left
    set->InsertGap(1, 2);
    ASSERT_EQ(set->GetRowSequence(1), RWCString("AC-"));
    EXPECT_EQ(set->GetShortestLength(), 3u);
}

TEST(DeleteColumnTest, RemovesTheColumnFromEveryRowThatHasIt)
{
    auto set = SetOf({"AC-GT", "AG-GT", "AT-G"});
    ComputeOverRange(*set, 1, 4);
    ASSERT_EQ(set->GetMajorityConsensus(), RWCString("AC-G"));
    ASSERT_EQ(set->GetMinorityConsensus(), RWCString("AB-G"));
    EXPECT_EQ(set->DeleteColumn(2), 1);
    EXPECT_EQ(set->GetRowSequence(1), RWCString("ACGT"));
    EXPECT_EQ(set->GetRowSequence(3), RWCString("ATG"));
    EXPECT_EQ(set->GetShortestLength(), 3u);
    EXPECT_EQ(set->GetLongestLength(), 4u);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString("ACG"));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString("ABG"));
    EXPECT_EQ(set->IsEdited(), 1);
}

// A stored range and one edit of a column, shared by the tests for deleting and inserting. first
// and last count from 1, position from 0.
struct ColumnEdit {
    std::size_t first;
    std::size_t last;
    std::size_t position;
    const char* majority;
    const char* minority;
};

class DeleteColumnConsensusTest : public ::testing::TestWithParam<ColumnEdit> {};

TEST_P(DeleteColumnConsensusTest, KeepsCoveringTheRange)
{
    const ColumnEdit& edit = GetParam();
    auto set = SetOf({"ACGTA", "ACGTA", "ACGCA"});
    ComputeOverRange(*set, edit.first, edit.last);
    set->DeleteColumn(edit.position);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString(edit.majority));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString(edit.minority));
}

// The range keeps its column numbers, not its letters. Deleting column 1 under the range 3 to 5
// leaves rows of four letters such as CGTA, so the range now covers T and A. With the range 1 to
// 3, deleting column 2 draws the T/C column in from behind, and three letters remain.
INSTANTIATE_TEST_SUITE_P(Ranges, DeleteColumnConsensusTest,
                         ::testing::Values(ColumnEdit{3, 5, 0, "TA", "YA"},   // before the range
                                           ColumnEdit{1, 3, 1, "AGT", "AGY"},  // inside, range before the row end
                                           ColumnEdit{1, 2, 4, "AC", "AC"},    // behind the range
                                           ColumnEdit{2, 5, 4, "CGT", "CGY"}));  // the range's last column

TEST(InsertGapColumnTest, GivesEveryRowThatReachesItAGap)
{
    auto set = SetOf({"ACGT", "AC", "ACGTT"});
    // Row 2 has two letters and does not reach position 3, so it stays as it is and remains the
    // shortest row.
    EXPECT_EQ(set->InsertGapColumn(3), 1);
    EXPECT_EQ(set->GetRowSequence(1), RWCString("ACG-T"));
    EXPECT_EQ(set->GetRowSequence(2), RWCString("AC"));
    EXPECT_EQ(set->GetRowSequence(3), RWCString("ACG-TT"));
    EXPECT_EQ(set->GetShortestLength(), 2u);
    EXPECT_EQ(set->GetLongestLength(), 6u);
    EXPECT_EQ(set->IsEdited(), 1);
}

class InsertGapColumnConsensusTest : public ::testing::TestWithParam<ColumnEdit> {};

TEST_P(InsertGapColumnConsensusTest, KeepsCoveringTheRange)
{
    const ColumnEdit& edit = GetParam();
    auto set = SetOf({"ACGT", "ACGA", "ACG"});
    ComputeOverRange(*set, edit.first, edit.last);
    set->InsertGapColumn(edit.position);
    EXPECT_EQ(set->GetMajorityConsensus(), RWCString(edit.majority));
    EXPECT_EQ(set->GetMinorityConsensus(), RWCString(edit.minority));
}

// A row whose length equals the position still gets the gap: at position 3 "ACG" becomes "ACG-",
// which lets the consensus reach column 4. A full range does not widen, so 1 to 3 shows "A-C" and
// the G moves out behind it.
INSTANTIATE_TEST_SUITE_P(Ranges, InsertGapColumnConsensusTest,
                         ::testing::Values(ColumnEdit{1, 5, 1, "A-CG", "A-CG"},  // consensus ends at the rows
                                           ColumnEdit{1, 5, 3, "ACG-", "ACG-"},  // just behind the shortest row
                                           ColumnEdit{1, 3, 1, "A-C", "A-C"},    // consensus fills the range
                                           ColumnEdit{2, 3, 2, "C-", "C-"},      // the range's last column
                                           ColumnEdit{2, 3, 0, "AC", "AC"}));    // before the range

TEST(ColumnEditTest, ColumnBeyondEveryRowIsNoEdit)
{
    auto set = SetOf({"ACGT", "AC"});
    // The longest row has four letters, so its last position is 3 and 4 is the first one
    // DeleteColumn refuses. InsertGapColumn could still append at 4, hence 5 here.
    EXPECT_EQ(set->DeleteColumn(4), 0);
    EXPECT_EQ(set->InsertGapColumn(5), 0);
    EXPECT_EQ(set->IsEdited(), 0);
    EXPECT_EQ(set->GetRowSequence(1), RWCString("ACGT"));
}

// start and origin are columns counted from 1, while found is a position counted from 0, or -1 for
// no match. The origin is where the search cycle began, and wrapped is the flag expected
// afterwards, 1 once the cycle is complete.
struct Search {
    std::size_t start;
    std::size_t origin;
    const char* pattern;
    std::int16_t singlePass;
    long found;
    std::int16_t wrapped;
};

class FindPatternTest : public ::testing::TestWithParam<Search> {};

TEST_P(FindPatternTest, FindsThePatternInTheRow)
{
    const Search& search = GetParam();
    // Each search needs a new set, because the flag stays in the set and would stop the next
    // search.
    auto set = SetOf({"ACGTTTTTTT", "CGAAAAAAAA"});
    EXPECT_EQ(set->FindPattern(1, search.start, search.origin, search.pattern, search.singlePass), search.found);
    EXPECT_EQ(set->GetSearchWrap(), search.wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, FindPatternTest,
    ::testing::Values(Search{5, 5, "TTT", 0, 4, 0},   // ahead of the start
                      Search{5, 5, "CG", 0, 1, 0},    // only before the start: found after wrapping
                      Search{3, 5, "CG", 0, -1, 1},   // not again before the origin: the cycle ends
                      Search{5, 5, "CG", 1, -1, 0},   // one pass does not wrap
                      Search{1, 1, "cg", 0, -1, 1},   // case counts
                      Search{10, 1, "T", 0, 9, 1},    // a match on the last letter ends a cycle from column 1
                      Search{10, 2, "T", 0, 9, 0},
                      Search{0, 1, "A", 0, -1, 0},    // no column 0
                      Search{11, 1, "A", 0, -1, 0},   // beyond the row
                      Search{1, 1, "", 0, -1, 0}));   // nothing to find

TEST(FindPatternTest, CompleteCycleFindsNothingUntilTheFlagIsCleared)
{
    auto set = SetOf({"ACGTTTTTTT", "CGAAAAAAAA"});
    EXPECT_EQ(set->FindPattern(1, 5, 5, "CG", 0), 1);
    EXPECT_EQ(set->FindPattern(1, 3, 5, "CG", 0), -1);
    // A stands at the very start of the row, yet the search returns -1, because the call before it
    // completed the cycle and left the flag set.
    EXPECT_EQ(set->FindPattern(1, 1, 1, "A", 0), -1);
    set->SetSearchWrap(0);
    EXPECT_EQ(set->FindPattern(1, 1, 1, "A", 0), 0);
}

TEST(FindPatternTest, MatchCloseBeforeTheOriginEndsTheCycle)
{
    auto set = SetOf({"ACGTTTTTTT", "CGAAAAAAAA"});
    // The match fills columns 1 and 2. With origin 4, column 3 still lies between the match and
    // the origin, so the cycle goes on; with origin 3 nothing is left between them and the flag is
    // set.
    EXPECT_EQ(set->FindPattern(2, 8, 4, "CG", 0), 0);
    EXPECT_EQ(set->GetSearchWrap(), 0);
    EXPECT_EQ(set->FindPattern(2, 8, 3, "CG", 0), 0);
    EXPECT_EQ(set->GetSearchWrap(), 1);
}

TEST(RowNumberTest, EditsOfARowOutsideTheRowsAreRefused)
{
    auto set = SetOf({"A-CGT", "ACGTA"});
    // Two rows have the numbers 1 and 2, so 0 and 3 are the nearest numbers outside. Position 1 is
    // a gap in row 1, so it is the row number that makes RemoveGap refuse.
    for (std::size_t row : {0u, 3u}) {
        EXPECT_EQ(set->InsertGap(row, 0), 0);
        EXPECT_EQ(set->RemoveGap(row, 1), 0);
        EXPECT_EQ(set->FindPattern(row, 1, 1, "A", 0), -1);
    }
    EXPECT_EQ(set->IsEdited(), 0);
    EXPECT_EQ(set->GetSearchWrap(), 0);
}

// A set read from nothing and a set from an empty row list.
TEST(EmptyAlignmentTest, EveryOperationAnswersWithoutRows)
{
    RWOrdered noRows;
    std::unique_ptr<MSAlignmentSet> sets[] = {std::make_unique<MSAlignmentSet>(),
                                              std::make_unique<MSAlignmentSet>(noRows)};
    for (auto& set : sets) {
        // A range is stored first, so that the edits below run with columns to cover and no row to
        // take letters from.
        set->SetColumnRange(1, 10);
        set->ComputeConsensus(1, 10);
        EXPECT_TRUE(set->GetMajorityConsensus().isNull());
        EXPECT_EQ(set->InsertGap(1, 0), 0);
        EXPECT_EQ(set->RemoveGap(1, 0), 0);
        EXPECT_EQ(set->RemoveRow(0), 0);
        EXPECT_EQ(set->DeleteColumn(0), 0);
        EXPECT_EQ(set->InsertGapColumn(0), 0);
        EXPECT_EQ(set->FindPattern(1, 1, 1, "A", 0), -1);
        EXPECT_EQ(set->IsEdited(), 0);
        EXPECT_EQ(set->GetRowCount(), 0u);
        EXPECT_TRUE(set->GetMinorityConsensus().isNull());
    }
}

} // namespace
