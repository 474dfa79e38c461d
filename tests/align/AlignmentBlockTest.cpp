// Runs of residues slid among the gaps of their row, and the consensus kept up to date.
#include "align/MSAlignmentSet.h"
#include "align/PAlignmentBlock.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Range = PAlignmentBlock::Range;

std::string Letters(std::string row)
{
    std::erase(row, '-');
    return row;
}

TEST(AlignmentBlockTest, ADoubleClickSelectsTheRunOfResiduesBoundedByAGap)
{
    struct Case {
        const char* row;
        std::size_t column;
        std::optional<Range> run;
    };
    const Case cases[] = {
        {"AC--GT-A", 5, Range{5, 6}},
        {"ACGT--A", 2, Range{1, 4}},
        {"ACGT--A", 7, Range{7, 7}},
        {"A-CG-T", 1, Range{1, 1}},
        {"ACGTACGT", 3, std::nullopt},
        {"AC--GT-A", 3, std::nullopt},
        {"AC--GT-A", 9, std::nullopt},
        {"AC--GT-A", 0, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PAlignmentBlock::RunAround(c.row, c.column), c.run) << c.row << " at " << c.column;
}

TEST(AlignmentBlockTest, BlocksSlideOnlyOverTheGapsBesideThem)
{
    struct Case {
        const char* row;
        Range block;
        bool left;
        std::size_t cells;
        const char* after;
        Range moved;
    };
    const Case cases[] = {
        // Only two gaps precede GT: three cells asked, two moved, the length kept.
        {"AC--GT-A", {5, 6}, true, 3, "ACGT---A", {3, 4}},
        {"AC--GT-A", {5, 6}, true, 1, "AC-GT--A", {4, 5}},
        // A block that ends the row drops the gaps it leaves: the row gets shorter.
        {"A---GT", {5, 6}, true, 2, "A-GT", {3, 4}},
        {"--GT", {3, 4}, true, 5, "GT", {1, 2}},
        {"AC--GT-A", {1, 2}, true, 4, "AC--GT-A", {1, 2}},
        // Right: up to the next letter, or to the row's end.
        {"AC--GT-A", {1, 2}, false, 5, "--ACGT-A", {3, 4}},
        {"GT---", {1, 2}, false, 9, "---GT", {4, 5}},
        {"AC--GT", {5, 6}, false, 3, "AC--GT", {5, 6}},
        // The first letter after the gaps ends the move, whichever letter it is.
        {"AC-U", {1, 2}, false, 3, "-ACU", {2, 3}},
        {"AC-Y", {1, 2}, false, 3, "-ACY", {2, 3}},
        {"AC-XE", {1, 2}, false, 3, "-ACXE", {2, 3}},
        {"ACXE", {1, 2}, false, 3, "ACXE", {1, 2}},
        // A block not inside the row moves nothing.
        {"AC--", {3, 6}, true, 2, "AC--", {3, 6}},
        {"AC--", {0, 1}, false, 2, "AC--", {0, 1}},
    };
    for (const Case& c : cases) {
        std::string row = c.row;
        Range block = c.block;
        const std::size_t moved =
            c.left ? PAlignmentBlock::MoveLeft(row, block, c.cells) : PAlignmentBlock::MoveRight(row, block, c.cells);
        EXPECT_EQ(row, c.after) << c.row << (c.left ? " left" : " right");
        EXPECT_EQ(block, c.moved) << c.row;
        EXPECT_EQ(moved, c.left ? c.block.first - block.first : block.first - c.block.first) << c.row;
    }
}

TEST(AlignmentBlockTest, AMatchIsDraggedOnlyBetweenGaps)
{
    struct Case {
        const char* row;
        Range match;
        bool movable;
    };
    const Case cases[] = {
        {"--ACG--", {3, 5}, true}, {"ACG--", {1, 3}, true}, {"--ACG", {3, 5}, true},
        {"TACG-", {2, 4}, false},  {"-ACGT", {2, 4}, false}, {"ACG", {1, 3}, false},
        {"-A-CG-", {2, 5}, false}, {"--A", {3, 4}, false},
        // A gap in the match's last or first column: the match is not a block of residues.
        {"-AC--", {2, 4}, false},  {"--AC-", {2, 4}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PAlignmentBlock::IsBetweenGaps(c.row, c.match), c.movable) << c.row;
}

// The gap edits take up their shift in the gap after the next of "ABCDGHIKMNRSTVWY"; other
// letters are passed over, so the gap edit never swallows them either.
TEST(AlignmentBlockTest, GapEditsShiftIntoTheGapAfterTheNextListedResidue)
{
    struct Case {
        const char* row;
        std::size_t position;
        const char* after;
    };
    const Case cases[] = {
        {"AY-C", 0, "-AYC"},
        {"Y-C", 0, "-YC"},
        {"U-C", 0, "-U-C"},
        {"UU", 0, "-UU"},
        {"EF-C", 0, "-EF-C"},
    };
    for (const Case& c : cases) {
        RWOrdered rows;
        rows.append(new PMSCollectableSeq("a", c.row));
        rows.append(new PMSCollectableSeq("b", "ACGTACGT"));
        MSAlignmentSet set(rows);
        ASSERT_EQ(set.InsertGap(1, c.position), 1);
        EXPECT_EQ(set.GetRowSequence(1), c.after) << c.row;
    }
}

TEST(AlignmentBlockTest, ReplacingARowOutsideTheRowsChangesNothing)
{
    RWOrdered rows;
    rows.append(new PMSCollectableSeq("a", "AC-GT"));
    rows.append(new PMSCollectableSeq("b", "ACGGT"));
    MSAlignmentSet set(rows);
    set.SetColumnRange(1, 5);
    set.ComputeConsensus(1, 5);
    const RWCString majority = set.GetMajorityConsensus();
    EXPECT_EQ(set.ReplaceRowText(3, "ACGT-", 1, 5), 0);
    EXPECT_EQ(set.ReplaceRowText(0, "ACGT-", 1, 5), 0);
    EXPECT_EQ(set.GetRowSequence(1), "AC-GT");
    EXPECT_EQ(set.GetMajorityConsensus(), majority);
    EXPECT_EQ(set.IsEdited(), 0);
}

// Random runs of block moves and gap edits: every row keeps its letters in their order, and
// the kept consensus equals one counted afresh over the stored range.
TEST(AlignmentBlockTest, MovesAndGapEditsKeepTheLettersAndTheConsensus)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&random](std::size_t bound) { return bound == 0 ? 0 : std::size_t(random() % bound); };
        RWOrdered rows;
        const std::size_t count = 1 + below(5);
        for (std::size_t row = 0; row < count; ++row) {
            std::string text;
            for (std::size_t i = 0, length = 1 + below(30); i < length; ++i)
                text += "ACGT--YUEX"[below(10)];
            rows.append(new PMSCollectableSeq(RWCString("r" + std::to_string(row)), text));
        }
        MSAlignmentSet set(rows);
        std::vector<std::string> letters;
        for (std::size_t row = 1; row <= set.GetRowCount(); ++row)
            letters.push_back(Letters(set.GetRowSequence(row).str()));
        for (int step = 0; step < 200; ++step) {
            const std::size_t first = 1 + below(set.GetShortestLength() + 2);
            set.SetColumnRange(first, first + below(20));
            set.ComputeConsensus(set.GetFirstColumn(), set.GetLastColumn());
            const std::size_t row = 1 + below(set.GetRowCount());
            std::string text = set.GetRowSequence(row).str();
            const std::size_t column = 1 + below(text.size() + 1);
            switch (below(4)) {
            case 0:
                set.InsertGap(row, column - 1);
                break;
            case 1:
                set.RemoveGap(row, column - 1);
                break;
            default:
                if (auto block = PAlignmentBlock::RunAround(text, column)) {
                    const Range before = *block;
                    const bool left = below(2) == 0;
                    const std::size_t moved = left ? PAlignmentBlock::MoveLeft(text, *block, 1 + below(6))
                                                   : PAlignmentBlock::MoveRight(text, *block, 1 + below(6));
                    if (moved > 0)
                        set.ReplaceRowText(row, RWCString(text), std::min(before.first, block->first),
                                           std::max(before.last, block->last));
                }
                break;
            }
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            for (std::size_t r = 1; r <= set.GetRowCount(); ++r)
                ASSERT_EQ(Letters(set.GetRowSequence(r).str()), letters[r - 1]) << where;
            const RWCString majority = set.GetMajorityConsensus();
            const RWCString minority = set.GetMinorityConsensus();
            set.ComputeConsensus(set.GetFirstColumn(), set.GetLastColumn());
            ASSERT_EQ(majority, set.GetMajorityConsensus()) << where;
            ASSERT_EQ(minority, set.GetMinorityConsensus()) << where;
        }
    }
}

} // namespace
