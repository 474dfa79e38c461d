/*
 * Checks PPair, which joins a sense and an anti-sense primer: its rating, the cross dimers found
 * between the two, the text lines that show them, the figures of the product and the order of
 * pairs in a sorted list. Building a pair finds its dimers and, when a design document exists,
 * analyses the primers and rates the pair, so documents and conditions are set up first. The pair
 * refers to the caller's primers and does not copy them; after a change of their letters,
 * FindCrossDimers must run again. PCrossDimerSearch serves as the independent reference for the
 * energies.
 */
#include "PTestDesignDocument.h"
#include "StructureAt.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/CalcDuplexStability.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// An anti-sense primer from its 5' to 3' sequence.
PCPrimer Antisense(const std::string& sequence, int position = 0)
{
    // PCPrimer takes anti-sense letters from 3' to 5', the way they lie under the template, hence
    // the reversal. The third argument is 0 for anti-sense and 1 for sense.
    return PCPrimer(RWCString(std::string(sequence.rbegin(), sequence.rend())), position, 0, 0, 0);
}

PCPrimer Sense(const std::string& sequence, int position = 0)
{
    return PCPrimer(RWCString(sequence), position, 1, 0, 0);
}

AnalysisConditions UnifiedConditions()
{
    AnalysisConditions conditions;
    conditions.model = ThermodynamicModel::unified;
    conditions.monovalentMolar = 0.05;
    conditions.magnesiumMolar = 0.0015;
    conditions.nucleicAcidMolar = 250e-12f;
    return conditions;
}

std::string RandomBases(std::mt19937& random, int length)
{
    std::string bases;
    // The engine yields 32-bit numbers, so the remainder by 4 favours no base.
    for (int i = 0; i < length; ++i)
        bases += "ACGT"[random() % 4];
    return bases;
}

// The free energy of the first of the records, as the pair's rating read it when it kept them.
std::optional<float> FirstRecordsEnergy(const PCrossDimerSearch& search)
{
    std::unique_ptr<RWSortedVector> list;
    PStructureList::Fill(list, search.Find());
    const PStructure* first = PStructureList::MostStable(list.get());
    // The energy is copied out before Release, because first points at a record of the list. An
    // empty search gives no record and so nullopt.
    std::optional<float> energy = first ? std::optional<float>(first->GetFreeEnergy()) : std::nullopt;
    PStructureList::Release(list);
    return energy;
}

// Copies the texts, so the result stays valid after the caller has destroyed the lines. The cast
// requires every entry to be an RWCollectableString.
std::vector<std::string> Lines(const RWOrdered& lines)
{
    std::vector<std::string> texts;
    for (const RWCollectable* line : lines)
        texts.push_back(static_cast<const RWCollectableString*>(line)->str());
    return texts;
}

TEST(PairRating, WorkedExampleAndEdges)
{
    const PStructure dimer(-5.6f, 0, 0, "", "", "", " ", 0, 1, 0, 0);
    // The figures fit whole-number steps: 163 / 2 = 81, the difference of 2.7 degrees counts as 2
    // and costs 2 x 1.7 = 3.4, and 77.6 is cut to 77.
    EXPECT_EQ(PPair::PairRating(85, 78, 60.9f, 58.2f, std::nullopt, 2.0f), 77);
    // The dimer's 5.6 kcal/mol counts as 5 and is weighted by the last argument: 5 x 2.0 = 10
    // points less than the line above.
    EXPECT_EQ(PPair::PairRating(85, 78, 60.9f, 58.2f, dimer.GetFreeEnergy(), 2.0f), 67);
    EXPECT_EQ(PPair::PairRating(80, 80, 60.9f, 60.1f, std::nullopt, 1.3f), 80);  // 0.8 truncates to 0
    EXPECT_EQ(PPair::PairRating(80, 80, 60.5f, 59.5f, std::nullopt, 1.3f), 78);  // 80 - 1.7
    EXPECT_EQ(PPair::PairRating(80, 80, 59.5f, 60.5f, std::nullopt, 1.3f), 78);
    const PStructure weak(-0.9f, 0, 0, "", "", "", " ", 0, 1, 0, 0);
    // An energy of -0.9 has no whole kcal/mol, so it costs nothing.
    EXPECT_EQ(PPair::PairRating(80, 80, 60.0f, 60.0f, weak.GetFreeEnergy(), 1.3f), 80);
    EXPECT_EQ(PPair::PairRating(0, 1, 60.0f, 60.0f, std::nullopt, 1.3f), 0);
    // The deductions far exceed the mean of 10; the rating stops at 0 and does not go negative.
    EXPECT_EQ(PPair::PairRating(10, 10, 90.0f, 30.0f, dimer.GetFreeEnergy(), 1.3f), 0);
}

TEST(PairRating, WithoutDesignDocumentTheRatingIsZero)
{
    PCPrimer sense = Sense("ACGTTGCAAGGCTTAG");
    PCPrimer antisense = Antisense("TTGCAAGCGGATCCT");
    // No document exists here, so the primers stay unanalysed, but the search for cross dimers
    // needs none and still leaves a list.
    const PPair pair(&sense, &antisense);
    EXPECT_EQ(pair.GetRating(), 0);
    EXPECT_FALSE(sense.IsAnalyzed());
    ASSERT_NE(pair.GetCrossDimers(), nullptr);
}

TEST(PairRating, AnalysesBothPrimersAndRatesThePair)
{
    const PTestDesignDocument document("");
    PCPrimer sense = Sense("ACGTTGCAAGGCTTAG");
    PCPrimer antisense = Antisense("TTGCAAGCGGATCCT");
    const PPair pair(&sense, &antisense);
    ASSERT_TRUE(sense.IsAnalyzed());
    ASSERT_TRUE(antisense.IsAnalyzed());
    // Rebuilds the rating from the analysed primers and the first dimer, which is the most stable
    // one because the list is sorted.
    EXPECT_EQ(pair.GetRating(),
              PPair::PairRating(sense.GetRating(), antisense.GetRating(), sense.GetTm(), antisense.GetTm(),
                                static_cast<const PStructure*>(pair.GetCrossDimers()->first())->GetFreeEnergy(), 1.3f));
    PCPrimer alone = Sense("ACGTTGCAAGGCTTAG");
    // A missing partner gives rating 0, yet the primer that is there gets analysed all the same.
    EXPECT_EQ(PPair(&alone, nullptr).GetRating(), 0);
    EXPECT_TRUE(alone.IsAnalyzed());
}

TEST(CrossDimers, WorkedExample)
{
    PCPrimer sense = Sense("GCTAGCATCGGATCC");
    PCPrimer antisense = Antisense("TTGCAAGCGGATCCT");
    const PPair pair(&sense, &antisense);
    const RWSortedVector* dimers = pair.GetCrossDimers();
    ASSERT_EQ(dimers->entries(), 2u);
    const PStructure& joined = StructureAt(dimers, 0);
    EXPECT_EQ(joined.GetPairedLength(), 6);
    EXPECT_EQ(joined.GetThreePrimeFlag(), 1);
    // CalcDuplexStability is positive, so its sign is turned. Both dimers of this example carry
    // the 3' flag and lie a further 1.0 kcal/mol lower.
    EXPECT_NEAR(joined.GetFreeEnergy(), -CalcDuplexStability("GGATCC", 298.15f) - 1.0f, 1e-5);
    EXPECT_EQ(joined.GetLine1(), "5' GCTAGCATCGGATCC 3'");
    // The anti-sense primer is shifted by 8: its CCTAGG, read from 3' to 5', starts at index 1 and
    // faces GGATCC at index 9 of the sense primer, up to that primer's last base.
    EXPECT_EQ(joined.GetLine2(), "        3' TCCTAGGCGAACGTT 5'");
    EXPECT_EQ(joined.GetLine3(), "            ||||||");
    EXPECT_EQ(joined.GetLine4(), " ");
    EXPECT_EQ(joined.GetFirstMarker(), 1);
    EXPECT_EQ(joined.GetSecondMarker(), 0);
    const PStructure& inner = StructureAt(dimers, 1);
    EXPECT_EQ(inner.GetPairedLength(), 3);
    // The flag does not need a run that touches the end: ATC faces TAG, which begins at the fourth
    // base from the anti-sense 3' end.
    EXPECT_EQ(inner.GetThreePrimeFlag(), 1);
    EXPECT_NEAR(inner.GetFreeEnergy(), -CalcDuplexStability("ATC", 298.15f) - 1.0f, 1e-5);
    EXPECT_EQ(inner.GetLine2(), "   3' TCCTAGGCGAACGTT 5'");
    // Bars mark the run that the record counts, @ marks other bases that happen to pair at this
    // offset. Here the shift is 3 and the bars cover sense indices 6 to 8.
    EXPECT_EQ(inner.GetLine3(), "      @@ ||| @ @  ");
}

// The design window changes its pair's primers in place; the dimers follow the new letters.
TEST(CrossDimers, AreFoundAgainForPrimersThatChanged)
{
    PCPrimer sense = Sense("GCTAGCATCGGATCC");
    PCPrimer antisense = Antisense("TTGCAAGCGGATCCT");
    PPair pair(&sense, &antisense);
    ASSERT_EQ(pair.GetCrossDimers()->entries(), 2u);
    // A against C: no base of one pairs with the other.
    sense = Sense("AAAAAAAAAAAAAAA");
    antisense = Antisense("CCCCCCCCCCCCCCC");
    // Assigning to the primers does not touch the list the pair already has; this call replaces
    // it.
    pair.FindCrossDimers();
    EXPECT_TRUE(pair.GetCrossDimers()->isEmpty());
    // Fifteen bases against their complement: every placement pairs over its whole overlap,
    // offsets -12 to 12, but the three-base overlap at -12 reaches neither 3' end.
    antisense = Antisense("TTTTTTTTTTTTTTT");
    pair.FindCrossDimers();
    // 25 offsets less the one at -12 leave 24. The first record is offset 0, where all 15 bases
    // pair.
    ASSERT_EQ(pair.GetCrossDimers()->entries(), 24u);
    EXPECT_EQ(StructureAt(pair.GetCrossDimers(), 0).GetPairedLength(), 15);
}

TEST(CrossDimers, OffsetsAtBothEnds)
{
    // Four bases at the sense primer's 5' end face the anti-sense 5' end.
    PCPrimer fivePrimeSense = Sense("TACCNNNNNNNNNN");
    // The N letters pair with nothing but bring the primers to 14 letters, above the minimum of
    // ten. The four paired bases lie at offset -10, which is why the sense line is the indented
    // one.
    PCPrimer fivePrimeAntisense = Antisense("GGTANNNNNNNNNN");
    const PPair fivePrime(&fivePrimeSense, &fivePrimeAntisense);
    ASSERT_EQ(fivePrime.GetCrossDimers()->entries(), 1u);
    const PStructure& first = StructureAt(fivePrime.GetCrossDimers(), 0);
    EXPECT_EQ(first.GetThreePrimeFlag(), 0);
    EXPECT_EQ(first.GetLine1(), "          5' TACCNNNNNNNNNN 3'");
    EXPECT_EQ(first.GetLine2(), "3' NNNNNNNNNNATGG 5'");
    EXPECT_EQ(first.GetLine3(), "             ||||");

    // Three bases joining the two 3' ends at the last offset.
    PCPrimer threePrimeSense = Sense("NNNNNNNNNNNTAC");
    // Three bases are enough here because they join the 3' ends; the offset is 14 - 3 = 11.
    PCPrimer threePrimeAntisense = Antisense("NNNNNNNNNNNGTA");
    const PPair threePrime(&threePrimeSense, &threePrimeAntisense);
    ASSERT_EQ(threePrime.GetCrossDimers()->entries(), 1u);
    const PStructure& last = StructureAt(threePrime.GetCrossDimers(), 0);
    EXPECT_EQ(last.GetPairedLength(), 3);
    EXPECT_EQ(last.GetThreePrimeFlag(), 1);
    EXPECT_EQ(last.GetLine1(), "5' NNNNNNNNNNNTAC 3'");
    EXPECT_EQ(last.GetLine2(), "           3' ATGNNNNNNNNNNN 5'");
    EXPECT_EQ(last.GetLine3(), "              |||");
}

TEST(CrossDimers, RunsAwayFromTheEnds)
{
    // Three complementary bases in the middle of both: no cross dimer.
    PCPrimer threeSense = Sense("NNNNNGCANNNNNN");
    PCPrimer threeAntisense = Antisense("NNNNNTGCNNNNNN");
    EXPECT_TRUE(PPair(&threeSense, &threeAntisense).GetCrossDimers()->isEmpty());
    // Five in the middle: a cross dimer without the 3'-end flag.
    PCPrimer fiveSense = Sense("NNNNNGCATGNNNNN");
    PCPrimer fiveAntisense = Antisense("NNNNNCATGCNNNNN");
    const PPair five(&fiveSense, &fiveAntisense);
    ASSERT_EQ(five.GetCrossDimers()->entries(), 1u);
    EXPECT_EQ(StructureAt(five.GetCrossDimers(), 0).GetPairedLength(), 5);
    EXPECT_EQ(StructureAt(five.GetCrossDimers(), 0).GetThreePrimeFlag(), 0);
    // Degenerate letters never pair, nor primers under ten bases.
    PCPrimer degenerate = Sense("NRYNRYNRYNRY");
    PCPrimer degenerateToo = Antisense("NRYNRYNRYNRY");
    EXPECT_TRUE(PPair(&degenerate, &degenerateToo).GetCrossDimers()->isEmpty());
    // These two are full reverse complements of each other, so it is their nine letters that rule
    // them out.
    PCPrimer shortSense = Sense("GGATCCGGA");
    PCPrimer shortAntisense = Antisense("TCCGGATCC");
    EXPECT_TRUE(PPair(&shortSense, &shortAntisense).GetCrossDimers()->isEmpty());
}

TEST(CrossDimers, OnlyTheFirstQualifyingRunOfAnOffsetCounts)
{
    // At offset 0 two runs of four qualify; the one nearer the sense 5' end is taken.
    PCPrimer sense = Sense("GCATNNGGCCNNNN");
    PCPrimer antisense = Antisense("NNNNGGCCNNATGC");
    const PPair pair(&sense, &antisense);
    ASSERT_EQ(pair.GetCrossDimers()->entries(), 1u);
    EXPECT_EQ(StructureAt(pair.GetCrossDimers(), 0).GetLine3(), "   ||||  @@@@    ");
}

// Random oligos, some given a stretch of the other's complement so that they pair well at or
// away from their 3' ends.
TEST(CrossDimers, TheMostStableEnergyIsTheFirstRecordsUnderBothModels)
{
    std::mt19937 random(7);
    AnalysisConditions classic;
    classic.model = ThermodynamicModel::classic;
    for (const AnalysisConditions& conditions : {classic, UnifiedConditions()}) {
        for (int round = 0; round < 150; ++round) {
            // Lengths run from 15 to 30, enough for the stretches copied below to fit at either
            // end of both primers.
            std::string sense = RandomBases(random, 15 + int(random() % 16));
            std::string antisense = RandomBases(random, 15 + int(random() % 16));
            // Gives the anti-sense 5' end the reverse complement of the last eight sense letters,
            // so the run reaches the sense 3' end.
            if (round % 3 == 1)
                antisense.replace(0, 8, ComplementStrand(std::string(sense.rbegin(), sense.rbegin() + 8)));
            // Takes the sixth to eleventh letters from the sense 3' end and puts their reverse
            // complement at index 4, which keeps the run of six away from both 3' ends. The
            // remaining third of the rounds stays purely random.
            if (round % 3 == 2)
                antisense.replace(4, 6, ComplementStrand(std::string(sense.rbegin() + 5, sense.rbegin() + 11)));
            const PCrossDimerSearch search(sense, antisense, 1, 0, conditions);
            // Two empty optionals compare equal, so rounds without a dimer are checked as well.
            // The energies must agree exactly.
            EXPECT_EQ(search.MostStableEnergy(), FirstRecordsEnergy(search)) << sense << " " << antisense;
        }
        // A does not pair with A at any offset, so there is no energy to report, which differs
        // from an energy of 0.
        const PCrossDimerSearch none("AAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAA", 1, 0, conditions);
        EXPECT_EQ(none.MostStableEnergy(), std::nullopt);
    }
}

// Under the unified model the pair is rated by the aligned cross dimer; its records, made when
// first asked for, are those of the letters the primers had when they were found.
TEST(CrossDimers, AreThoseOfTheLettersTheyWereFoundFor)
{
    const PTestDesignDocument document("");
    // Set before the pair is built, since the constructor already rates it under the current
    // conditions.
    PAnalysisSettings::Current().SetConditions(UnifiedConditions());
    PCPrimer sense = Sense("GCGCGCGCAATTTTTTACG");
    PCPrimer antisense = Antisense("GCGCGCGCAAAACGT");
    PPair pair(&sense, &antisense);
    // A separate search over the same letters, given from 5' to 3' for both primers, supplies the
    // expected energy and records.
    const PCrossDimerSearch found("GCGCGCGCAATTTTTTACG", "GCGCGCGCAAAACGT", 1, 0, UnifiedConditions());
    const std::optional<float> energy = FirstRecordsEnergy(found);
    // The energy is dereferenced further down, so an empty one has to end the test here.
    ASSERT_TRUE(energy);
    EXPECT_EQ(pair.GetRating(), PPair::PairRating(sense.GetRating(), antisense.GetRating(), sense.GetTm(),
                                                  antisense.GetTm(), energy, 1.3f));
    // Changes the letters before the records are first read. They must still describe the old
    // primer, whose dimer went into the rating.
    sense = Sense("AAAAAAAAAAAAAAA");
    ASSERT_EQ(pair.GetCrossDimers()->entries(), found.Find().size());
    EXPECT_EQ(StructureAt(pair.GetCrossDimers(), 0).GetFreeEnergy(), *energy);
    EXPECT_EQ(StructureAt(pair.GetCrossDimers(), 0).GetLine1(), found.Find().front()->GetLine1());
    pair.FindCrossDimers();
    const PCrossDimerSearch changed("AAAAAAAAAAAAAAA", "GCGCGCGCAAAACGT", 1, 0, UnifiedConditions());
    EXPECT_EQ(pair.GetCrossDimers()->entries(), changed.Find().size());
    // Shows that old and new letters differ in energy; otherwise the checks above could not tell
    // which ones were used.
    EXPECT_NE(FirstRecordsEnergy(changed), energy);
}

TEST(CrossDimers, TextLines)
{
    PCPrimer sense = Sense("GCTAGCATCGGATCC");
    PCPrimer antisense = Antisense("TTGCAAGCGGATCCT");
    const PPair pair(&sense, &antisense);
    RWOrdered first;
    // A null list stands for the pair's own dimers. Index 0 is introduced by the heading for the
    // most stable dimer; a later index starts directly with its own lines.
    pair.GetCrossDimerLines(first, nullptr, 0);
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"Most stable cross dimer:", "D",
                                                      "G =-11.8  [kcals/mol] (3' Cross dimer)",
                                                      "5' GCTAGCATCGGATCC 3'", "", " ",
                                                      "            ||||||", "        3' TCCTAGGCGAACGTT 5'", ""}));
    RWOrdered second;
    pair.GetCrossDimerLines(second, nullptr, 1);
    EXPECT_EQ(Lines(second).front(), "D");
    // The lines are objects handed to the caller, who has to destroy them; clearing the list alone
    // would leak them.
    first.clearAndDestroy();
    second.clearAndDestroy();

    RWOrdered none;
    const RWSortedVector empty;
    // A list that is given but empty is not the same as null: it yields the single line saying
    // that nothing was found.
    pair.GetCrossDimerLines(none, &empty, 0);
    EXPECT_EQ(Lines(none), std::vector<std::string>{"No cross dimers found"});
    none.clearAndDestroy();
}

class ProductTest : public testing::Test {
protected:
    static PAnalysisSettings& Settings() { return PAnalysisSettings::Current(); }
};

TEST_F(ProductTest, WorkedExample)
{
    // The length term is 500 / length in whole numbers: 2 for 200 letters and 0 for 600, hence the
    // 2 degrees between these two lines.
    EXPECT_NEAR(PPair::ProductTm(50.0f, 200, 0.05f), 78.15, 0.005);
    EXPECT_NEAR(PPair::ProductTm(50.0f, 600, 0.05f), 80.15, 0.005);
    // The value fits 0.3 x 56 + 0.7 x 78.15 - 25 = 46.51. For 0 and 20 the same sum is -11, and
    // the result is held at 0.
    EXPECT_NEAR(PPair::AnnealingTemp(56.0f, float(PPair::ProductTm(50.0f, 200, 0.05f))), 46.51f, 0.005f);
    EXPECT_EQ(PPair::AnnealingTemp(0.0f, 20.0f), 0.0f);
}

TEST_F(ProductTest, LengthTermIsAWholeQuotient)
{
    const double noLengthTerm = PPair::ProductTm(40.0f, 1000, 1.0f);
    EXPECT_NEAR(noLengthTerm - PPair::ProductTm(40.0f, 500, 1.0f), 1.0, 1e-9);
    // 500 / 501 is 0 as a whole quotient, so one letter more than 500 removes the full degree.
    EXPECT_NEAR(noLengthTerm - PPair::ProductTm(40.0f, 501, 1.0f), 0.0, 1e-9);
    EXPECT_NEAR(noLengthTerm - PPair::ProductTm(40.0f, 250, 1.0f), 2.0, 1e-9);
}

TEST_F(ProductTest, ProductOfTheTemplateStretch)
{
    const std::string text = std::string(100, 'A') + std::string(100, 'N') + std::string(100, 'T');
    const PTestDesignDocument document(text);
    PCPrimer atSense = Sense(text.substr(0, 20), 0);
    // A position is the lowest template index a primer covers, for both strands. This one covers
    // 80 to 99, so the product runs from 0 to 99 and is 100 letters long.
    PCPrimer atAntisense = Antisense(ComplementStrand(text.substr(80, 20)), 80);
    PPair atOnly(&atSense, &atAntisense);
    EXPECT_EQ(atOnly.GetProductLength(), 100);
    atOnly.CalcProductProperties();
    EXPECT_EQ(atOnly.GetProductGcPercent(), 0.0f);
    EXPECT_NEAR(atOnly.GetProductTm(), PPair::ProductTm(0.0f, 100, 1.0f), 1e-4);

    PCPrimer nSense = Sense(text.substr(100, 20), 100);
    PCPrimer nAntisense = Antisense(ComplementStrand(text.substr(180, 20)), 180);
    PPair nOnly(&nSense, &nAntisense);
    nOnly.CalcProductProperties();
    // N counts as half a G or C, so a stretch of nothing but N comes to 50 percent.
    EXPECT_EQ(nOnly.GetProductGcPercent(), 50.0f);

    // A product that runs past the template gets no figures.
    PCPrimer beyond = Antisense("ACGTACGTACGTACGTACGT", 290);
    PPair outside(&atSense, &beyond);
    outside.CalcProductProperties();
    EXPECT_EQ(outside.GetProductTm(), 0.0f);
}

// Builds four pairs under a document whose sort criterion the tests change. The document is
// declared first, so it exists when the constructor rates the pairs. The pairs are declared last
// and are thus destroyed before the primers they point to. The primers are held through
// unique_ptr, which keeps their addresses fixed while the vectors grow.
class PairOrderTest : public testing::Test {
protected:
    PairOrderTest() : document("")
    {
        for (int i = 0; i < 4; ++i) {
            senses.push_back(std::make_unique<PCPrimer>(RWCString("ACGTTGCAAGGCTTAG"), i, 1, 0, 0));
            // Built without the Antisense helper, so these letters read from 3' to 5'. With
            // lengths of 20, 15, 20 and 15 the products come to 120, 124, 138 and 142 letters, all
            // different.
            antisenses.push_back(std::make_unique<PCPrimer>(RWCString(antisenseLetters[i]), 100 + 10 * i, 0, 0, 0));
            pairs.push_back(std::make_unique<PPair>(senses.back().get(), antisenses.back().get()));
        }
    }

    // The order arises on insertion from compareTo, which follows the document's current
    // criterion, so the criterion must be set before this call.
    std::vector<const PPair*> Sorted() const
    {
        RWSortedVector list;
        for (const auto& pair : pairs)
            list.insert(pair.get());
        std::vector<const PPair*> order;
        for (const RWCollectable* pair : list)
            order.push_back(static_cast<const PPair*>(pair));
        // Drops the pointers without destroying the pairs, which belong to the fixture.
        list.clear();
        return order;
    }

    std::vector<const PPair*> Inserted() const
    {
        std::vector<const PPair*> order;
        for (const auto& pair : pairs)
            order.push_back(pair.get());
        return order;
    }

    static constexpr const char* antisenseLetters[4] = {"GATCCGTTTTCGGATCCAAG", "TTGCAAGCGGATCCT",
                                                        "CCTAGGCTTTTGCCTAGGTT", "TCCTAGGCGAACGTT"};
    PTestDesignDocument document;
    std::vector<std::unique_ptr<PCPrimer>> senses;
    std::vector<std::unique_ptr<PCPrimer>> antisenses;
    std::vector<std::unique_ptr<PPair>> pairs;
};

TEST_F(PairOrderTest, PrimerCriteriaKeepTheInsertionOrder)
{
    // Under these criteria the pairs must not be reordered among themselves, so the list shows
    // them as they were inserted.
    for (int criterion : {2, 3, 4, 5}) {
        document.sortCriterion = criterion;
        EXPECT_EQ(Sorted(), Inserted());
        EXPECT_EQ(pairs[0]->compareTo(pairs[0].get()), 0);
    }
}

TEST_F(PairOrderTest, PairCriteriaSortHigherFirstAndKeepTiesInOrder)
{
    document.sortCriterion = 6;
    std::vector<const PPair*> byProduct = Sorted();
    // The strict comparison is possible because no two products are equally long; the result is
    // the reverse of the insertion order.
    for (std::size_t i = 1; i < byProduct.size(); ++i)
        EXPECT_GT(byProduct[i - 1]->GetProductLength(), byProduct[i]->GetProductLength());

    document.sortCriterion = 1;
    const std::vector<const PPair*> byRating = Sorted();
    for (std::size_t i = 1; i < byRating.size(); ++i) {
        EXPECT_GE(byRating[i - 1]->GetRating(), byRating[i]->GetRating());
        if (byRating[i - 1]->GetRating() == byRating[i]->GetRating()) {
            // The sense position equals the insertion index, so a rising position among equal
            // ratings shows that ties kept their order.
            EXPECT_LT(byRating[i - 1]->GetSense()->GetPosition(), byRating[i]->GetSense()->GetPosition());
        }
    }
}

}  // namespace
