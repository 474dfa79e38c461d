/*
 * Feeds single lines of aligner output to the parser and checks its return value, the record it
 * stores and the code it sends to the observer. These three are independent: a line can return 1
 * without a notification, and a notification can go out while the stored record stays as it was.
 * Some tests use a recording observer to collect the codes, others pass none and look only at the
 * stored values. Records last from one line to the next, so several tests parse a good line first
 * and then an incomplete one.
 */
#include "align/ClustalRun.h"
#include "align/PAlignRunObserver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes every notification, or none once aborted, and keeps what it saw.
class RecordingWindow : public PAlignRunObserver {
public:
    std::int16_t IsAborted() const override { return aborted; }
    std::int16_t PollRun(std::int32_t code) override
    {
        // Codes are kept in order of arrival, and 1 tells the run that the notification was taken.
        codes.push_back(code);
        return 1;
    }

    std::int16_t aborted = 0;
    std::vector<std::int32_t> codes;
};

// `codes` lists everything the observer must receive, so an empty list demands silence even where
// `result` is 1.
struct MessageCase {
    const char* text;
    std::int16_t result;
    std::vector<std::int32_t> codes;
};

} // namespace

class ClustalRunMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ClustalRunMessageTest, NotifiesTheCodeOfItsForm)
{
    RecordingWindow window;
    ClustalRun run(&window);
    EXPECT_EQ(run.ParseOutput(GetParam().text), GetParam().result) << GetParam().text;
    EXPECT_EQ(window.codes, GetParam().codes) << GetParam().text;
}

// Tags are matched exactly and with their case: "Alignment_Errors" and "PairwiseInfo:" are not
// recognised. Leading blanks before a "Start of" line do no harm, but a line end behind it or a
// tab before the closing message does. Unknown lines return 1 without a code. Missing values
// differ by form: a sequence name without its number returns 0, while a pair without its score
// returns 1 and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, ClustalRunMessageTest,
    testing::Values(MessageCase{"CLUSTAL W (1.7) Multiple Sequence Alignments", 1, {10100}},
                    MessageCase{"Start of Pairwise alignments", 1, {10104}},
                    MessageCase{"   Start of Multiple Alignment", 1, {10107}},
                    MessageCase{"Start of Multiple Alignment\n", 1, {}},
                    MessageCase{"start of multiple alignment", 1, {}},
                    MessageCase{"Clustalw terminated normally", 1, {10115}},
                    MessageCase{"\tClustalw terminated normally", 1, {}},
                    MessageCase{"SequenceNameInfo seqA 1", 1, {10103}},
                    MessageCase{"SequenceNameInfo seqA", 0, {}},
                    MessageCase{"PairwiseInfo 1 2 85.5", 1, {10106}},
                    MessageCase{"PairwiseInfo 1 2", 1, {}},
                    MessageCase{"pairwiseinfo 1 2 85.5", 1, {}},
                    MessageCase{"PairwiseInfo: 1 2 85.5", 1, {}},
                    MessageCase{"GroupInfo 3 Sequences: 4 Score: 1234", 1, {10110}},
                    MessageCase{"GroupInfo 3 Delayed", 1, {}},
                    MessageCase{"Total_Alignment_Score 1234.9", 1, {10111}},
                    MessageCase{"Total_Alignment_Score", 0, {}},
                    MessageCase{"Alignment_Error No sequences in file", 1, {10001}},
                    MessageCase{"Alignment_Errors are not errors", 1, {}},
                    MessageCase{"", 1, {}},
                    MessageCase{"     ", 1, {}}));

TEST(ClustalRunTest, SequenceNameStoresNameAndNumber)
{
    // Without an observer the lines are still parsed and stored.
    ClustalRun run(nullptr);
    run.ParseOutput("SequenceNameInfo seqA 1");
    EXPECT_EQ(run.GetSeqName().GetName(), RWCString("seqA"));
    EXPECT_EQ(run.GetSeqName().GetNumber(), 1);
    // The number is missing, so the new name must not be stored either; the record stays whole
    // with seqA.
    run.ParseOutput("SequenceNameInfo seqB");
    EXPECT_EQ(run.GetSeqName().GetName(), RWCString("seqA"));
}

TEST(ClustalRunTest, PairwiseStoresNumbersAsReadAndKeepsTheScoreWhenItIsMissing)
{
    ClustalRun run(nullptr);
    run.ParseOutput("PairwiseInfo 1 2 85.5");
    EXPECT_EQ(run.GetPairwiseScore().GetFirst(), 1);
    EXPECT_EQ(run.GetPairwiseScore().GetSecond(), 2);
    EXPECT_FLOAT_EQ(run.GetPairwiseScore().GetScore(), 85.5f);
    // Unlike a sequence name, a pair is stored piece by piece: 3 and 4 replace 1 and 2, but the
    // old score 85.5 remains beside them.
    run.ParseOutput("PairwiseInfo 3 4");
    EXPECT_EQ(run.GetPairwiseScore().GetFirst(), 3);
    EXPECT_EQ(run.GetPairwiseScore().GetSecond(), 4);
    EXPECT_FLOAT_EQ(run.GetPairwiseScore().GetScore(), 85.5f);
}

struct GroupCase {
    const char* text;
    std::int16_t parsed;
    std::int32_t group;
    std::int32_t count;
    float score;
};

class ClustalRunGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(ClustalRunGroupTest, StoresOnlyAWholeGroup)
{
    ClustalRun run(nullptr);
    // A known record of 9, 9 and 99 is stored first, so that a refused text can be told from one
    // that stored zeros.
    run.ParseGroupInfo(" 9 Sequences: 9 Score: 99");
    EXPECT_EQ(run.ParseGroupInfo(GetParam().text), GetParam().parsed) << GetParam().text;
    EXPECT_EQ(run.GetGroupScore().GetFirst(), GetParam().group) << GetParam().text;
    EXPECT_EQ(run.GetGroupScore().GetSecond(), GetParam().count) << GetParam().text;
    EXPECT_FLOAT_EQ(run.GetGroupScore().GetScore(), GetParam().score) << GetParam().text;
}

// The two labels are treated differently when their colon is missing. A bare "Score" still stores
// the group and count with score 0, but a bare "Sequences" stores nothing and leaves 9, 9, 99,
// although both return 1. A text that stops early or has a word in place of the score returns 0
// and also changes nothing.
INSTANTIATE_TEST_SUITE_P(Groups, ClustalRunGroupTest,
                         testing::Values(GroupCase{" 3 Sequences: 4 Score: 1234", 1, 3, 4, 1234.0f},
                                         GroupCase{" 3 Sequences: 4 Score 1234", 1, 3, 4, 0.0f},
                                         GroupCase{" 3 Sequences 4 Score: 1234", 1, 9, 9, 99.0f},
                                         GroupCase{" 10113 Sequences: 5 Score: 7", 1, 10113, 5, 7.0f},
                                         GroupCase{" 3 Delayed", 0, 9, 9, 99.0f},
                                         GroupCase{" 3 Sequences: 4 Score: Delayed", 0, 9, 9, 99.0f},
                                         GroupCase{" 3 Sequences: 4 Score:", 0, 9, 9, 99.0f},
                                         GroupCase{" 3 Sequences: 4", 0, 9, 9, 99.0f},
                                         GroupCase{" 3", 0, 9, 9, 99.0f},
                                         GroupCase{"", 0, 9, 9, 99.0f}));

TEST(ClustalRunTest, GroupWithBareSequencesLabelNotifiesWithThePreviousRecord)
{
    RecordingWindow window;
    ClustalRun run(&window);
    run.ParseOutput("GroupInfo 1 Sequences: 2 Score: 50");
    // The missing colon keeps the values 2, 3 and 60 from being stored, yet the code goes out a
    // second time. An observer that reads the record then sees group 1 with score 50 again.
    run.ParseOutput("GroupInfo 2 Sequences 3 Score: 60");
    EXPECT_EQ(window.codes, (std::vector<std::int32_t>{10110, 10110}));
    EXPECT_EQ(run.GetGroupScore().GetFirst(), 1);
    EXPECT_FLOAT_EQ(run.GetGroupScore().GetScore(), 50.0f);
}

TEST(ClustalRunTest, TotalScoreIsCutTowardZero)
{
    ClustalRun run(nullptr);
    run.ParseOutput("Total_Alignment_Score 1234.9");
    EXPECT_EQ(run.GetTotalScore(), 1234.0);
    // Cutting toward zero gives -7, where rounding down would give -8.
    run.ParseOutput("Total_Alignment_Score -7.8");
    EXPECT_EQ(run.GetTotalScore(), -7.0);
    // A value too large for a 32-bit integer ends at its maximum, 2147483647.
    run.ParseOutput("Total_Alignment_Score 1e300");
    EXPECT_EQ(run.GetTotalScore(), 2147483647.0);
}

TEST(ClustalRunTest, ErrorTextKeepsTheBlankBehindTheTag)
{
    ClustalRun run(nullptr);
    EXPECT_EQ(run.GetErrorText(), RWCString());
    run.ParseOutput("Alignment_Error No sequences in file");
    // The text is everything behind the tag, unchanged, so whoever shows it gets the leading blank
    // too.
    EXPECT_EQ(run.GetErrorText(), RWCString(" No sequences in file"));
}

TEST(ClustalRunTest, AbortedWindowSeesNoNotification)
{
    RecordingWindow window;
    ClustalRun run(&window);
    // The flag is set after the run was made, so the run has to ask the observer again for each
    // line instead of remembering its first answer.
    window.aborted = 1;
    for (const char* text : {"Start of Pairwise alignments", "SequenceNameInfo seqA 1", "Clustalw terminated normally"})
        EXPECT_EQ(run.ParseOutput(text), 0) << text;
    EXPECT_EQ(run.IsOutputReady(10115), 0);
    EXPECT_TRUE(window.codes.empty());
}

TEST(ClustalRunTest, NumbersAreReadAsFarAsTheyAreNumbers)
{
    ClustalRun run(nullptr);
    run.ParseOutput("PairwiseInfo 1 2 85.5");
    EXPECT_FLOAT_EQ(run.GetPairwiseScore().GetScore(), 85.5f);
    // Reading stops at the first character that does not fit: "x" gives 0, "2y" gives 2, and "3,5"
    // gives 3 because a comma is not a decimal point here.
    run.ParseOutput("PairwiseInfo x 2y 3,5");
    EXPECT_EQ(run.GetPairwiseScore().GetFirst(), 0);
    EXPECT_EQ(run.GetPairwiseScore().GetSecond(), 2);
    EXPECT_FLOAT_EQ(run.GetPairwiseScore().GetScore(), 3.0f);
}
