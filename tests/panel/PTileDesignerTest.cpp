#include "PanelRun.h"
#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"
#include "panel/PTileDesignFile.h"
#include "panel/PTileExport.h"
#include "panel/PTileInputReader.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"
#include "store/PSequenceAlphabet.h"
#include "support/MutatedGenomes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

#define SKIP_WITHOUT_LAMBDA(genome)                                                                    \
    const std::optional<std::string> genome = PanelRun::LambdaGenome();                               \
    if (!genome)                                                                                       \
    GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples"

// 48,502 bases in amplicons of 400 sharing 40: the first covers 400, each next 360 more, so
// the fewest is 1 + ceil((48502 - 400) / 360) = 1 + 134 = 135.
constexpr int kFewestLambdaAmplicons = 135;

float MostStableCrossDimer(const std::string& first, const std::string& second,
                           const AnalysisConditions& conditions)
{
    float most = 0;
    for (const std::unique_ptr<PStructure>& structure : PCrossDimerSearch(first, second, 1, 0, conditions).Find())
        most = std::min(most, structure->GetFreeEnergy());
    return most;
}

// No two primers of a pool form a cross dimer below the threshold by the multiplex set's
// cross-dimer search; the worst of each pool is the one reported.
void ExpectNoPoolDimerBelowTheThresholdAndTheWorstReported(const PTileDesign& design)
{
    const PTileRequest& request = design.GetRequest();
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    for (const PTileDesign::PoolDimer& reported : design.GetPoolDimers()) {
        const std::vector<const PTileDesign::Primer*> pool = design.PoolPrimers(reported.pool);
        float worst = 0;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            for (std::size_t j = i + 1; j < pool.size(); ++j) {
                // As the multiplex set searches its members: the later on top, but a pair's
                // left primer on top of its right.
                const bool onePair = pool[i]->name.substr(0, pool[i]->name.rfind('_')) ==
                                     pool[j]->name.substr(0, pool[j]->name.rfind('_'));
                const float energy = onePair ? MostStableCrossDimer(pool[i]->sequence, pool[j]->sequence, conditions)
                                             : MostStableCrossDimer(pool[j]->sequence, pool[i]->sequence, conditions);
                EXPECT_GE(energy, request.dimerThreshold) << pool[i]->name << " with " << pool[j]->name;
                worst = std::min(worst, energy);
            }
        }
        EXPECT_FLOAT_EQ(reported.freeEnergy, worst) << "pool " << reported.pool;
    }
}

void ExpectLaidOutLeftToRight(const PTileDesign& design)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    const PTileRequest& request = design.GetRequest();
    for (std::size_t i = 0; i < amplicons.size(); ++i) {
        const PTileDesign::Amplicon& amplicon = amplicons[i];
        const PTileDesign::Primer& left = design.GetPrimers()[amplicon.left];
        const PTileDesign::Primer& right = design.GetPrimers()[amplicon.right];
        EXPECT_EQ(amplicon.pool, int(i % 2) + 1) << i;
        EXPECT_GE(amplicon.end - amplicon.start, request.ShortestAmplicon()) << i;
        EXPECT_LE(amplicon.end - amplicon.start, request.LongestAmplicon()) << i;
        EXPECT_EQ(left.start, amplicon.start);
        EXPECT_EQ(right.end, amplicon.end);
        EXPECT_EQ(left.name, "panel_" + std::to_string(i + 1) + "_LEFT");
        EXPECT_EQ(right.name, "panel_" + std::to_string(i + 1) + "_RIGHT");
        if (i + 1 < amplicons.size()) {
            // Neighbours overlap as asked, or the bases between them are a reported gap, or a
            // region ends between them.
            const auto between = std::find_if(design.GetGaps().begin(), design.GetGaps().end(),
                                              [&](const PTileDesign::Gap& gap) {
                                                  return gap.start == amplicon.end && gap.end == amplicons[i + 1].start;
                                              });
            const auto regionEnd = std::find_if(request.regions.begin(), request.regions.end(),
                                                [&](const PTileRequest::Range& region) {
                                                    return region.end > amplicon.start &&
                                                           region.end <= amplicons[i + 1].start;
                                                });
            EXPECT_TRUE(amplicon.end - amplicons[i + 1].start >= request.overlap || between != design.GetGaps().end() ||
                        regionEnd != request.regions.end())
                << "after amplicon " << i + 1;
            EXPECT_GT(amplicons[i + 1].start, amplicon.start);
            EXPECT_GT(amplicons[i + 1].end, amplicon.end) << "amplicon " << i + 2 << " lies within the one before";
        }
    }
}

TEST(PTileDesigner, TilesLambdaEndToEndInAlternatingPools)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileRequest request = PTileRequest::MakeDefault();
    PanelRun run;
    PanelRun::Progress progress;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome), progress);
    ASSERT_FALSE(design.GetAmplicons().empty());
    // Primers pass everywhere on lambda: a gap may only come of the pools' dimers or products,
    // and every base lies in an amplicon or a reported gap.
    int32_t gapBases = 0;
    for (const PTileDesign::Gap& gap : design.GetGaps()) {
        EXPECT_NE(gap.reason, PTileDesign::GapReason::kNoPrimerPasses) << gap.start << "-" << gap.end;
        EXPECT_NE(gap.reason, PTileDesign::GapReason::kOnlyVariablePositions) << gap.start << "-" << gap.end;
        EXPECT_LT(gap.start, gap.end);
        gapBases += gap.end - gap.start;
    }
    EXPECT_DOUBLE_EQ(design.Coverage(), 1.0 - gapBases / 48502.0);
    EXPECT_TRUE(design.GetAmplicons().front().start == 0 ||
                (!design.GetGaps().empty() && design.GetGaps().front().start == 0));
    EXPECT_TRUE(design.GetAmplicons().back().end == 48502 ||
                (!design.GetGaps().empty() && design.GetGaps().back().end == 48502));
    ExpectLaidOutLeftToRight(design);
    const int count = int(design.GetAmplicons().size());
    EXPECT_LE(std::abs(count - kFewestLambdaAmplicons) * 10, kFewestLambdaAmplicons) << count << " amplicons";
    EXPECT_TRUE(progress.monotonic);
    EXPECT_EQ(progress.lastDone, 48502);
    EXPECT_FALSE(design.WasCancelled());
}

// Each primer meets the panel's criteria (Tm 60-63 °C, 18-36 bases, GC 30-70 %) and lies on the
// reference, and no two primers of a pool form a cross dimer below the threshold; the worst of
// each pool is the one reported.
TEST(PTileDesigner, PrimersMeetThePanelsCriteriaAndKeepDimersApart)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 12000}};
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    ASSERT_GT(design.GetAmplicons().size(), 20u);
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        ASSERT_TRUE(primer.tm) << primer.name;
        EXPECT_GE(*primer.tm, 60.0f) << primer.name;
        EXPECT_LE(*primer.tm, 63.0f) << primer.name;
        EXPECT_GE(primer.sequence.size(), 18u) << primer.name;
        EXPECT_LE(primer.sequence.size(), 36u) << primer.name;
        EXPECT_GE(primer.gcPercent, 30.0f) << primer.name;
        EXPECT_LE(primer.gcPercent, 70.0f) << primer.name;
        EXPECT_EQ(primer.sequence, primer.forward ? genome->substr(std::size_t(primer.start), primer.sequence.size())
                                                  : PSequenceAlphabet::ReverseComplement(genome->substr(
                                                        std::size_t(primer.start), primer.sequence.size())));
    }
    ExpectNoPoolDimerBelowTheThresholdAndTheWorstReported(design);
}

// The program's in-silico PCR on the letters the design was made on: each pair makes its
// amplicon, and the primers of a pool, taken two by two (a primer with itself too), make nothing
// else as short as the longest.
// The panel of lambda's first 12,000 bases, its pools kept free of dimers below the threshold.
PTileDesign DesignOfLambdasStart(const std::string& genome, float dimerThreshold)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 12000}};
    request.dimerThreshold = dimerThreshold;
    PanelRun run;
    return run.Design(request, PTileReference("lambda", genome));
}

void ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(const PTileDesign& design, const std::string& letters)
{
    PBackgroundIndex index;
    index.BeginRecord("genome");
    for (const char letter : letters)
        index.AddLetter(letter);
    index.EndRecord();
    int32_t longest = 0;
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons())
        longest = std::max(longest, amplicon.end - amplicon.start);
    POffTargetLimits limits;
    limits.maxProductLength = std::uint64_t(longest);
    const POffTargetFinder finder(index, limits);
    std::set<std::pair<std::uint64_t, std::uint64_t>> own;
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        const std::string& left = design.GetPrimers()[amplicon.left].sequence;
        const std::string& right = design.GetPrimers()[amplicon.right].sequence;
        own.insert({std::uint64_t(amplicon.start + 1), std::uint64_t(amplicon.end)});
        // The in-silico PCR reads no degenerate primer.
        if (!POffTargetFinder::IsSearchable(left) || !POffTargetFinder::IsSearchable(right))
            continue;
        const std::vector<POffTargetProduct> products = finder.Find(left, right);
        const auto made = std::find_if(products.begin(), products.end(), [&](const POffTargetProduct& product) {
            return product.start == std::uint64_t(amplicon.start + 1) && product.end == std::uint64_t(amplicon.end) &&
                   product.strand == '+';
        });
        EXPECT_NE(made, products.end()) << "amplicon " << amplicon.number;
    }
    for (int pool = 1; pool <= 2; ++pool) {
        const std::vector<const PTileDesign::Primer*> primers = design.PoolPrimers(pool);
        std::vector<POffTargetFinder::PrimerPair> pairs;
        for (std::size_t i = 0; i < primers.size(); ++i) {
            for (std::size_t j = i; j < primers.size(); ++j)
                pairs.emplace_back(primers[i]->sequence, primers[j]->sequence);
        }
        const std::vector<std::vector<POffTargetProduct>> found = finder.FindAll(pairs);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            for (const POffTargetProduct& product : found[p]) {
                const bool intended = own.count({product.start, product.end}) > 0;
                EXPECT_TRUE(intended || product.length >= std::uint64_t(longest))
                    << pairs[p].first << " with " << pairs[p].second << " make " << product.start << "-"
                    << product.end;
            }
        }
    }
}

// Laid out left to right, no in-pool dimer under the threshold, and each pair makes its amplicon
// with no shorter product in its pool.
void ExpectEveryRuleKept(const PTileDesign& design, const std::string& letters)
{
    ExpectLaidOutLeftToRight(design);
    ExpectNoPoolDimerBelowTheThresholdAndTheWorstReported(design);
    ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(design, letters);
}

// Lambda's first size bases, length of them from base from on copied over those from base to on.
std::string LambdaWithACopy(const std::string& genome, std::size_t size, std::size_t from, std::size_t length,
                            std::size_t to)
{
    std::string letters = genome.substr(0, size);
    letters.replace(to, length, genome.substr(from, length));
    return letters;
}

// No gap holds a base from first up to last.
void ExpectNoGapOver(const PTileDesign& design, int32_t first, int32_t last)
{
    for (const PTileDesign::Gap& gap : design.GetGaps())
        EXPECT_FALSE(gap.start < last && first < gap.end) << "gap " << gap.start << "-" << gap.end;
}

TEST(PTileDesigner, EachPairMakesItsAmpliconAndAPoolNothingShorter)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome));
    ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(design, *genome);
}

// Under a strict threshold the pools crowd, and the best primers of many stretches form dimers
// with them while others do not: lambda's first 12,000 bases at -10 kcal/mol are still covered
// whole, by pools kept apart and free of stray products.
TEST(PTileDesigner, ACrowdedPoolTakesThePrimersThatFitIt)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambdasStart(*genome, -10);
    for (const PTileDesign::Gap& gap : design.GetGaps())
        ADD_FAILURE() << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    EXPECT_DOUBLE_EQ(design.Coverage(), 1.0);
    EXPECT_EQ(design.GetAmplicons().front().start, 0);
    EXPECT_GE(design.GetAmplicons().back().end, 12000);
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -6 kcal/mol every forward primer of the window after base 2404
// of lambda forms a dimer with its pool as the amplicons before it were first chosen: choosing
// those again lets the amplicon in, and the panel keeps every rule.
TEST(PTileDesigner, AnAmpliconItsPoolKeepsOutIsLetInByChoosingTheOnesBeforeAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambdasStart(*genome, -6);
    ExpectNoGapOver(design, 2404, 2405);
    ExpectEveryRuleKept(design, *genome);
}

// Designs, and checks the pools' dimers, under the unified model.
class PTileDesignerUnified : public ::testing::Test {
protected:
    void SetUp() override { UseModel(PPreferences::kUnifiedModel); }
    void TearDown() override { UseModel(PPreferences::kClassicModel); }

    // The panel of lambda's bases from `start` to `end` (0-based, half-open).
    PTileDesign DesignOfLambda(const std::string& genome, int32_t start, int32_t end)
    {
        PTileRequest request = PTileRequest::MakeDefault();
        request.regions = {{start, end}};
        return run.Design(request, PTileReference("lambda", genome));
    }

    PanelRun run;

private:
    void UseModel(int model)
    {
        run.preferences.thermodynamicModel = model;
        run.preferences.ApplyAnalysisConditions();
    }
};

// Under the unified model, past the amplicon of lambda ending at base 25352 the window nearest
// the overlap holds no pair at all and the one before it only pairs that make products with the
// pool: the pools, not the criteria, keep the next amplicon out, and choosing the amplicons
// before it again lets one in. Taken as a gap of no passing primer, 25352-25373 was left.
TEST_F(PTileDesignerUnified, AGapThePoolsLeaveBehindAnEmptyWindowIsRepaired)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambda(*genome, 23999, 25800);
    for (const PTileDesign::Gap& gap : design.GetGaps())
        ADD_FAILURE() << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    EXPECT_DOUBLE_EQ(design.Coverage(), 1.0);
    ExpectEveryRuleKept(design, *genome);
}

// Likewise past the amplicon of lambda ending at base 23814, where pairs that pass start from
// 23414 to 23493 and reach past 23857, and from 23775 to 23813: where the amplicons chosen again
// let none in from bases 22000 to 24500, what is left is put down to the pools, not the criteria.
TEST_F(PTileDesignerUnified, AGapThePoolsLeaveBehindAnEmptyWindowIsPutDownToThem)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambda(*genome, 21999, 24500);
    ASSERT_FALSE(design.GetAmplicons().empty());
    for (const PTileDesign::Gap& gap : design.GetGaps()) {
        EXPECT_TRUE(gap.reason == PTileDesign::GapReason::kDimerConflicts ||
                    gap.reason == PTileDesign::GapReason::kPoolProducts)
            << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    }
    ExpectEveryRuleKept(design, *genome);
}

// Likewise before lambda's end the pools keep out the pairs reaching past base 48425, and the
// amplicons chosen again reach as far as a pair passes: to base 48500, where the right primer
// TAACCTGTCGGATCACCG ends. Only the last two bases are left, and no pair reaches them.
TEST_F(PTileDesignerUnified, AnEndThePoolsLeaveBehindAnEmptyWindowIsBridged)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambda(*genome, 47799, 48502);
    ASSERT_EQ(design.GetGaps().size(), 1u);
    const PTileDesign::Gap& gap = design.GetGaps().front();
    EXPECT_EQ(gap.start, 48500);
    EXPECT_EQ(gap.end, 48502);
    EXPECT_EQ(gap.reason, PTileDesign::GapReason::kNoPrimerPasses);
    EXPECT_EQ(design.GetPrimers()[design.GetAmplicons().back().right].sequence, "TAACCTGTCGGATCACCG");
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -8 kcal/mol the pools keep out every pair reaching on from several
// windows of lambda's first 10,900 bases, and a pair that does not reach on is taken there. The
// 27th amplicon was one ending within the 26th (10066-10461 after one ending at 10467), adding no
// base and leaving the two either side of it apart; a pair taken may not end within the bases covered.
TEST(PTileDesigner, NoAmpliconTakenThatDoesNotReachOnEndsWithinTheCoveredBases)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 10900}};
    request.dimerThreshold = -8.0f;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -8.5 kcal/mol every forward primer of the window after base 10467
// of lambda forms a dimer with its pool, most of them with the primers of the amplicon at
// 2151-2525 alone, far behind the last ones that may be chosen again. Choosing that amplicon
// again, between the same neighbours and clear of the primers it kept out, lets the window's
// amplicon in, and the panel keeps every rule.
TEST(PTileDesigner, AWindowItsPoolKeepsOutIsLetInByChoosingTheBlockingAmpliconAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileDesign design = DesignOfLambdasStart(*genome, -8.5f);
    ExpectNoGapOver(design, 10467, 10468);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 7u);
    EXPECT_NE(amplicons[6].start, 2151) << "the blocking amplicon stands as first chosen";
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -8 kcal/mol the forward primers of the window after base 4126 of
// lambda's first 6,000 bases are kept out by the fifth, ninth and thirteenth amplicons together,
// no one of them alone keeping out enough: choosing each of the three again in turn, between the
// same neighbours, lets the window's amplicon in, and the panel keeps every rule.
TEST(PTileDesigner, AWindowSeveralAmpliconsKeepOutTogetherIsLetInByChoosingEachAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 6000}};
    request.dimerThreshold = -8;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    for (const PTileDesign::Gap& gap : design.GetGaps())
        ADD_FAILURE() << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 13u);
    const auto span = [](const PTileDesign::Amplicon& amplicon) { return std::pair{amplicon.start, amplicon.end}; };
    EXPECT_NE(span(amplicons[4]), std::pair(1437, 1839)) << "the fifth amplicon stands as first chosen";
    EXPECT_NE(span(amplicons[8]), std::pair(2590, 2961)) << "the ninth amplicon stands as first chosen";
    EXPECT_NE(span(amplicons[12]), std::pair(3616, 3985)) << "the thirteenth amplicon stands as first chosen";
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -9 kcal/mol the end of lambda's first 10,187 bases is kept out by
// the pools: choosing the last two amplicons again, each with the one after it, leaves it
// uncovered from base 10150. Choosing the third last again too, the ones after it placed as far
// as they go, covers it, and the panel keeps every rule.
TEST(PTileDesigner, ARegionsEndLeftUncoveredHasItsLastAmpliconsChosenAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 10187}};
    request.dimerThreshold = -9;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    for (const PTileDesign::Gap& gap : design.GetGaps())
        EXPECT_LT(gap.end, 10150) << "gap " << gap.start << "-" << gap.end;
    ASSERT_FALSE(design.GetAmplicons().empty());
    EXPECT_GE(design.GetAmplicons().back().end, 10187);
    ExpectEveryRuleKept(design, *genome);
}

// Under a dimer threshold of -9 kcal/mol the window of pool 1 after base 5884 of lambda's first
// 6,000 bases finds no amplicon the pool lets in, nor does choosing the last ones again within
// their usual windows or the blocking ones again: a gap 5884-5923 was left. The seventeenth
// amplicon, at 5251-5627 as first chosen, chosen again from a start back towards the sixteenth
// (4895-5329), and the eighteenth placed after it again, lets that window's amplicon in, and
// the panel keeps every rule.
TEST(PTileDesigner, AWindowItsPoolKeepsOutIsLetInByChoosingTheOneBeforeTheLastFromAnEarlierStart)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 6000}};
    request.dimerThreshold = -9;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    for (const PTileDesign::Gap& gap : design.GetGaps())
        ADD_FAILURE() << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 16u);
    EXPECT_EQ(amplicons[15].start, 4895) << "the sixteenth amplicon moved";
    EXPECT_LT(amplicons[16].start, 5251) << "the seventeenth amplicon stands as first chosen";
    ExpectEveryRuleKept(design, *genome);
}

// Lambda's first 3,000 bases with its first 60 copied over bases 1500-1559: the first amplicon's
// left primer starts by base 36 and is at most 22 long, so it lies in the copy too, and its copy
// there faces every right primer of pool 1 ending up to 440 bases on. Under a dimer threshold of
// -6 kcal/mol the pools also refuse many pairs for dimers, and those are judged first; the gap
// left where the copy keeps every right primer of the window out of pool 1 is put down to the
// products all the same.
TEST(PTileDesigner, AGapWhereAStraySiteKeepsAStrandOutIsPutDownToProducts)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = LambdaWithACopy(*genome, 3000, 0, 60, 1500);
    PTileRequest request = PTileRequest::MakeDefault();
    request.dimerThreshold = -6;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("copy", letters));
    const std::vector<PTileDesign::Gap>& gaps = design.GetGaps();
    const auto atTheCopy = std::find_if(gaps.begin(), gaps.end(), [](const PTileDesign::Gap& gap) {
        return gap.start <= 1500 && 1500 < gap.end;
    });
    ASSERT_NE(atTheCopy, gaps.end());
    EXPECT_EQ(atTheCopy->reason, PTileDesign::GapReason::kPoolProducts)
        << PTileDesign::Gap::Describe(atTheCopy->reason);
    ASSERT_FALSE(design.GetAmplicons().empty());
    EXPECT_EQ(design.GetAmplicons().front().start, 0);
    ExpectEveryRuleKept(design, letters);
}

// Lambda's first 4,000 bases with bases 1255-1369 copied over bases 3250-3364: the fifth
// amplicon, at 1308-1709 as first chosen between the fourth (1000-1381) and the sixth
// (1653-2024), has its left primer in the copied stretch, and its copy makes products with the
// right primers of the window after base 3391 in pool 1. Every other left primer between its
// neighbours' overlaps lies in the stretch too; chosen again from an earlier start, off the
// stretch, with the sixth chosen again to overlap it, it lets that window's amplicon in, and the
// panel keeps every rule.
TEST(PTileDesigner, AnAmpliconMakingProductsIsChosenAgainWithTheOneAfterIt)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = LambdaWithACopy(*genome, 4000, 1255, 115, 3250);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters));
    ExpectNoGapOver(design, 3391, 3392);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 6u);
    const auto span = [](const PTileDesign::Amplicon& amplicon) { return std::pair{amplicon.start, amplicon.end}; };
    EXPECT_EQ(span(amplicons[3]), std::pair(1000, 1381)) << "the fourth amplicon was chosen again";
    EXPECT_LT(amplicons[4].start, 1255) << "the fifth amplicon's left primer lies in the copied stretch";
    EXPECT_NE(span(amplicons[5]), std::pair(1653, 2024)) << "the sixth amplicon stands as first chosen";
    ExpectEveryRuleKept(design, letters);
}

// Lambda's first bases with a stretch holding the fifth amplicon's right primer, as first chosen
// at 1308-1709 or 1310-1709, copied further on, where its copy makes products with the primers
// of a later window of pool 1 and a gap was left. Every other pair of the fifth that keeps the
// overlap with the fourth as first chosen starts by the fourth's end less the overlap and ends
// 440 bases on at most, its right primer's 3' end within the stretch, so neither the fifth alone
// nor with the sixth finds one clear of the window. Chosen again starting later, its right
// primer reaching past the stretch, with the fourth chosen again to overlap it (and, where the
// fourth is in its pool's worst dimer, the sixth too), it lets the window's amplicon in, and the
// panel keeps every rule.
struct CopiedStretch {
    std::size_t size;
    std::size_t from;
    std::size_t length;
    std::size_t to;
    // The gap left where the copy kept the window out.
    int32_t gapStart;
    int32_t gapEnd;
    std::pair<int32_t, int32_t> fourth;
    // The sixth as first chosen, where it must be chosen again too.
    std::optional<std::pair<int32_t, int32_t>> sixth;
};

TEST(PTileDesigner, AnAmpliconMakingProductsIsChosenAgainStartingLaterWithTheOneBeforeIt)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const CopiedStretch cases[] = {
        {6000, 1600, 200, 5250, 5280, 5359, {1000, 1382}, std::nullopt},
        {4000, 1480, 300, 3250, 3400, 3479, {1002, 1381}, std::pair(1653, 2024)},
    };
    const int32_t overlap = PTileRequest::MakeDefault().overlap;
    for (const CopiedStretch& copied : cases) {
        SCOPED_TRACE("copy over " + std::to_string(copied.to));
        const std::string letters = LambdaWithACopy(*genome, copied.size, copied.from, copied.length, copied.to);
        PanelRun run;
        const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters));
        ExpectNoGapOver(design, copied.gapStart, copied.gapEnd);
        const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
        ASSERT_GT(amplicons.size(), 6u);
        const auto span = [](const PTileDesign::Amplicon& amplicon) { return std::pair{amplicon.start, amplicon.end}; };
        EXPECT_NE(span(amplicons[3]), copied.fourth) << "the fourth amplicon stands as first chosen";
        EXPECT_GT(amplicons[4].start, copied.fourth.second - overlap) << "the fifth amplicon starts no later";
        EXPECT_GT(amplicons[4].end, int32_t(copied.from + copied.length)) << "its right primer lies in the stretch";
        if (copied.sixth) {
            EXPECT_NE(span(amplicons[5]), *copied.sixth) << "the sixth amplicon stands as first chosen";
        }
        ExpectEveryRuleKept(design, letters);
    }
}

// Lambda's first 4,000 bases with bases 609-908 copied over bases 2178-2477: the copy holds the
// right primer of the second amplicon, at 333-751 as first chosen, which then makes products with
// the primers of a later window of pool 2. Chosen again from any start with its neighbours, the
// second is searched from the base after the first's start, base 0, on: one starting at or before
// the first would leave it nothing to cover, and a search from before base 0 reads past the
// reference. The panel is made and keeps every rule.
TEST(PTileDesigner, AnAmpliconChosenAgainFromAnyStartStartsAfterTheOneBeforeIt)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = LambdaWithACopy(*genome, 4000, 609, 300, 2178);
    PanelRun run;
    std::optional<PTileDesign> design;
    ASSERT_NO_THROW(design.emplace(run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters))));
    ASSERT_GT(design->GetAmplicons().size(), 2u);
    EXPECT_EQ(design->GetAmplicons()[0].start, 0);
    ExpectEveryRuleKept(*design, letters);
}

// Lambda's first 4,000 bases with bases 627-826 copied over bases 3088-3287: the copy holds the
// left primer of the third amplicon, at 693-1064 as first chosen, and makes products with the
// primers of the window of pool 1 after base 3093. The third chosen again near the one it had,
// or with a neighbour, found none clear of them: 3093-3286 was left bare. Chosen again alone from
// any start from the second's on, it starts before the copied stretch, lets that window's
// amplicon in, and the panel keeps every rule.
TEST(PTileDesigner, AnAmpliconMakingProductsIsChosenAgainAloneFromAnyStart)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = LambdaWithACopy(*genome, 4000, 627, 200, 3088);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters));
    ExpectNoGapOver(design, 3093, 3286);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 3u);
    EXPECT_EQ(std::pair(amplicons[1].start, amplicons[1].end), std::pair(333, 751)) << "the second was chosen again";
    EXPECT_LT(amplicons[2].start, 627) << "the third amplicon's left primer lies in the copied stretch";
    ExpectEveryRuleKept(design, letters);
}

// Lambda's first 4,000 bases with bases 246-445 copied over bases 3399-3598: the copy holds the
// left primer of the second amplicon, at 333-751 as first chosen, and makes products with the
// primers of pool 2's window after base 3413, left bare. The second can only start before the
// copied stretch; chosen again to end earlier, with a third of the usual 400 bases that overlaps
// both it and the fourth (at 1000) by 40, it must end at 1000 + 80 - 400 = 680 or later, 435
// bases or more. With a third as long as the range allows, 440 bases, it may end at 640: the
// second and third are chosen again, that window's amplicon is let in, and the panel keeps every
// rule.
TEST(PTileDesigner, AnAmpliconMakingProductsIsChosenAgainWithANeighbourAsLongAsTheRangeAllows)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = LambdaWithACopy(*genome, 4000, 246, 200, 3399);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters));
    ExpectNoGapOver(design, 3413, 3592);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 3u);
    EXPECT_LT(amplicons[1].start, 246) << "the second amplicon's left primer lies in the copied stretch";
    ExpectEveryRuleKept(design, letters);
}

// Under a dimer threshold of -9.5 kcal/mol the window after the 99th amplicon of lambda's first
// 38,700 bases, ending at base 29989 as first chosen, finds no amplicon its pool lets in, nor do
// the repairs tried before a gap: the 100th was placed from base 30038, leaving 29989-30038 bare.
// The 99th, chosen again from the 98th to overlap the 100th by the overlap, covers those bases;
// the 100th stays as found, and the panel keeps every rule.
TEST(PTileDesigner, AGapLeftForConflictsIsCoveredByChoosingTheAmpliconBeforeItAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 38700}};
    request.dimerThreshold = -9.5f;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    ExpectNoGapOver(design, 29989, 30038);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 100u);
    EXPECT_EQ(amplicons[99].start, 30038) << "the amplicon past the gap moved";
    EXPECT_GE(amplicons[98].end, 30038 + 40);
    EXPECT_LE(amplicons[98].start, amplicons[97].end - 40);
    ExpectEveryRuleKept(design, *genome);
}

// Under a tight dimer threshold the bridging of a gap left for conflicts found no pair for the
// amplicon before it that reaches past the start of the one after it by the overlap: its pool's
// primers kept out each pair that would, and the bases from `bareFrom` to `bareTo` were left bare.
// An amplicon of its pool whose primers alone keep out some of those pairs' primers, chosen again
// clear of them, lets the one before the gap reach on; the one past the gap stays as found, and
// the panel keeps every rule.
struct BridgeKeptOut {
    float threshold;
    int32_t regionEnd;
    int32_t bareFrom;
    int32_t bareTo;
    // The place of the amplicon that ended at the gap.
    std::size_t before;
};

TEST(PTileDesigner, AGapNoBridgingCoversIsCoveredOnceAnAmpliconKeepingTheBridgesPrimersOutIsChosenAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const BridgeKeptOut cases[] = {
        {-10.0f, 33300, 32588, 32743, 103},
        {-9.5f, 38700, 20302, 20373, 65},
    };
    for (const BridgeKeptOut& bridged : cases) {
        SCOPED_TRACE("threshold " + std::to_string(bridged.threshold));
        PTileRequest request = PTileRequest::MakeDefault();
        request.regions = {{0, bridged.regionEnd}};
        request.dimerThreshold = bridged.threshold;
        PanelRun run;
        const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
        ExpectNoGapOver(design, bridged.bareFrom, bridged.bareTo);
        const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
        ASSERT_GT(amplicons.size(), bridged.before + 1);
        EXPECT_EQ(amplicons[bridged.before + 1].start, bridged.bareTo) << "the amplicon past the gap moved";
        EXPECT_GE(amplicons[bridged.before].end, bridged.bareTo + 40);
        ExpectEveryRuleKept(design, *genome);
    }
}

// Lambda's first bases with a stretch of them copied further on: the copy holds a site of a primer
// of an early amplicon, which keeps the primers of the first window past the overlap after the
// covered bases out of that window's pool. The window in the overlap found no amplicon its pool
// lets in, nor did the repairs tried before a gap, and no bridging covered the gap the pool's next
// amplicon left: the bases from the covered ones up to `bareTo` were left bare. The amplicon past
// the gap taken back, the early amplicon is chosen again clear of the window's primers, whose
// amplicon then starts within the window, two primers of 20 bases past the covered bases at most:
// the gap shrinks to those, and the panel keeps every rule.
struct SiteCopiedPastTheOverlap {
    std::size_t size;
    std::size_t from;
    std::size_t length;
    std::size_t to;
    int32_t covered;
    int32_t bareTo;
    // The early amplicon's place and its bases as first chosen.
    std::size_t early;
    std::pair<int32_t, int32_t> firstChosen;
};

TEST(PTileDesigner, AGapTheBridgingLeavesShrinksToTheFirstWindowPastTheOverlap)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const SiteCopiedPastTheOverlap cases[] = {
        {3000, 908, 250, 2293, 2424, 2483, 2, {699, 1094}},
        {6000, 574, 300, 2688, 2814, 2891, 1, {333, 751}},
    };
    for (const SiteCopiedPastTheOverlap& copied : cases) {
        SCOPED_TRACE("copy over " + std::to_string(copied.to));
        const std::string letters = LambdaWithACopy(*genome, copied.size, copied.from, copied.length, copied.to);
        PanelRun run;
        const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("copy", letters));
        ExpectNoGapOver(design, copied.covered + 40, copied.bareTo);
        const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
        ASSERT_GT(amplicons.size(), copied.early);
        const PTileDesign::Amplicon& early = amplicons[copied.early];
        EXPECT_NE(std::pair(early.start, early.end), copied.firstChosen) << "the early amplicon stands as first chosen";
        ExpectEveryRuleKept(design, letters);
    }
}

// Lambda's default panel covers every base, so some pair passes the criteria over each. Under a
// dimer threshold of -8.5 kcal/mol the windows after base 43544 each find no amplicon the pools
// let in, the last one at the reference's end: the end's reason was judged from the pairs
// starting by the covered bases alone, and bases 43969-48502 were put down to no primer passing.
// Every gap is put down to the pools.
TEST(PTileDesigner, AnEndTheWindowsPastTheCoveredBasesWereSearchedForIsPutDownToThePools)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PTileRequest request = PTileRequest::MakeDefault();
    request.dimerThreshold = -8.5f;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    ASSERT_FALSE(design.GetGaps().empty());
    for (const PTileDesign::Gap& gap : design.GetGaps()) {
        EXPECT_TRUE(gap.reason == PTileDesign::GapReason::kDimerConflicts ||
                    gap.reason == PTileDesign::GapReason::kPoolProducts)
            << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    }
    EXPECT_EQ(design.GetGaps().back().end, int32_t(genome->size()));
    ExpectLaidOutLeftToRight(design);
}

// Lambda's bases 7,500-11,999 under a dimer threshold of -10 kcal/mol: the pools keep out the
// pairs reaching the end, and choosing the last ones again, each with the ones after it, leaves
// it bare. The last taken back, the ones before it chosen again in turn, the last of them
// reaching base 4499, the furthest a pair that passes the criteria reaches, cover those bases;
// only the last base is left, for no primer passing, and the panel keeps every rule.
TEST(PTileDesigner, ARegionsEndKeptOutIsReachedByTheOnesBeforeTheLastChosenAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = genome->substr(7500, 4500);
    PTileRequest request = PTileRequest::MakeDefault();
    request.dimerThreshold = -10.0f;
    PanelRun run;
    const PTileDesign design = run.Design(request, PTileReference("segment", letters));
    const std::vector<PTileDesign::Gap>& gaps = design.GetGaps();
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].start, 4499);
    EXPECT_EQ(gaps[0].end, 4500);
    EXPECT_EQ(gaps[0].reason, PTileDesign::GapReason::kNoPrimerPasses) << PTileDesign::Gap::Describe(gaps[0].reason);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_EQ(amplicons.size(), 13u);
    EXPECT_EQ(amplicons.back().end, 4499);
    EXPECT_EQ(amplicons.back().pool, 1);
    ExpectEveryRuleKept(design, letters);
}

// Lambda's bases 9,000-13,499: the 13th amplicon, of pool 1, ended at base 4496, and the 12th, of
// pool 2, at 4280. An amplicon reaching base 4500 starts by base 4140 (4500 less the shortest
// length, 360), so every pool-2 pair reaching the end would make a product with the 12th's right
// primer: choosing the last ones again to reach further left 4496-4500 bare. The last four chosen again, the 12th ending before an amplicon reaching the
// end starts, leave a 14th room to reach it; the nine before them stand, and the panel keeps
// every rule.
TEST(PTileDesigner, ARegionsEndItsPoolsKeepOutIsReachedByOneMoreAfterTheLastOnesChosenAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = genome->substr(9000, 4500);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("segment", letters));
    for (const PTileDesign::Gap& gap : design.GetGaps())
        ADD_FAILURE() << "gap " << gap.start << "-" << gap.end << ": " << PTileDesign::Gap::Describe(gap.reason);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_EQ(amplicons.size(), 14u);
    EXPECT_EQ(amplicons[8].start, 2747) << "the ninth amplicon moved";
    EXPECT_EQ(amplicons[8].end, 3187) << "the ninth amplicon moved";
    EXPECT_EQ(amplicons.back().end, 4500);
    EXPECT_EQ(amplicons.back().pool, 2);
    ExpectEveryRuleKept(design, letters);
}

// Under a tight dimer threshold the end of lambda was left bare from `bareFrom` for products with
// the pools: after the last amplicons were chosen again to leave one more room, its pool kept out
// both the left and the right primers of every pair reaching as far as a pair that passes. An
// amplicon keeping out primers of one strand, at `moved`, is chosen again clear of them, near the
// one it had (starting later, with the ones before it shifted, is tried on a segment below); with
// those keeping out the other strand chosen again too, one more amplicon reaches the end, and the
// panel keeps every rule.
struct EndKeptOutOnBothStrands {
    float threshold;
    int32_t bareFrom;
    std::size_t moved;
    std::pair<int32_t, int32_t> firstChosen;
};

TEST(PTileDesigner, AnEndItsPoolsKeepOutOnBothStrandsIsReachedOnceTheirBlockersAreChosenAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const EndKeptOutOnBothStrands cases[] = {
        {-12.0f, 48500, 112, {37159, 37556}},
        {-12.5f, 48482, 33, {11076, 11495}},
    };
    const int32_t end = int32_t(genome->size());
    for (const EndKeptOutOnBothStrands& kept : cases) {
        SCOPED_TRACE("threshold " + std::to_string(kept.threshold));
        PTileRequest request = PTileRequest::MakeDefault();
        request.dimerThreshold = kept.threshold;
        PanelRun run;
        const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
        ExpectNoGapOver(design, kept.bareFrom, end);
        const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
        ASSERT_GT(amplicons.size(), kept.moved + 1);
        EXPECT_EQ(amplicons.back().end, end);
        const auto span = [](const PTileDesign::Amplicon& amplicon) { return std::pair{amplicon.start, amplicon.end}; };
        EXPECT_NE(span(amplicons[kept.moved]), kept.firstChosen) << "the blocking amplicon stands as first chosen";
        ExpectEveryRuleKept(design, *genome);
    }
}

// The default panel of a segment under a dimer threshold, kcal/mol.
PTileDesign DesignedUnderThreshold(const std::string& letters, float threshold)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.dimerThreshold = threshold;
    PanelRun run;
    return run.Design(request, PTileReference("segment", letters));
}

// Lambda's bases 24,375-28,648 under a dimer threshold of -7 kcal/mol: the end was left bare from
// base 3945, its pools keeping out both strands of every pair reaching it. The amplicons keeping
// them out are chosen again in turn, each with the one before it, back as far as the third
// amplicon, which the shift must still reach: the fourth no longer stands at 647-1040 and the fifth
// starts after base 987, and one more amplicon reaches the end.
TEST(PTileDesigner, AnEndItsPoolsKeepOutOnBothStrandsIsReachedByShiftingAmpliconsBackToTheThird)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = genome->substr(24375, 4274);
    const PTileDesign design = DesignedUnderThreshold(letters, -7.0f);
    ExpectNoGapOver(design, 3945, 4274);
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    ASSERT_GT(amplicons.size(), 4u);
    EXPECT_EQ(amplicons.back().end, 4274);
    EXPECT_GT(amplicons[4].start, 987) << "the fifth amplicon starts no later";
    EXPECT_NE(std::pair(amplicons[3].start, amplicons[3].end), std::pair(647, 1040))
        << "the fourth amplicon stands as first chosen";
    ExpectEveryRuleKept(design, letters);
}

// Every base of each region lies in an amplicon or a reported gap.
void ExpectEachRegionCoveredOrReported(const PTileDesign& design)
{
    for (const PTileRequest::Range& region : design.GetRequest().regions) {
        int32_t covered = region.start;
        bool reachedOn = true;
        const auto reachOn = [&](int32_t start, int32_t end) {
            if (start <= covered && covered < end) {
                covered = end;
                reachedOn = true;
            }
        };
        while (reachedOn && covered < region.end) {
            reachedOn = false;
            for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons())
                reachOn(amplicon.start, amplicon.end);
            for (const PTileDesign::Gap& gap : design.GetGaps())
                reachOn(gap.start, gap.end);
        }
        EXPECT_GE(covered, region.end) << "region " << region.start << "-" << region.end << " bare from " << covered;
    }
}

// A first region and a later one, whose repairs choose again no amplicon of the first: those stand
// as the first region alone has them. Lambda's bases 9,000-13,499 over 0-1,999 and 3,500-4,499:
// the later region's last two of three amplicons end where the segment's 12th and 13th first did,
// at 4280 and 4496, and the pools keep its end out as there; the pool's amplicon before the first
// of its last ones lies in the first region, so they are not chosen again to leave one more room,
// and 4496-4500 is left as a gap. Lambda's first 4,000 bases with bases 1255-1369 copied over
// bases 3250-3364, over 0-1,499 and 1,500-3,999: the fifth amplicon, at 1308-1709 and the first
// region's last, makes products with a later window; it is not chosen again from any start. Under
// a dimer threshold of -8.5 kcal/mol, lambda's bases 0-2,999 and 7,000-8,999: the sixth amplicon,
// at 1799-2200, keeps primers of a later window out of its pool; it is not chosen again between
// its neighbours. The layout ends, and the panel keeps every rule.
TEST(PTileDesigner, ALaterRegionsRepairsChooseNoAmpliconOfAnEarlierOneAgain)
{
    SKIP_WITHOUT_LAMBDA(genome);
    struct TwoRegions {
        std::string letters;
        float dimerThreshold;
        PTileRequest::Range first;
        PTileRequest::Range later;
    };
    const float usual = PTileRequest::MakeDefault().dimerThreshold;
    const TwoRegions cases[] = {
        {genome->substr(9000, 4500), usual, {0, 2000}, {3500, 4500}},
        {LambdaWithACopy(*genome, 4000, 1255, 115, 3250), usual, {0, 1500}, {1500, 4000}},
        {*genome, -8.5f, {0, 3000}, {7000, 9000}},
    };
    const auto described = [](const PTileDesign& design, const PTileDesign::Amplicon& amplicon) {
        return std::tuple{amplicon.start, amplicon.end, amplicon.pool, design.GetPrimers()[amplicon.left].sequence,
                          design.GetPrimers()[amplicon.right].sequence};
    };
    for (const TwoRegions& regions : cases) {
        SCOPED_TRACE("regions from " + std::to_string(regions.first.start) + " and " +
                     std::to_string(regions.later.start) + " of " + std::to_string(regions.letters.size()));
        const PTileReference reference("lambda", regions.letters);
        PTileRequest request = PTileRequest::MakeDefault();
        request.dimerThreshold = regions.dimerThreshold;
        request.regions = {regions.first};
        PanelRun run;
        const PTileDesign alone = run.Design(request, reference);
        request.regions.push_back(regions.later);
        // A layout that claims a repair it did not make goes round for ever: cancelled long after
        // these few amplicons are placed, it fails instead.
        PanelRun::Progress progress(1000);
        const PTileDesign design = run.Design(request, reference, progress);
        ASSERT_FALSE(design.WasCancelled()) << "the layout did not end";
        const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
        ASSERT_GT(amplicons.size(), alone.GetAmplicons().size());
        for (std::size_t i = 0; i < alone.GetAmplicons().size(); ++i) {
            EXPECT_EQ(described(design, amplicons[i]), described(alone, alone.GetAmplicons()[i]))
                << "amplicon " << i + 1;
        }
        ExpectEachRegionCoveredOrReported(design);
        ExpectEveryRuleKept(design, regions.letters);
    }
}

// Under a dimer threshold of -9 kcal/mol the end of lambda's bases 23,397-27,396 is kept out by
// the pools: the last three amplicons, chosen again in turn, reach base 3939 of the 4,000, and
// the repairs after that choose placed amplicons again, the last three bridged once more. The
// pools' marks taken before a bridge no longer hold once it changed their members: taken back,
// they would give pool 2 the worst dimer it had before, not the one its primers now form. The
// panel keeps every rule, each pool's worst dimer as its primers form it.
TEST(PTileDesigner, AfterARegionsEndIsBridgedThePoolsWorstDimersStayTheirMembers)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = genome->substr(23397, 4000);
    const PTileDesign design = DesignedUnderThreshold(letters, -9);
    ASSERT_FALSE(design.GetAmplicons().empty());
    EXPECT_GT(design.GetAmplicons().back().end, 3939);
    ExpectEveryRuleKept(design, letters);
}

// ntthal's free energy of the most stable dimer of two oligos at the conditions, kcal/mol; 0 for
// none.
double NtthalDimer(const std::string& first, const std::string& second, const AnalysisConditions& conditions)
{
    const auto shown = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", value);
        return std::string(text);
    };
    const ProgramRun run = ProgramRun::Of(
        {"/usr/bin/ntthal", "-a", "ANY", "-s1", first, "-s2", second, "-mv", shown(conditions.monovalentMolar * 1000),
         "-dv", shown(conditions.magnesiumMolar * 1000), "-n", shown(conditions.dntpMolar * 1000), "-d",
         shown(conditions.nucleicAcidMolar * 1e9), "-t", shown(conditions.freeEnergyKelvin - 273.15)});
    const std::size_t found = run.output.find("dG = ");
    return found == std::string::npos ? 0 : std::strtod(run.output.c_str() + found + 5, nullptr) / 1000;
}

// Under the unified model the pools are kept apart by the thermodynamic alignment's figures,
// which ntthal, run here on every two primers of a pool, confirms.
TEST(PTileDesigner, UnderTheUnifiedModelNtthalFindsNoDimerBelowTheThreshold)
{
    SKIP_WITHOUT_LAMBDA(genome);
    if (!std::filesystem::exists("/usr/bin/ntthal"))
        GTEST_SKIP() << "ntthal is missing: install Debian's primer3";
    PanelRun run;
    run.preferences.thermodynamicModel = PPreferences::kUnifiedModel;
    run.preferences.ApplyAnalysisConditions();
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 8000}};
    request.dimerThreshold = -8;
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome));
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    ASSERT_EQ(conditions.model, ThermodynamicModel::unified);
    ASSERT_GT(design.GetAmplicons().size(), 15u);
    int checked = 0;
    for (int pool = 1; pool <= 2; ++pool) {
        const std::vector<const PTileDesign::Primer*> primers = design.PoolPrimers(pool);
        for (std::size_t i = 0; i < primers.size(); ++i) {
            for (std::size_t j = i + 1; j < primers.size(); ++j) {
                // ntthal prints its figures to the calorie; the program's agree within 0.1 kcal/mol.
                EXPECT_GE(NtthalDimer(primers[i]->sequence, primers[j]->sequence, conditions), -8.1)
                    << primers[i]->name << " with " << primers[j]->name;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
    run.preferences.thermodynamicModel = PPreferences::kClassicModel;
    run.preferences.ApplyAnalysisConditions();
}

// The bases done rise with each amplicon placed and reach the whole genome only at the last
// report, once the design is done.
TEST(PTileDesigner, ProgressRisesWithTheCoveredBasesAndIsWholeOnlyWhenDone)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    PanelRun::Progress progress;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome), progress);
    // Primers pass all along lambda, so the panel covers it whole.
    EXPECT_TRUE(design.GetGaps().empty());
    EXPECT_TRUE(progress.monotonic);
    ASSERT_GE(progress.reports.size(), design.GetAmplicons().size());
    EXPECT_EQ(std::count(progress.reports.begin(), progress.reports.end(), 48502), 1);
    EXPECT_EQ(progress.reports.back(), 48502);
    EXPECT_EQ(progress.lastStatus, "Done");
    // No step is longer than an amplicon: the bases done follow the amplicons placed.
    for (std::size_t i = 1; i < progress.reports.size(); ++i)
        EXPECT_LE(progress.reports[i] - progress.reports[i - 1], 440) << i;
}

// Cancel is seen before the next amplicon is looked for: the amplicons placed before it stay,
// and the progress ends short of the whole, as cancelled.
TEST(PTileDesigner, StopsWhenCancelledKeepingWhatWasPlaced)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    PanelRun::Progress progress(3);
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome), progress);
    EXPECT_TRUE(design.WasCancelled());
    EXPECT_EQ(design.GetAmplicons().size(), 3u);
    EXPECT_LT(design.Coverage(), 0.05);
    EXPECT_EQ(progress.lastStatus, "Cancelled");
    EXPECT_LE(progress.lastDone, design.GetAmplicons().back().end);
    EXPECT_LT(progress.lastDone, progress.lastTotal);
}

// Twenty copies of lambda with planted substitutions and deletions every 250 bases: at a
// threshold of 1 % each substitution (at least 1 of 21 genomes) is variable.
class PTileDesignerVariants : public testing::Test {
protected:
    static std::string IupacOf(char first, char second)
    {
        const std::string bases = "ACGT";
        const int bits = (1 << bases.find(first)) | (1 << bases.find(second));
        return std::string(1, "NACMGRSVTWYHKDBN"[bits]);
    }
    static PTileDesign DefaultPanelOf(const PTileReference& reference)
    {
        PanelRun run;
        return run.Design(PTileRequest::MakeDefault(), reference);
    }
    // The variant set as the tests without its substitutions read it.
    static PTileInputReader::Outcome ReadVariantSet(const std::string& genome)
    {
        const MutatedGenomes genomes(genome.substr(0, 15000), 20, 2718, 250);
        return PTileInputReader::ReadText(genomes.AlignedFasta("lambda"), "set.fa");
    }
};

TEST_F(PTileDesignerVariants, KeepsThreePrimeEndsOffVariantsAndPrimersOffGaps)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const MutatedGenomes genomes(genome->substr(0, 15000), 20, 2718, 250);
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(genomes.AlignedFasta("lambda"), "set.fa");
    ASSERT_TRUE(read.reference) << read.error;
    PTileRequest request = PTileRequest::MakeDefault();
    PanelRun run;
    const PTileDesign design = run.Design(request, *read.reference);
    ASSERT_GT(design.GetAmplicons().size(), 30u);
    ExpectLaidOutLeftToRight(design);
    std::map<int32_t, char> planted;
    for (const MutatedGenomes::Substitution& substitution : genomes.Substitutions())
        planted[substitution.position] = substitution.base;
    int degenerate = 0;
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        const int32_t endFirst = primer.forward ? primer.end - 5 : primer.start;
        const int32_t endLast = primer.forward ? primer.end : primer.start + 5;
        std::string onReference = primer.forward ? primer.sequence
                                                 : PSequenceAlphabet::ReverseComplement(primer.sequence);
        int ways = 1;
        for (int32_t position = primer.start; position < primer.end; ++position) {
            EXPECT_EQ(genomes.Gaps().count(position), 0u) << primer.name << " lies on a gap at " << position;
            const char letter = onReference[std::size_t(position - primer.start)];
            const auto site = planted.find(position);
            if (site == planted.end()) {
                EXPECT_EQ(letter, (*genome)[std::size_t(position)]) << primer.name << " at " << position;
                continue;
            }
            EXPECT_FALSE(position >= endFirst && position < endLast) << primer.name << "'s 3' end on " << position;
            EXPECT_EQ(std::string(1, letter), IupacOf((*genome)[std::size_t(position)], site->second))
                << primer.name << " at " << position;
            ways *= 2;
        }
        EXPECT_LE(ways, request.maxDegeneracy) << primer.name;
        degenerate += ways > 1;
    }
    EXPECT_GT(degenerate, 0);
}

// With a 3' end of one base, a variant under exactly a primer's last base keeps it out, forward
// and reverse alike. Lambda's first 3,000 bases are tiled, then aligned with a copy that differs
// under the last base of each primer taken (end - 1 of a forward one, the start of a reverse
// one): in the panel of the pair no primer's last base stands on a variable position.
TEST_F(PTileDesignerVariants, AVariantUnderAPrimersLastBaseKeepsThePrimerOut)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const std::string letters = genome->substr(0, 3000);
    PTileRequest request = PTileRequest::MakeDefault();
    request.threePrimeBases = 1;
    PanelRun run;
    const PTileDesign single = run.Design(request, PTileReference("lambda", letters));
    ASSERT_GT(single.GetAmplicons().size(), 4u);
    std::string copy = letters;
    const auto lastBase = [](const PTileDesign::Primer& primer) { return primer.forward ? primer.end - 1 : primer.start; };
    for (const PTileDesign::Primer& primer : single.GetPrimers()) {
        char& base = copy[std::size_t(lastBase(primer))];
        base = base == 'A' ? 'C' : 'A';
    }
    const PTileInputReader::Outcome read =
        PTileInputReader::ReadText(">lambda\n" + letters + "\n>copy\n" + copy + "\n", "pair.fa");
    ASSERT_TRUE(read.reference) << read.error;
    const PTileDesign paired = run.Design(request, *read.reference);
    ASSERT_GT(paired.GetAmplicons().size(), 4u);
    for (const PTileDesign::Primer& primer : single.GetPrimers())
        ASSERT_TRUE(read.reference->IsVariable(lastBase(primer), request.variationThreshold)) << primer.name;
    int forward = 0;
    for (const PTileDesign::Primer& primer : paired.GetPrimers()) {
        EXPECT_FALSE(read.reference->IsVariable(lastBase(primer), request.variationThreshold))
            << primer.name << " ends on the variant at " << lastBase(primer);
        forward += primer.forward;
    }
    EXPECT_EQ(2 * forward, int(paired.GetPrimers().size()));
}

// At 10 % a substitution in one genome of 21 (4.8 %) is not variable and a primer reads the
// reference's base there; one in six genomes (29 %) still is.
TEST_F(PTileDesignerVariants, AboveTheThresholdOnlyCommonVariantsCount)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const MutatedGenomes genomes(genome->substr(0, 15000), 20, 2718, 250);
    const PTileInputReader::Outcome read = PTileInputReader::ReadText(genomes.AlignedFasta("lambda"), "set.fa");
    ASSERT_TRUE(read.reference) << read.error;
    PTileRequest request = PTileRequest::MakeDefault();
    request.variationThreshold = 0.1;
    PanelRun run;
    const PTileDesign design = run.Design(request, *read.reference);
    int rareUnder = 0;
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        const std::string onReference =
            primer.forward ? primer.sequence : PSequenceAlphabet::ReverseComplement(primer.sequence);
        for (const MutatedGenomes::Substitution& substitution : genomes.Substitutions()) {
            if (substitution.position < primer.start || substitution.position >= primer.end)
                continue;
            const char letter = onReference[std::size_t(substitution.position - primer.start)];
            const char base = (*genome)[std::size_t(substitution.position)];
            if (substitution.carriers == MutatedGenomes::kRareCarriers) {
                EXPECT_EQ(letter, base) << primer.name;
                ++rareUnder;
            } else {
                EXPECT_EQ(std::string(1, letter), IupacOf(base, substitution.base)) << primer.name;
            }
        }
    }
    EXPECT_GT(rareUnder, 0);
}

// Near the variant set's end the last amplicon may start only up to base 14640 (15000 less the
// shortest amplicon of 360) and past its pool's amplicon before, in a few bases whose primers
// all form dimers with the pool; the last amplicons chosen again, each with the ones after it,
// left bases 14995-14999 to the pools' dimers. The 44th, chosen again from the 43rd to reach
// base 14999, the furthest a pair that passes the criteria reaches, covers them; the last base,
// which no such pair reaches whatever the pools, is put down to no primer passing.
TEST_F(PTileDesignerVariants, AtTheReferencesEndAChoiceThatReachesFurtherIsKept)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileInputReader::Outcome read = ReadVariantSet(*genome);
    ASSERT_TRUE(read.reference) << read.error;
    const PTileDesign design = DefaultPanelOf(*read.reference);
    const std::vector<PTileDesign::Gap>& gaps = design.GetGaps();
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].start, 14999);
    EXPECT_EQ(gaps[0].end, 15000);
    EXPECT_EQ(gaps[0].reason, PTileDesign::GapReason::kNoPrimerPasses) << PTileDesign::Gap::Describe(gaps[0].reason);
    ASSERT_EQ(design.GetAmplicons().size(), 44u);
    EXPECT_EQ(design.GetAmplicons().back().end, 14999);
    ExpectLaidOutLeftToRight(design);
    ExpectNoPoolDimerBelowTheThresholdAndTheWorstReported(design);
    ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(design, read.reference->GetLetters());
}

// The variant set's panel holds degenerate primers, which make nothing, and the pools of the
// others make no stray product on the reference's letters.
TEST_F(PTileDesignerVariants, EachPairMakesItsAmpliconAndAPoolNothingShorter)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileInputReader::Outcome read = ReadVariantSet(*genome);
    ASSERT_TRUE(read.reference) << read.error;
    const PTileDesign design = DefaultPanelOf(*read.reference);
    ASSERT_GT(design.GetAmplicons().size(), 30u);
    ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(design, read.reference->GetLetters());
}

// Under the unified model the analysis withholds the rating of a degenerate primer, whose
// structures it does not check: the panel keeps it withheld, and its table and its saved file
// show the dash the program shows.
TEST_F(PTileDesignerVariants, UnderTheUnifiedModelADegeneratePrimersRatingIsWithheld)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileInputReader::Outcome read = ReadVariantSet(*genome);
    ASSERT_TRUE(read.reference) << read.error;
    PanelRun run;
    run.preferences.thermodynamicModel = PPreferences::kUnifiedModel;
    run.preferences.ApplyAnalysisConditions();
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), *read.reference);
    run.preferences.thermodynamicModel = PPreferences::kClassicModel;
    run.preferences.ApplyAnalysisConditions();
    std::ostringstream table;
    PTileExport::WritePrimerTable(design, table);
    const std::string saved = PTileDesignFile::Format(design, "set.fa");
    int degenerate = 0;
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        const bool withheld = primer.degeneracy > 1;
        degenerate += withheld;
        EXPECT_EQ(primer.rating.has_value(), !withheld) << primer.name;
        const std::string shown = withheld ? "\u2013" : std::to_string(primer.rating.value_or(0));
        const std::string row = table.str().substr(table.str().find(primer.name + "\t"));
        EXPECT_NE(row.substr(0, row.find('\n')).find("\t" + shown + "\t"), std::string::npos) << primer.name;
        const std::string line = saved.substr(saved.find((primer.forward ? "left\t" : "right\t") + primer.sequence));
        EXPECT_TRUE(line.substr(0, line.find('\n')).ends_with("\t" + shown)) << primer.name;
    }
    EXPECT_GT(degenerate, 0);
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(saved, "set.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    for (std::size_t i = 0; i < design.GetPrimers().size(); ++i)
        EXPECT_EQ(loaded.design->GetPrimers()[i].rating, design.GetPrimers()[i].rating) << i;
}

}  // namespace
