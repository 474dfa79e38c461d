/*
 * Checks how structure lines become printed report blocks, and how blocks are spread over pages.
 * The engine appends rows to a pointer collection, Render turns them into text rows, and the block
 * builders number one such group per structure. The dimer test rebuilds its expectation from the
 * engine's own lines, so it checks numbering and order rather than wording. Paging needs only row
 * counts and is tested without primers.
 */
#include "AnalyzedPrimer.h"
#include "PalindromicPrimer.h"
#include "PTestDesignDocument.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PReportPages.h"
#include "primer/PReportPrintLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Block = PReportPrintLines::Block;

TEST(ReportPrintLines, TheDeltaJoinsTheEnergyLineAndMarkersAndBlankLinesGo)
{
    // Eighteen lines go in and eleven rows come out: each D merges with the G row after it, both
    // hairpin markers vanish, and the three rows that are empty or a lone space are dropped. The
    // row with a bar keeps its outer spaces, which hold the alignment.
    RWOrdered lines;
    for (const char* line : {"Most stable hairpin:", "D", "G =-1.0  [kcals/mol]", "5' AC", "HairPinTop", "|", "||",
                             "3' TG", "Hairpinbottom", "Most stable dimer:", "D", "G =-2.0  [kcals/mol]", "5' CA", "",
                             " ", "  | ", "3' GT", ""})
        lines.insert(new RWCollectableString(line));
    // CE 94 is the delta in UTF-8; the escape ends before G because G is no hex digit.
    EXPECT_EQ(PReportPrintLines::Render(lines),
              (Block{"Most stable hairpin:", "\xCE\x94G =-1.0  [kcals/mol]", "5' AC", "|", "||", "3' TG",
                     "Most stable dimer:", "\xCE\x94G =-2.0  [kcals/mol]", "5' CA", "  | ", "3' GT"}));
    lines.clearAndDestroy();
}

TEST(ReportPrintLines, EveryStructureIsANumberedBlockInTheEnginesOrder)
{
    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    const RWSortedVector& dimers = *primer.GetDimers();
    ASSERT_GT(dimers.entries(), 1u);
    const std::vector<Block> blocks = PReportPrintLines::StructureBlocks(primer, 1, nullptr, 1);
    ASSERT_EQ(blocks.size(), dimers.entries());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        RWOrdered lines;
        primer.GetStructureLines(lines, 1, int(i), nullptr, 1);
        Block expected = PReportPrintLines::Render(lines);
        lines.clearAndDestroy();
        // Index 0 has a title row to carry the number; at index 1 the number goes in front of the
        // energy row instead.
        expected.front() = std::to_string(i + 1) + ". " + expected.front();
        EXPECT_EQ(blocks[i], expected) << i;
    }
    EXPECT_EQ(blocks[0][0], "1. Most stable dimer:");
}

TEST(ReportPrintLines, NoneFoundIsOneUnnumberedBlock)
{
    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer("AAAAAAAAAAAAAAAAAAAA", document);
    EXPECT_EQ(PReportPrintLines::StructureBlocks(primer, 0, nullptr, 1),
              (std::vector<Block>{{"No hairpins found"}}));
}

TEST(ReportPrintLines, CrossDimersWithAndWithoutEntries)
{
    const PTestDesignDocument document("");
    PCPrimer sense = AnalyzedPrimer("GCTAGCATCGGATCC", document);
    const std::string antisenseFiveToThree = "TTGCAAGCGGATCCT";
    // An anti-sense primer is stored from 3' to 5', so the letters are reversed first.
    PCPrimer antisense =
        AnalyzedPrimer(std::string(antisenseFiveToThree.rbegin(), antisenseFiveToThree.rend()), document, 0, 0);
    const PPair pair(&sense, &antisense);
    const std::vector<Block> blocks = PReportPrintLines::CrossDimerBlocks(pair, nullptr);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0][0], "1. Most stable cross dimer:");
    EXPECT_EQ(blocks[0][2], "5' GCTAGCATCGGATCC 3'");
    // GGATCC starts at letter index 9 of the sense primer, which is column 12 after the label. The
    // anti-sense row is shifted eight columns so that its CCTAGG covers the same columns, 12 to
    // 17.
    EXPECT_EQ(blocks[0][3], "            ||||||");
    EXPECT_EQ(blocks[0][4], "        3' TCCTAGGCGAACGTT 5'");
    EXPECT_EQ(blocks[0].size(), 5u);
    EXPECT_EQ(blocks[1][0].substr(0, 3), "2. ");

    PCPrimer shortSense = AnalyzedPrimer("GCTAGCATC", document);
    PCPrimer shortAntisense = AnalyzedPrimer("GATGCTAGC", document, 0, 0);
    const PPair none(&shortSense, &shortAntisense);
    EXPECT_EQ(PReportPrintLines::CrossDimerBlocks(none, nullptr), (std::vector<Block>{{"No cross dimers found"}}));
}

TEST(ReportPages, WholeBlocksFillEachPage)
{
    struct Case {
        std::vector<std::size_t> rows;
        std::size_t rowsPerPage;
        std::vector<std::pair<std::size_t, std::size_t>> pages;
    };
    const Case cases[] = {
        {{10, 10, 10}, 30, {{0, 3}}},
        {{10, 10, 10}, 29, {{0, 2}, {2, 1}}},
        {{10, 10, 10, 10, 10}, 20, {{0, 2}, {2, 2}, {4, 1}}},
        // A block taller than a page stands alone.
        {{5, 40, 5}, 20, {{0, 1}, {1, 1}, {2, 1}}},
        {{}, 20, {}},
    };
    // Three blocks of 10 fill 30 rows exactly; with 29 the third moves to a second page.
    for (const Case& entry : cases) {
        const PReportPages pages(entry.rows, entry.rowsPerPage);
        ASSERT_EQ(pages.GetPageCount(), entry.pages.size());
        for (std::size_t i = 0; i < entry.pages.size(); ++i) {
            EXPECT_EQ(pages.GetPage(i).firstBlock, entry.pages[i].first);
            EXPECT_EQ(pages.GetPage(i).blockCount, entry.pages[i].second);
        }
        // Asking one past the last page must give a page without blocks.
        EXPECT_EQ(pages.GetPage(entry.pages.size()).blockCount, 0u);
    }
}

}  // namespace
