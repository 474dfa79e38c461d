#include "support/ModelInForce.h"
#include "PTestDesignDocument.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct PenaltyCase {
    float freeEnergy;
    float weight;
    int rating;
};

class StructurePenaltyTest : public testing::TestWithParam<PenaltyCase> {};

TEST_P(StructurePenaltyTest, RoundsHalfUp)
{
    EXPECT_EQ(PCPrimer::StructurePenalty(GetParam().freeEnergy, GetParam().weight, 100), GetParam().rating);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, StructurePenaltyTest,
                         testing::Values(PenaltyCase{-2.1f, 1.4f, 97},   // 2.94 costs 3
                                         PenaltyCase{-12.0f, 1.5f, 82},  // 18.0 costs 18
                                         PenaltyCase{-5.3f, 1.7f, 91},   // 9.01 costs 9
                                         PenaltyCase{-1.0f, 0.5f, 99},   // 0.5 rounds up
                                         PenaltyCase{0.0f, 1.7f, 100},   // stable nothing
                                         PenaltyCase{2.5f, 1.7f, 100}));

TEST(PrimerRating, StartsFromHundredAndCountsTheMostStableOfEachKind)
{
    PTestDesignDocument document("");
    // A and C pair with nothing in the primer itself.
    PCPrimer clean(RWCString("CACACCACAACCACAC"), 0, 1, 0, 0);
    clean.Analyze(document, 0);
    EXPECT_EQ(clean.GetRating(), 100);

    // Hairpin -10.87, most stable dimer -14.37 (the others do not count).
    PCPrimer hairpin(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 0);
    hairpin.Analyze(document, 0);
    EXPECT_EQ(hairpin.GetRating(), 100 - 24 - 15);

    document.weights = RatingWeights{0, 0, 0};
    hairpin.SetAnalyzed(0);
    hairpin.Analyze(document, 0);
    EXPECT_EQ(hairpin.GetRating(), 100);

    document.weights = RatingWeights{10, 10, 10};
    hairpin.SetAnalyzed(0);
    hairpin.Analyze(document, 0);
    EXPECT_EQ(hairpin.GetRating(), 0);
}

// The primer lies whole a second time in the template, at 2: a site of 20 pairs reaching the
// 3' end. Its steps are 7 CA, 7 AC, 3 CC and 2 AA: 137300 cal/mol and 339.2 cal/(K mol), a
// stability of 137.3 - 298.15 x 0.3392 = 36.1675, so the site has -37.1675 with the 3' end's
// -1.0 and costs 37.1675 x 1.5 + 0.5 = 56.25, cut to 56.
TEST(PrimerRating, FalsePrimingSiteCostsItsWeight)
{
    const std::string primer = "CACACCACAACCACACAACC";
    PTestDesignDocument document("NN" + primer);
    PCPrimer analyzed(RWCString(primer), 40, 1, 0, 0);
    analyzed.Analyze(document, 0);
    ASSERT_TRUE(analyzed.GetHairpins()->isEmpty());
    ASSERT_TRUE(analyzed.GetDimers()->isEmpty());
    ASSERT_EQ(analyzed.GetFalsePrimingSites()->entries(), 1u);
    const float site = static_cast<const PStructure*>(analyzed.GetFalsePrimingSites()->first())->GetFreeEnergy();
    EXPECT_NEAR(site, -37.1675f, 0.0005f);
    EXPECT_EQ(analyzed.GetRating(), 44);
}

// A and C pair with nothing: an oligo of them has no structure of any kind, so every rating
// it earns is 100. At 61 bases, or with a degenerate letter, the unified model's alignment
// refuses it: nobody looked for its structures, and its rating is withheld (held as 0 so that
// it sorts last, shown as a dash) rather than the 100 of a primer found clean. The classic model
// looks at any length and any letter; there a degenerate primer's pair is rated 0 as before, not
// withheld: the primer has no Tm, held as 0, and the pair's difference of Tm costs every point.
TEST(PrimerRating, IsWithheldWhereTheModelLooksForNoStructure)
{
    const std::string sixty = [] {
        std::string letters;
        while (letters.size() < 60)
            letters += "CACACCACAA";
        return letters;
    }();
    const std::string sixtyOne = sixty + "C";
    const std::string degenerate = "CACACCACAMCCACACAACC";
    const std::string tooLong = "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
    const std::string notPlain = "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has M.";
    const struct {
        ThermodynamicModel model;
        const std::string& letters;
        const char* rating;
        std::string why;
        bool pairRatedAboveNone;
    } cases[] = {
        {ThermodynamicModel::unified, sixty, "100", "", true},
        {ThermodynamicModel::unified, sixtyOne, "–", tooLong, false},
        {ThermodynamicModel::unified, degenerate, "–", notPlain, false},
        {ThermodynamicModel::classic, sixty, "100", "", true},
        {ThermodynamicModel::classic, sixtyOne, "100", "", true},
        {ThermodynamicModel::classic, degenerate, "100", "", false},
    };
    const PTestDesignDocument document("");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters << (c.model == ThermodynamicModel::unified ? " unified" : " classic"));
        const ModelInForce model(c.model);
        PCPrimer primer(RWCString(c.letters), 0, 1, 0, 0);
        primer.Analyze(document, 0);
        const bool withheld = std::string(c.rating) == "–";
        EXPECT_EQ(primer.FormattedRating(), c.rating);
        EXPECT_EQ(primer.GetRating(), withheld ? 0 : 100);
        EXPECT_EQ(primer.IsRatingWithheld(), withheld);
        EXPECT_EQ(primer.WhyStructuresUnchecked(), c.why);

        // A pair with it has cross dimers nobody looked for either.
        PCPrimer antisense(RWCString("CACACCACAACCACACAACC"), 100, 0, 0, 0);
        const PPair pair(&primer, &antisense);
        EXPECT_EQ(pair.IsRatingWithheld(), withheld);
        EXPECT_EQ(pair.FormattedRating(), withheld ? "–" : std::to_string(pair.GetRating()));
        EXPECT_EQ(pair.GetRating() > 0, c.pairRatedAboveNone);
        EXPECT_EQ(pair.WhyCrossDimersUnchecked(), primer.WhyStructuresUnchecked());
    }
}

// The batch report and the printed structure lines of a primer whose structures were not looked
// for give the reason where they would say none was found, and a dash for the rating.
TEST(PrimerRating, TheBatchReportAndStructureLinesOfAnUncheckedPrimerGiveTheReason)
{
    const struct {
        std::string letters;
        std::string why;
    } cases[] = {
        {std::string(61, 'C'), "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61."},
        {"ACGTNACGTRACGTYACGTA", "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has N."},
    };
    const PTestDesignDocument document("");
    const ModelInForce model(ThermodynamicModel::unified);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        PCPrimer primer(RWCString(c.letters), 0, 1, 0, 0);
        primer.Analyze(document, 0);
        std::ostringstream structures;
        primer.WriteStructures(structures);
        EXPECT_EQ(structures.str(), c.why + "\n" + std::string(78, '-') + "\n");
        std::ostringstream row;
        primer.WriteResultRow(row);
        EXPECT_EQ(row.str().substr(0, row.str().find('\t')), "–");
        for (int kind = 0; kind < 3; ++kind) {
            RWOrdered lines;
            primer.GetStructureLines(lines, kind, 0, nullptr, 1);
            ASSERT_EQ(lines.entries(), 1u) << kind;
            EXPECT_EQ(static_cast<const RWCollectableString*>(lines.first())->str(), c.why) << kind;
            lines.clearAndDestroy();
        }
    }
}

}  // namespace
