#include "PanelRules.h"
#include "PanelRun.h"
#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"
#include "panel/PTileDesignFile.h"
#include "panel/PTileExport.h"
#include "panel/PTileInputReader.h"
#include "primer/AlignedStructureSearch.h"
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

// kcal/mol of the most stable dimer of two plain primers by the thermodynamic alignment under the
// unified model at 37 °C, either on top; 0 for none.
float MostStableCrossDimer(const std::string& first, const std::string& second)
{
    AlignedStructureSearch alignment(PTileDesigner::PanelConditions(PAnalysisSettings::Current().GetConditions(), 37));
    float most = 0;
    for (const auto& [one, other] : {std::pair(first, second), std::pair(second, first)}) {
        if (const auto figure = alignment.Dimer(one, other, AlignedStructureSearch::Mode::any))
            most = std::min(most, figure->freeEnergy);
    }
    return most;
}

// No two primers of a pool form a cross dimer below the threshold; the worst of each pool is the
// one reported where it is below -6 kcal/mol, the least the report names.
void ExpectNoPoolDimerBelowTheThresholdAndTheWorstReported(const PTileDesign& design)
{
    const PTileRequest& request = design.GetRequest();
    for (const PTileDesign::PoolDimer& reported : design.GetPoolDimers()) {
        const std::vector<const PTileDesign::Primer*> pool = design.PoolPrimers(reported.pool);
        float worst = 0;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            for (std::size_t j = i + 1; j < pool.size(); ++j) {
                if (pool[i]->sequence.find_first_not_of("ACGT") != std::string::npos ||
                    pool[j]->sequence.find_first_not_of("ACGT") != std::string::npos)
                    continue;
                const float energy = MostStableCrossDimer(pool[i]->sequence, pool[j]->sequence);
                EXPECT_GE(energy, request.dimerThreshold) << pool[i]->name << " with " << pool[j]->name;
                worst = std::min(worst, energy);
            }
        }
        if (worst < -6.0f) {
            EXPECT_NEAR(reported.freeEnergy, worst, 0.01) << "pool " << reported.pool;
        }
    }
}

void ExpectLaidOutLeftToRight(const PTileDesign& design)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    const PTileRequest& request = design.GetRequest();
    EXPECT_EQ(PanelRules::PoolsTakeTurns(design), "");
    EXPECT_EQ(PanelRules::NoPoolOverlaps(design), "");
    for (std::size_t i = 0; i < amplicons.size(); ++i) {
        const PTileDesign::Amplicon& amplicon = amplicons[i];
        const PTileDesign::Primer& left = design.GetPrimers()[amplicon.left];
        const PTileDesign::Primer& right = design.GetPrimers()[amplicon.right];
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
            const int32_t insertsShare = right.start - design.GetPrimers()[amplicons[i + 1].left].end;
            EXPECT_TRUE(insertsShare >= request.overlap || between != design.GetGaps().end() ||
                        regionEnd != request.regions.end() ||
                        PanelRules::DroppedBetween(design, amplicon, amplicons[i + 1]))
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
    // Primers pass all along lambda but at its very ends, where no primer of 18-36 bases has its
    // 3' end near enough and a Tm of 60-63 °C: a gap elsewhere may only come of the pools' dimers or
    // products, and every base lies in an amplicon or a reported gap.
    int32_t gapBases = 0;
    for (const PTileDesign::Gap& gap : design.GetGaps()) {
        if (gap.start > 36 && gap.end < 48502 - 36) {
            EXPECT_NE(gap.reason, PTileDesign::GapReason::kNoPrimerPasses) << gap.start << "-" << gap.end;
        }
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

TEST(PTileDesigner, EachPairMakesItsAmpliconAndAPoolNothingShorter)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    const PTileDesign design = run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome));
    ExpectEachPairMakesItsAmpliconAndAPoolNothingShorter(design, *genome);
}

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

// A region of lambda, or of a stretch of it with a piece copied over another, laid out under a
// dimer threshold (kcal/mol). These are the stretches where pools crowd: strict thresholds,
// copies whose stray sites make products, ends the pools keep out, two regions.
struct Crowded {
    const char* what;
    std::size_t size;
    // The copy: `length` bases from `from` written over those from `to`; none when length is 0.
    std::size_t from;
    std::size_t length;
    std::size_t to;
    std::vector<PTileRequest::Range> regions;
    float dimerThreshold;
};

// Wherever the pools crowd the panel keeps every rule, and every base of each region lies in an
// amplicon or in a gap named with its reason.
TEST(PTileDesigner, WherePoolsCrowdThePanelKeepsEveryRule)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const float usual = PTileRequest::MakeDefault().dimerThreshold;
    const std::size_t whole = genome->size();
    const Crowded cases[] = {
        {"start at -10", 12000, 0, 0, 0, {{0, 12000}}, -10.0f},
        {"start at -6", 12000, 0, 0, 0, {{0, 12000}}, -6.0f},
        {"23999-25800", whole, 0, 0, 0, {{23999, 25800}}, usual},
        {"21999-24500", whole, 0, 0, 0, {{21999, 24500}}, usual},
        {"the end", whole, 0, 0, 0, {{47799, 48502}}, usual},
        {"0-10900 at -8", whole, 0, 0, 0, {{0, 10900}}, -8.0f},
        {"start at -8.5", 12000, 0, 0, 0, {{0, 12000}}, -8.5f},
        {"0-6000 at -8", whole, 0, 0, 0, {{0, 6000}}, -8.0f},
        {"0-10187 at -9", whole, 0, 0, 0, {{0, 10187}}, -9.0f},
        {"0-6000 at -9", whole, 0, 0, 0, {{0, 6000}}, -9.0f},
        {"a copy at 1500 at -6", 3000, 0, 60, 1500, {}, -6.0f},
        {"a copy at 3250", 4000, 1255, 115, 3250, {}, usual},
        {"a copy at 5250", 6000, 1600, 200, 5250, {}, usual},
        {"a longer copy at 3250", 4000, 1480, 300, 3250, {}, usual},
        {"a copy at 2178", 4000, 609, 300, 2178, {}, usual},
        {"a copy at 3088", 4000, 627, 200, 3088, {}, usual},
        {"a copy at 3399", 4000, 246, 200, 3399, {}, usual},
        {"0-38700 at -9.5", whole, 0, 0, 0, {{0, 38700}}, -9.5f},
        {"0-33300 at -10", whole, 0, 0, 0, {{0, 33300}}, -10.0f},
        {"a copy at 2293", 3000, 908, 250, 2293, {}, usual},
        {"a copy at 2688", 6000, 574, 300, 2688, {}, usual},
        {"all at -8.5", whole, 0, 0, 0, {}, -8.5f},
        {"all at -12", whole, 0, 0, 0, {}, -12.0f},
        {"two regions of 9000-13499", whole, 0, 0, 0, {{9000, 11000}, {12500, 13500}}, usual},
        {"two regions around a copy", 4000, 1255, 115, 3250, {{0, 1500}, {1500, 4000}}, usual},
        {"two regions at -8.5", whole, 0, 0, 0, {{0, 3000}, {7000, 9000}}, -8.5f},
    };
    for (const Crowded& crowded : cases) {
        SCOPED_TRACE(crowded.what);
        const std::string letters = crowded.length > 0
                                        ? LambdaWithACopy(*genome, crowded.size, crowded.from, crowded.length, crowded.to)
                                        : genome->substr(0, crowded.size);
        PTileRequest request = PTileRequest::MakeDefault();
        request.regions = crowded.regions;
        request.dimerThreshold = crowded.dimerThreshold;
        PanelRun run;
        const PTileDesign design = run.Design(request, PTileReference("lambda", letters));
        ExpectEachRegionCoveredOrReported(design);
        ExpectEveryRuleKept(design, letters);
    }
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
         shown(conditions.nucleicAcidMolar * 1e9), "-t", "37"});
    const std::size_t found = run.output.find("dG = ");
    return found == std::string::npos ? 0 : std::strtod(run.output.c_str() + found + 5, nullptr) / 1000;
}

// The pools are kept apart by the thermodynamic alignment's figures at 37 °C, which ntthal, run
// here on every two primers of a pool, confirms.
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
    ASSERT_GT(design.GetAmplicons().size(), 10u);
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

// The bases done rise as the primers are found and reach the whole genome only at the last
// report, once the design is done.
TEST(PTileDesigner, ProgressRisesWithTheCoveredBasesAndIsWholeOnlyWhenDone)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    PanelRun::Progress progress;
    run.Design(PTileRequest::MakeDefault(), PTileReference("lambda", *genome), progress);
    EXPECT_TRUE(progress.monotonic);
    // The primers are found 8,192 places at a time: 48,502 bases and 440 either side take 6 steps.
    ASSERT_GE(progress.reports.size(), 6u);
    EXPECT_EQ(std::count(progress.reports.begin(), progress.reports.end(), 48502), 1);
    EXPECT_EQ(progress.reports.back(), 48502);
    EXPECT_EQ(progress.lastStatus, "Done");
    for (std::size_t i = 1; i < progress.reports.size(); ++i)
        EXPECT_LE(progress.reports[i] - progress.reports[i - 1], 8192) << i;
}

// Cancel is seen between steps of the primer scan: the regions laid out before it stay, the one
// it came in is left out, and the progress ends short of the whole, as cancelled. Lambda's
// 0-12,000 and 20,000-30,000: the first region is scanned over 0-12,440 in two steps, the second
// over 19,560-30,440 from its first step, where the third look at Cancel stops it.
TEST(PTileDesigner, StopsWhenCancelledKeepingWhatWasPlaced)
{
    SKIP_WITHOUT_LAMBDA(genome);
    PanelRun run;
    PanelRun::Progress progress(2);
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 12000}, {20000, 30000}};
    const PTileDesign design = run.Design(request, PTileReference("lambda", *genome), progress);
    EXPECT_TRUE(design.WasCancelled());
    ASSERT_FALSE(design.GetAmplicons().empty());
    EXPECT_LE(design.GetAmplicons().back().end, 12440);
    EXPECT_GT(design.Coverage(), 0.5);
    EXPECT_LT(design.Coverage(), 12000 / 22000.0 + 0.001);
    EXPECT_EQ(progress.lastStatus, "Cancelled");
    // The pools are chosen with the bases done one short of the first region's 12,000.
    EXPECT_EQ(progress.lastDone, 11999);
    EXPECT_EQ(progress.lastTotal, 22000);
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

// The variant set's panel reaches as far as primers pass: a gap may stand only at either end,
// within a longest primer (36 bases) of it, where no primer has room to reach the Tm window.
TEST_F(PTileDesignerVariants, ReachesEachEndAsFarAsAPrimerPasses)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileInputReader::Outcome read = ReadVariantSet(*genome);
    ASSERT_TRUE(read.reference) << read.error;
    const PTileDesign design = DefaultPanelOf(*read.reference);
    for (const PTileDesign::Gap& gap : design.GetGaps()) {
        EXPECT_TRUE(gap.end <= 36 || gap.start >= 15000 - 36) << gap.start << "-" << gap.end;
        EXPECT_EQ(gap.reason, PTileDesign::GapReason::kNoPrimerPasses) << PTileDesign::Gap::Describe(gap.reason);
    }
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

// A degenerate primer has no Tm: the panel's table and its saved file show the dash the program
// shows, and the file reads it back withheld; every other primer's Tm is written to a tenth.
TEST_F(PTileDesignerVariants, ADegeneratePrimersTmIsWithheld)
{
    SKIP_WITHOUT_LAMBDA(genome);
    const PTileInputReader::Outcome read = ReadVariantSet(*genome);
    ASSERT_TRUE(read.reference) << read.error;
    const PTileDesign design = DefaultPanelOf(*read.reference);
    std::ostringstream table;
    PTileExport::WritePrimerTable(design, table);
    const std::string saved = PTileDesignFile::Format(design, "set.fa");
    int degenerate = 0;
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        const bool withheld = primer.degeneracy > 1;
        degenerate += withheld;
        EXPECT_EQ(primer.tm.has_value(), !withheld) << primer.name;
        const std::string row = table.str().substr(table.str().find(primer.name + "\t"));
        const std::string shown = withheld ? "\u2013" : primer.ShownTm();
        EXPECT_NE(row.substr(0, row.find('\n')).find("\t" + shown + "\t"), std::string::npos) << primer.name;
        const std::string line = saved.substr(saved.find((primer.forward ? "left\t" : "right\t") + primer.sequence));
        EXPECT_EQ(line.substr(0, line.find('\n')).find("\t\u2013\t") != std::string::npos, withheld) << primer.name;
    }
    EXPECT_GT(degenerate, 0);
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(saved, "set.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    for (std::size_t i = 0; i < design.GetPrimers().size(); ++i)
        EXPECT_EQ(loaded.design->GetPrimers()[i].tm.has_value(), design.GetPrimers()[i].tm.has_value()) << i;
}

}  // namespace
