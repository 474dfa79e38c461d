#include "seqedit/PSeqCaretMotion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Caret = PSeqCaretMotion::Caret;

std::string Shown(const Caret& caret)
{
    return std::to_string(caret.position) + (caret.atRowEnd ? " at row end" : "");
}

// Rows of 10 letters over 25 letters: rows 0 (0-9), 1 (10-19) and 2 (20-24).
const PSeqCaretMotion motion(10, 25);

TEST(SeqCaretMotionTest, ARowEndMarkCountsOnlyAtARowBoundary)
{
    EXPECT_EQ(motion.RowOf({10, true}), 0u);
    EXPECT_EQ(motion.RowOf({10, false}), 1u);
    EXPECT_EQ(motion.RowOf({5, true}), 0u);
    EXPECT_FALSE(motion.IsAtRowEnd({5, true}));
    EXPECT_FALSE(motion.IsAtRowEnd({0, true}));
    EXPECT_TRUE(motion.IsAtRowEnd({20, true}));
}

TEST(SeqCaretMotionTest, HomeAndEndStayOnTheCaretsRow)
{
    struct Case {
        Caret from;
        Caret start;
        Caret end;
    };
    const Case cases[] = {
        {{3, false}, {0, false}, {10, true}},
        // End twice stays at the end of the same row.
        {{10, true}, {0, false}, {10, true}},
        {{10, false}, {10, false}, {20, true}},
        // The last row ends with the text.
        {{22, false}, {20, false}, {25, false}},
        {{25, false}, {20, false}, {25, false}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Shown(motion.RowStart(each.from)), Shown(each.start)) << Shown(each.from);
        EXPECT_EQ(Shown(motion.RowEnd(each.from)), Shown(each.end)) << Shown(each.from);
    }
}

TEST(SeqCaretMotionTest, RowsKeepTheColumnAndStopAtTheFirstAndLastRow)
{
    struct Case {
        Caret from;
        long rows;
        Caret to;
    };
    const Case cases[] = {
        {{7, false}, 1, {17, false}},
        {{17, false}, 1, {25, false}},
        {{25, false}, -1, {15, false}},
        {{3, false}, -1, {3, false}},
        {{13, false}, -5, {3, false}},
        {{3, false}, 100, {23, false}},
        {{10, true}, 1, {20, true}},
        {{20, true}, -1, {10, true}},
        {{20, true}, 1, {25, false}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Shown(motion.ByRows(each.from, each.rows)), Shown(each.to))
            << Shown(each.from) << " by " << each.rows;
}

TEST(SeqCaretMotionTest, ArrowsStopAtTheEndsAndLeaveTheRowEnd)
{
    EXPECT_EQ(Shown(motion.Left({0, false})), "0");
    EXPECT_EQ(Shown(motion.Left({10, true})), "9");
    EXPECT_EQ(Shown(motion.Right({10, true})), "11");
    EXPECT_EQ(Shown(motion.Right({25, false})), "25");
    EXPECT_EQ(Shown(motion.TextEnd()), "25");
    EXPECT_EQ(Shown(motion.TextStart()), "0");
}

// A text of whole rows has an empty row after them, where its end stands.
TEST(SeqCaretMotionTest, ATextOfWholeRowsEndsOnItsEmptyRow)
{
    const PSeqCaretMotion whole(10, 30);
    EXPECT_EQ(Shown(whole.RowEnd({25, false})), "30 at row end");
    EXPECT_EQ(whole.RowOf({30, true}), 2u);
    EXPECT_EQ(whole.RowOf(whole.TextEnd()), 3u);
    EXPECT_EQ(Shown(whole.ByRows({30, true}, 1)), "30");
    EXPECT_EQ(Shown(whole.ByRows({30, false}, -1)), "20");
    const PSeqCaretMotion empty(10, 0);
    EXPECT_EQ(Shown(empty.RowEnd({})), "0");
    EXPECT_EQ(Shown(empty.ByRows({}, 3)), "0");
}

} // namespace
