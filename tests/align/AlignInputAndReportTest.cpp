// The aligner's input file and its checks, and how the alignment report lays its blocks on pages.
#include "align/MSAlignmentSet.h"
#include "align/PAlignInputFile.h"
#include "align/PAlignmentReportLayout.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Entry = PAlignInputFile::Entry;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AlignInputFileTest, EachSequenceThenAnEmptyLineAndTheEndMark)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("Testalb2.seq");
    std::string error;
    ASSERT_TRUE(PAlignInputFile::Write(path, {{"A", "ACGT"}, {"B", "AGGT"}}, error)) << error;
    // Eight lines: >A, ACGT, an empty line, >B, AGGT, an empty line, an empty line, //.
    EXPECT_EQ(ReadAll(path), ">A\nACGT\n\n>B\nAGGT\n\n\n//\n");
}

TEST(AlignInputFileTest, RefusesAnEmptySequenceFirstThenMoreThanFiftyThousandBases)
{
    const struct {
        std::vector<Entry> entries;
        const char* refusal;
    } cases[] = {
        {{{"a", std::string(25000, 'A')}, {"b", std::string(25000, 'C')}}, ""},
        {{{"a", std::string(25000, 'A')}, {"b", std::string(25001, 'C')}},
         "Maximum sequence length supported for alignment is 50000 bases. The total sequence length currently is "
         "50001 bases. Please reduce length of sequence."},
        {{{"a", "ACGT"}, {"empty", ""}, {"later", ""}}, "Remove empty file having null sequence from the selected list"},
        {{{"long", std::string(60000, 'A')}, {"none", ""}}, "Remove none file having null sequence from the selected list"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PAlignInputFile::Refusal(c.entries), c.refusal);
}

TEST(AlignInputFileTest, AFolderThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    std::string error;
    EXPECT_FALSE(PAlignInputFile::Write("/proc/no-such-folder/Testalb2.seq", {{"A", "ACGT"}}, error));
    EXPECT_FALSE(error.empty());
}

TEST(ConsensusOverTest, GivesWhatComputeConsensusStoresAndLeavesTheStoredStrings)
{
    RWOrdered rows;
    for (const auto& [name, text] : {std::pair{"a", "ACGTAC"}, {"b", "AGGTAC"}, {"c", "ACG-AC"}})
        rows.append(new PMSCollectableSeq(name, text));
    MSAlignmentSet set(rows);
    set.ComputeConsensus(1, 2);
    const RWCString majority = set.GetMajorityConsensus();
    const RWCString minority = set.GetMinorityConsensus();

    const MSAlignmentSet::Consensus fresh = set.ConsensusOver(1, 6);
    EXPECT_EQ(set.GetMajorityConsensus(), majority);
    EXPECT_EQ(set.GetMinorityConsensus(), minority);
    set.ComputeConsensus(1, 6);
    EXPECT_EQ(fresh.majority, set.GetMajorityConsensus());
    EXPECT_EQ(fresh.minority, set.GetMinorityConsensus());
    EXPECT_EQ(fresh.minority, RWCString("ASG-AC"));
}

namespace {

using Block = PAlignmentReportLayout::Block;

// Page height 1000, first block at 100, lines 10 high: a block fits while (rows + 4) x 10 + top < 900.
constexpr long kHeight = 1000;
constexpr long kFirst = 100;
constexpr long kLine = 10;

} // namespace

TEST(AlignmentReportLayoutTest, BlocksAreRowsPlusFiveLinesApartWithBothConsensusLinesElseFour)
{
    for (const bool both : {true, false}) {
        const PAlignmentReportLayout layout(3, 150, 70, both, kHeight, kFirst, kLine);
        ASSERT_EQ(layout.GetPageCount(), 1u);
        const std::vector<Block> blocks = layout.GetPage(0);
        ASSERT_EQ(blocks.size(), 3u);
        const long step = (3 + (both ? 5 : 4)) * kLine;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].firstColumn, 70 * i);
            EXPECT_EQ(blocks[i].top, kFirst + static_cast<long>(i) * step);
            EXPECT_EQ(blocks[i].rowCount, 3u);
        }
    }
}

TEST(AlignmentReportLayoutTest, ABlockThatDoesNotFitMovesWholeToTheTopOfTheNextPage)
{
    // 20 rows: a block takes 25 lines; the fourth would end at 100 + 3 x 250 + 240 = 1090.
    const PAlignmentReportLayout layout(20, 60 * 5, 60, true, kHeight, kFirst, kLine);
    ASSERT_EQ(layout.GetPageCount(), 2u);
    ASSERT_EQ(layout.GetPage(0).size(), 3u);
    const std::vector<Block> second = layout.GetPage(1);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].firstColumn, 180u);
    EXPECT_EQ(second[0].top, kFirst);
    EXPECT_EQ(second[0].firstRow, 0u);
    EXPECT_EQ(second[0].rowCount, 20u);
    EXPECT_TRUE(layout.GetPage(2).empty());
}

// 20 rows, blocks of 60 columns: the second block starts at 100 + 25 (or 24) lines and takes
// 24 lines, so it reaches 590 (or 580); it fits while that lies above the page height less 100.
TEST(AlignmentReportLayoutTest, ABlockEndingOneUnitAboveTheBottomLimitStaysAndOneUnitLowerMoves)
{
    struct Case {
        bool bothConsensus;
        long pageHeight;
        std::size_t blocksOnFirstPage;
    };
    for (const Case& c : {Case{true, 691, 2}, Case{true, 690, 1}, Case{false, 681, 2}, Case{false, 680, 1}}) {
        const PAlignmentReportLayout layout(20, 60 * 2, 60, c.bothConsensus, c.pageHeight, kFirst, kLine);
        SCOPED_TRACE(c.pageHeight);
        EXPECT_EQ(layout.GetPage(0).size(), c.blocksOnFirstPage);
        EXPECT_EQ(layout.GetPageCount(), 3u - c.blocksOnFirstPage);
    }
}

TEST(AlignmentReportLayoutTest, ABlockTallerThanAPageIsCutSoThatEveryRowIsPrinted)
{
    // At most 75 rows fit an empty page: (75 + 4) x 10 + 100 = 890 < 900.
    const PAlignmentReportLayout layout(200, 70, 70, true, kHeight, kFirst, kLine);
    ASSERT_EQ(layout.GetPageCount(), 3u);
    std::size_t next = 0;
    for (std::size_t page = 0; page < 3; ++page) {
        const std::vector<Block> blocks = layout.GetPage(page);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].top, kFirst);
        EXPECT_EQ(blocks[0].firstRow, next);
        next += blocks[0].rowCount;
    }
    EXPECT_EQ(layout.GetPage(0)[0].rowCount, 75u);
    EXPECT_EQ(next, 200u);
}

TEST(AlignmentReportLayoutTest, AManyPagedReportHasEveryBlockAndNoColumnsMeanNoBlocks)
{
    const PAlignmentReportLayout wide(20, 70 * 160, 70, false, kHeight, kFirst, kLine);
    std::size_t blocks = 0;
    for (std::size_t page = 0; page < wide.GetPageCount(); ++page)
        blocks += wide.GetPage(page).size();
    EXPECT_EQ(blocks, 160u);
    EXPECT_GT(wide.GetPageCount(), 50u);

    const PAlignmentReportLayout empty(3, 0, 70, true, kHeight, kFirst, kLine);
    EXPECT_EQ(empty.GetPageCount(), 1u);
    EXPECT_TRUE(empty.GetPage(0).empty());
}
