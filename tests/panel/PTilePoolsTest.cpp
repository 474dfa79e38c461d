// The rules every panel keeps, whatever its layout: its pools take turns and all are used once
// there are amplicons enough, neighbours overlap or leave a reported gap, and no two amplicons of
// one pool share a base. Checked on lambda for each pool count, and as properties of panels of
// any pool count and region on seeded random genomes.
#include "PanelRules.h"
#include "PanelRun.h"
#include "store/PPreferences.h"
#include "support/SeededBases.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <tuple>
#include <ostream>

namespace {

// A request asks for 1 to 8 pools.
constexpr int kMostPools = 8;

#define SKIP_WITHOUT_LAMBDA(genome)                                                                    \
    const std::optional<std::string> genome = PanelRun::LambdaGenome();                               \
    if (!genome)                                                                                       \
    GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples"

// The panel designed under the unified model or the classic one, which stays in force after.
PTileDesign DesignUnder(bool unified, const PTileRequest& request, const PTileReference& reference)
{
    PanelRun run;
    run.preferences.thermodynamicModel = unified ? PPreferences::kUnifiedModel : PPreferences::kClassicModel;
    run.preferences.ApplyAnalysisConditions();
    PTileDesign design = run.Design(request, reference);
    run.preferences.thermodynamicModel = PPreferences::kClassicModel;
    run.preferences.ApplyAnalysisConditions();
    return design;
}

// A panel asked of a seeded random genome: small, so that each case is designed at once.
struct PanelCase {
    std::uint32_t seed = 0;
    int length = 0;
    int pools = 1;
    int regionStart = 0;
    int regionEnd = 0;
    int ampliconLength = 0;
    int tolerance = 0;
    int overlap = 0;
    float dimerThreshold = PTileRequest::kDefaultDimerThreshold;
    bool unified = false;

    PTileRequest Request() const
    {
        PTileRequest request = PTileRequest::MakeDefault();
        request.pools = pools;
        request.ampliconLength = ampliconLength;
        request.ampliconTolerance = tolerance;
        request.overlap = overlap;
        request.regions = {{regionStart, regionEnd}};
        request.dimerThreshold = dimerThreshold;
        return request;
    }
    PTileReference Reference() const
    {
        std::mt19937 random(seed);
        return PTileReference("generated", BasesFrom(random, length));
    }
    PTileDesign Design() const { return DesignUnder(unified, Request(), Reference()); }
};

std::ostream& operator<<(std::ostream& out, const PanelCase& c)
{
    return out << "{seed " << c.seed << ", " << c.length << " bases, " << c.pools << " pools, region " << c.regionStart
               << "-" << c.regionEnd << ", amplicon " << c.ampliconLength << "\u00B1" << c.tolerance << ", overlap "
               << c.overlap << ", dimers from " << c.dimerThreshold << " kcal/mol, "
               << (c.unified ? "unified" : "classic") << " model}";
}

void ExpectEveryRuleKept(const PTileDesign& design)
{
    EXPECT_EQ(PanelRules::PoolsTakeTurns(design), "");
    EXPECT_EQ(PanelRules::NeighboursOverlap(design), "");
    EXPECT_EQ(PanelRules::NoPoolOverlaps(design), "");
}

// Lambda's first 6,000 bases hold more amplicons of 400 than the most pools (6,000 / 440 > 13),
// so every pool count from two uses each of its pools; one pool is for separate regions only.
TEST(PTilePools, EachPoolCountTakesTurnsAndUsesEveryPool)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileReference lambda("lambda", genome->substr(0, 6000));
    PTileRequest onePool = PTileRequest::MakeDefault();
    onePool.pools = 1;
    EXPECT_NE(onePool.Refusal(6000), "");
    for (int pools = 2; pools <= kMostPools; ++pools) {
        PTileRequest request = PTileRequest::MakeDefault();
        request.pools = pools;
        PanelRun run;
        const PTileDesign design = run.Design(request, lambda);
        ASSERT_GE(design.GetAmplicons().size(), 8u) << pools << " pools";
        for (int pool = 1; pool <= pools; ++pool)
            EXPECT_FALSE(design.PoolPrimers(pool).empty()) << "pool " << pool << " of " << pools;
        EXPECT_TRUE(design.PoolPrimers(pools + 1).empty()) << pools << " pools";
        SCOPED_TRACE(std::to_string(pools) + " pools");
        ExpectEveryRuleKept(design);
    }
}

// Cases the properties below found a rule broken in, as they shrank, and lambda's panels where
// the right primer of one amplicon lay on the left primer of its pool's next one.
TEST(PTilePools, FoundCasesKeepEveryRule)
{
    const PanelCase cases[] = {
        // One base shared: 3-126 and 125-248.
        {0, 600, 1, 0, 127, 123, 0, 0},
    };
    for (const PanelCase& each : cases) {
        SCOPED_TRACE(testing::PrintToString(each));
        ExpectEveryRuleKept(each.Design());
    }
}

TEST(PTilePools, LambdasPanelsKeepEveryRule)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileReference lambda("lambda", *genome);
    const struct {
        int pools;
        int ampliconLength;
        int tolerance;
        int overlap;
        bool unified;
    } cases[] = {
        // 47988-48262 and 48261-48502 shared a base; 14426-14743 and 14735-15056 eight.
        {2, 250, 25, 30, false},
        {2, 300, 30, 50, false},
        // 23631-23884 and 23871-24133 shared thirteen.
        {3, 250, 25, 30, true},
    };
    for (const auto& each : cases) {
        PanelCase c{0, lambda.GetLength(), each.pools, 0, lambda.GetLength(), each.ampliconLength, each.tolerance,
                    each.overlap};
        c.unified = each.unified;
        SCOPED_TRACE(testing::PrintToString(c));
        ExpectEveryRuleKept(DesignUnder(c.unified, c.Request(), lambda));
    }
}

// Any pool count from 1 to the most, on genomes of 600 to 3,000 bases, any region of them that
// holds an amplicon, amplicons of 120 to 260 bases sharing from none to more than two primers,
// pools kept free of dimers from -15 to -7 kcal/mol, under either model.
rc::Gen<PanelCase> AnyPanel()
{
    const auto layout = rc::gen::tuple(rc::gen::inRange(120, 261), rc::gen::inRange(0, 31), rc::gen::inRange(0, 61));
    const auto region = rc::gen::tuple(rc::gen::inRange(0, 101), rc::gen::inRange(0, 101));
    return rc::gen::apply(
        [](std::uint32_t seed, int length, int pools, std::tuple<int, int, int> amplicons, std::tuple<int, int> parts,
           int threshold, bool unified) {
            const auto [ampliconLength, tolerance, overlapPart] = amplicons;
            const auto [startPart, endPart] = parts;
            PanelCase c;
            c.seed = seed;
            c.length = length;
            c.pools = pools;
            c.ampliconLength = ampliconLength;
            c.tolerance = tolerance;
            // Short of the shortest amplicon.
            c.overlap = overlapPart * (ampliconLength - tolerance - 1) / 100;
            const int longest = ampliconLength + tolerance;
            c.regionStart = startPart * (length - longest) / 100;
            c.regionEnd = c.regionStart + longest + endPart * (length - c.regionStart - longest) / 100;
            c.dimerThreshold = float(threshold);
            c.unified = unified;
            return c;
        },
        rc::gen::arbitrary<std::uint32_t>(), rc::gen::inRange(600, 3001), rc::gen::inRange(1, kMostPools + 1), layout,
        region, rc::gen::inRange(-15, -6), rc::gen::arbitrary<bool>());
}

RC_GTEST_PROP(PTilePoolsProperty, PoolsTakeTurnsAndAllAreUsed, ())
{
    const PanelCase c = *AnyPanel();
    RC_PRE(c.Request().Refusal(c.length).empty());
    RC_ASSERT(PanelRules::PoolsTakeTurns(c.Design()) == std::string());
}

RC_GTEST_PROP(PTilePoolsProperty, NeighboursOverlapOrLeaveAReportedGap, ())
{
    const PanelCase c = *AnyPanel();
    RC_PRE(c.Request().Refusal(c.length).empty());
    RC_ASSERT(PanelRules::NeighboursOverlap(c.Design()) == std::string());
}

RC_GTEST_PROP(PTilePoolsProperty, NoTwoAmpliconsOfAPoolShareABase, ())
{
    const PanelCase c = *AnyPanel();
    RC_PRE(c.Request().Refusal(c.length).empty());
    RC_ASSERT(PanelRules::NoPoolOverlaps(c.Design()) == std::string());
}

}  // namespace
