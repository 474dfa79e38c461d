/*
 * Checks the exact text PTileExport writes for a primer design, and the pool and coverage figures
 * PTileDesign derives from its amplicons and primers. Several tests share SampleDesign, two
 * overlapping amplicons in two pools; the others fill a small design through AddAmplicon and then
 * query it. The stream writers run through Written and are compared as whole strings, so a changed
 * column, row order, decimal or line end fails. Only the last test goes through WriteAll and real
 * files, in a temporary folder.
 */
#include "PanelSample.h"
#include "panel/PTileExport.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Takes a callable because the writers need different arguments besides the stream; each lambda
// binds its own and passes the stream on.
template <typename Write>
std::string Written(Write write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}

TEST(PTileExport, WritesThePrimerBedInBothForms)
{
    const PTileDesign design = SampleDesign();
    // Rows follow the amplicons, left primer before right, and are not sorted by start: s_1_RIGHT
    // at 50 comes before s_2_LEFT at 40. Ends are exclusive, so 0 to 10 is ten bases.
    EXPECT_EQ(Written([&](std::ostream& out) {
                  PTileExport::WritePrimerBed(design, PTileExport::BedForm::kSevenColumns, out);
              }),
              "chr\t0\t10\ts_1_LEFT\t1\t+\tACGTACGTAC\n"
              "chr\t50\t60\ts_1_RIGHT\t1\t-\tGGGGGCCCCC\n"
              "chr\t40\t50\ts_2_LEFT\t2\t+\tTTTTTAAAAA\n"
              "chr\t90\t100\ts_2_RIGHT\t2\t-\tCCCCCGGGGG\n");
    EXPECT_EQ(Written([&](std::ostream& out) {
                  PTileExport::WritePrimerBed(design, PTileExport::BedForm::kSixColumns, out);
              }),
              "chr\t0\t10\ts_1_LEFT\t1\t+\n"
              "chr\t50\t60\ts_1_RIGHT\t1\t-\n"
              "chr\t40\t50\ts_2_LEFT\t2\t+\n"
              "chr\t90\t100\ts_2_RIGHT\t2\t-\n");
}

TEST(PTileExport, WritesAmpliconsTheTableAndTheOrderOfAPool)
{
    const PTileDesign design = SampleDesign();
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WriteAmpliconBed(design, out); }),
              "chr\t0\t60\ts_1\t1\t+\nchr\t40\t100\ts_2\t2\t+\n");
    // The bases come from the reference, not from the primers: s_1 ends in ten T although its
    // right primer is GGGGGCCCCC.
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WriteAmpliconFasta(design, SampleReference(), out); }),
              ">s_1\nACGTACGTACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAATTTTTAAAAATTTTTTTTTT\n"
              ">s_2\nTTTTTAAAAATTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTCCCCCGGGGG\n");
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WritePrimerTable(design, out); }),
              "name\tpool\tstrand\tstart\tend\tsequence\tlength\ttm\tgc_percent\tdelta_g\tdegeneracy\trating\n"
              "s_1_LEFT\t1\t+\t0\t10\tACGTACGTAC\t10\t61.5\t50.0\t-12.5\t1\t80\n"
              "s_1_RIGHT\t1\t-\t50\t60\tGGGGGCCCCC\t10\t70.5\t100.0\t-20.0\t1\t70\n"
              "s_2_LEFT\t2\t+\t40\t50\tTTTTTAAAAA\t10\t52.5\t0.0\t-8.0\t1\t60\n"
              "s_2_RIGHT\t2\t-\t90\t100\tCCCCCGGGGG\t10\t80.5\t100.0\t-21.0\t1\t75\n");
    // The order form holds the primers of the one pool asked for, here 2, and unlike the
    // tab-separated outputs it uses commas and ends its lines with CR LF.
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WriteOrderForm(design, 2, out); }),
              "name,sequence,scale,purification\r\ns_2_LEFT,TTTTTAAAAA,15,None\r\ns_2_RIGHT,CCCCCGGGGG,15,None\r\n");
    // A design without amplicons still names the table's columns.
    const PTileDesign empty(PTileRequest::MakeDefault(), "chr", 100);
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WritePrimerTable(empty, out); }),
              "name\tpool\tstrand\tstart\tend\tsequence\tlength\ttm\tgc_percent\tdelta_g\tdegeneracy\trating\n");
}

// A degenerate primer has no Tm: the table shows a dash, as the rest of the program does.
TEST(PTileExport, ShowsADashForADegeneratePrimersTm)
{
    PTileDesign design(PTileRequest::MakeDefault(), "chr", 100);
    PTileDesign::Primer left = SamplePrimer("ACGTRCGTAC", 0, 0, 50, -12.5f, 80);
    // The 0 passed above is still a Tm; only an empty optional gives the dash.
    left.tm.reset();
    // R stands for A or G, so the sequence covers two variants.
    left.degeneracy = 2;
    PTileDesign::Amplicon amplicon;
    amplicon.end = 60;
    design.AddAmplicon(amplicon, left, SamplePrimer("GGGGGCCCCC", 50, 70.5f, 100, -20, 70));
    EXPECT_EQ(Written([&](std::ostream& out) { PTileExport::WritePrimerTable(design, out); }),
              "name\tpool\tstrand\tstart\tend\tsequence\tlength\ttm\tgc_percent\tdelta_g\tdegeneracy\trating\n"
              "panel_1_LEFT\t1\t+\t0\t10\tACGTRCGTAC\t10\t–\t50.0\t-12.5\t2\t80\n"
              "panel_1_RIGHT\t1\t-\t50\t60\tGGGGGCCCCC\t10\t70.5\t100.0\t-20.0\t1\t70\n");
}

// Each pool's report: its amplicons, its primers' Tm range and lengths, its worst dimer and the
// temperature the figures are given at.
TEST(PTileExport, ReportsEachPool)
{
    // Reports are indexed from 0 while pools count from 1, so reports[0] is pool 1.
    const std::vector<PTileDesign::PoolReport> reports = SampleDesign().PoolReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].amplicons, 1);
    EXPECT_FLOAT_EQ(*reports[0].tmLowest, 61.5f);
    EXPECT_FLOAT_EQ(*reports[0].tmHighest, 70.5f);
    EXPECT_FLOAT_EQ(reports[0].TmSpread(), 9.0f);
    EXPECT_EQ(reports[0].shortestPrimer, 10);
    EXPECT_EQ(reports[0].longestPrimer, 10);
    // Checked with ASSERT because the next lines dereference both. Index 0 is a real primer, so
    // only an empty optional means that there is no dimer.
    ASSERT_TRUE(reports[0].worst.first && reports[0].worst.second);
    EXPECT_EQ(*reports[0].worst.first, 0u);
    EXPECT_EQ(*reports[0].worst.second, 1u);
    EXPECT_FLOAT_EQ(reports[0].worst.freeEnergy, -7.5f);
    EXPECT_FLOAT_EQ(reports[0].dimerCelsius, 37.0f);
    // Pool 2 spans 52.5 to 80.5, hence 28.
    EXPECT_FLOAT_EQ(reports[1].TmSpread(), 28.0f);
    EXPECT_FALSE(reports[1].worst.first);
    // A pool of degenerate primers alone has no Tm range; an empty pool no lengths.
    PTileDesign degenerate(PTileRequest::MakeDefault(), "chr", 100);
    PTileDesign::Primer left = SamplePrimer("ACGTRCGTAC", 0, 0, 50, -12.5f, 80);
    left.tm.reset();
    // Copied after the reset, so neither primer has a Tm.
    PTileDesign::Primer right = left;
    // The sequence keeps its ten letters, so the longest length of 12 expected below shows that
    // lengths are taken from end minus start.
    right.end = 12;
    PTileDesign::Amplicon amplicon;
    amplicon.end = 60;
    degenerate.AddAmplicon(amplicon, left, right);
    const std::vector<PTileDesign::PoolReport> alone = degenerate.PoolReports();
    EXPECT_FALSE(alone[0].tmLowest);
    EXPECT_FLOAT_EQ(alone[0].TmSpread(), 0.0f);
    EXPECT_EQ(alone[0].shortestPrimer, 10);
    EXPECT_EQ(alone[0].longestPrimer, 12);
    // A pool without amplicons still gets its report, with zeros.
    EXPECT_EQ(alone[1].amplicons, 0);
    EXPECT_EQ(alone[1].longestPrimer, 0);
}

TEST(PTileExport, TellsCoverageAndPools)
{
    const PTileDesign design = SampleDesign();
    // The amplicons span 0-60 and 40-100; the shared 40-60 counts once, giving 100 of 100 bases
    // and not 120.
    EXPECT_DOUBLE_EQ(design.Coverage(), 1.0);
    ASSERT_EQ(design.PoolPrimers(2).size(), 2u);
    EXPECT_EQ(design.PoolPrimers(2)[0]->name, "s_2_LEFT");
    // Amplicons over 0-50 and 70-100 of a region 10-100 leave 50-70 bare: 70 of 90 bases.
    PTileRequest request = design.GetRequest();
    // Only bases inside the region count: 0-50 adds 40 of them, 10 to 50, and 70-100 adds 30.
    request.regions = {{10, 100}};
    PTileDesign gapped(request, "chr", 100);
    PTileDesign::Amplicon left;
    left.end = 50;
    PTileDesign::Amplicon right;
    right.start = 70;
    right.end = 100;
    // Empty primers are enough here, as coverage is worked out from the amplicons' spans.
    gapped.AddAmplicon(left, {}, {});
    gapped.AddAmplicon(right, {}, {});
    EXPECT_DOUBLE_EQ(gapped.Coverage(), 70.0 / 90.0);
    EXPECT_DOUBLE_EQ(design.CoveragePercent(), 100.0);
    // 77.78 % is cut, not rounded, to a tenth.
    EXPECT_DOUBLE_EQ(gapped.CoveragePercent(), 77.7);
}

TEST(PTileExport, CutsTheCoverageToATenthAndCountsNoneOverNoBases)
{
    PTileDesign design(PTileRequest::MakeDefault(), "chr", 10000);
    PTileDesign::Amplicon first;
    first.end = 5000;
    PTileDesign::Amplicon second;
    // With exclusive ends, 0-5000 and 5001-10000 leave just base 5000 bare.
    second.start = 5001;
    second.end = 10000;
    design.AddAmplicon(first, {}, {});
    design.AddAmplicon(second, {}, {});
    // 9,999 of 10,000 bases: 99.99 % would print as 100.0 at one decimal.
    EXPECT_DOUBLE_EQ(design.CoveragePercent(), 99.9);
    // A design over no bases covers none of them.
    const PTileDesign none(PTileRequest::MakeDefault(), "chr", 0);
    // Expects a plain 0, where dividing zero by zero would give NaN and fail the comparison.
    EXPECT_DOUBLE_EQ(none.Coverage(), 0);
    EXPECT_DOUBLE_EQ(none.CoveragePercent(), 0);
}

TEST(PTileExport, WritesEveryFileOrNoneWhereTheFolderIsMissing)
{
    TemporaryFolder folder;
    std::string error;
    // The path is a stem to which each file's ending is added; the order forms come one per pool.
    ASSERT_TRUE(PTileExport::WriteAll(SampleDesign(), SampleReference(), folder.PathOf("p"),
                                      PTileExport::BedForm::kSevenColumns, error))
        << error;
    for (const char* name : {"p.primer.bed", "p.amplicon.bed", "p.primers.tsv", "p.amplicons.fasta",
                             "p.pool1.order.csv", "p.pool2.order.csv"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.PathOf(name))) << name;
    EXPECT_EQ(TemporaryFolder::ReadAll(folder.PathOf("p.amplicon.bed")),
              "chr\t0\t60\ts_1\t1\t+\nchr\t40\t100\ts_2\t2\t+\n");
    EXPECT_FALSE(PTileExport::WriteAll(SampleDesign(), SampleReference(), folder.PathOf("none/p"),
                                       PTileExport::BedForm::kSevenColumns, error));
    // The message has to name the path that could not be written, here the primer BED.
    EXPECT_NE(error.find("none/p.primer.bed"), std::string::npos) << error;
    // WriteAll must not create the missing folder itself.
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf("none")));
}

}  // namespace
