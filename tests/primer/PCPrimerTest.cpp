#include "PTestDesignDocument.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPrimerLengthError.h"
#include "primer/PStructure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrimerRecord, AntisenseLettersLieThreeToFivePrime)
{
    const PCPrimer antisense(RWCString("ACGTTGCAAGGCTT"), 5, 0, 0, 0);
    EXPECT_EQ(antisense.GetSequence(), "TTCGGAACGTTGCA");
    EXPECT_EQ(antisense.GetSequence3to5(), "ACGTTGCAAGGCTT");
    EXPECT_EQ(antisense.GetPosition(), 5);
    const PCPrimer sense(RWCString("ACGTTGCAAGGCTT"), 5, 1, 0, 0);
    EXPECT_EQ(sense.GetSequence(), "ACGTTGCAAGGCTT");
    EXPECT_EQ(sense.GetSequence3to5(), "TTCGGAACGTTGCA");
}

TEST(PrimerRecord, RangeConstructorCutsTheText)
{
    const std::string text = "AAACCCGGGTTTACGTACGTACGTACGTACGTACGTACGT";
    const PCPrimer sense(3, 12, text, 1, 0, 0);
    EXPECT_EQ(sense.GetSequence(), "CCCGGGTTTACG");
    EXPECT_EQ(sense.GetPosition(), 3);
    const PCPrimer antisense(3, 12, text, 0, 0, 0);
    EXPECT_EQ(antisense.GetSequence(), "GCATTTGGGCCC");
    // Copying stops at a terminating zero and at the end of the text.
    EXPECT_EQ(PCPrimer(0, 12, std::string_view("ACGTACGTAC\0GG", 13), 1, 0, 0).GetSequence(), "ACGTACGTAC");
    EXPECT_EQ(PCPrimer(36, 12, text, 1, 0, 0).GetSequence(), "ACGT");
    EXPECT_EQ(PCPrimer(50, 12, text, 1, 0, 0).GetSequence(), "");
}

TEST(PrimerRecord, OnlyAnalyseFlagOneAnalysesAgainstTheOpenDocument)
{
    {
        const PTestDesignDocument document("ACGTACGTACGTACGT");
        EXPECT_TRUE(PCPrimer(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 1).IsAnalyzed());
        EXPECT_FALSE(PCPrimer(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 2).IsAnalyzed());
    }
    // Without a design document the primer gets its properties only.
    const PCPrimer alone(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 1);
    EXPECT_FALSE(alone.IsAnalyzed());
    EXPECT_GT(alone.GetTm(), 0.0f);
}

TEST(PrimerRecord, NamedConstructorKeepsNameMarkAndCarriedFlag)
{
    const RWCString name("p1");
    const PCPrimer primer(&name, RWCString("ACGTTGCAAGGCTT"), 7, 1, 3, 5);
    ASSERT_NE(primer.GetName(), nullptr);
    EXPECT_EQ(*primer.GetName(), "p1");
    EXPECT_EQ(primer.GetMark(), 3);
    EXPECT_EQ(primer.GetCarriedFlag(), 5);
    EXPECT_GT(primer.GetGcPercent(), 0.0f);
    EXPECT_EQ(PCPrimer().GetMark(), 1);
    EXPECT_EQ(PCPrimer().GetDegeneracy(), 1.0f);
}

TEST(PrimerRecord, SeventyOneLettersAreKeptAndSeventyTwoRefused)
{
    const RWCString seventyOne(std::string(71, 'A'));
    const RWCString seventyTwo(std::string(72, 'A'));
    EXPECT_EQ(PCPrimer(seventyOne, 0, 1, 0, 0).GetSequence(), seventyOne);
    EXPECT_EQ(PCPrimer(nullptr, seventyOne, 0, 1, 1, 0).GetSequence(), seventyOne);
    EXPECT_EQ(PCPrimer(0, 71, seventyOne.str(), 1, 0, 0).GetSequence(), seventyOne);
    EXPECT_THROW(PCPrimer(seventyTwo, 0, 1, 0, 0), PPrimerLengthError);
    EXPECT_THROW(PCPrimer(nullptr, seventyTwo, 0, 1, 1, 0), PPrimerLengthError);
    EXPECT_THROW(PCPrimer(0, 72, seventyTwo.str(), 1, 0, 0), PPrimerLengthError);
    try {
        PCPrimer(seventyTwo, 0, 1, 0, 0);
        ADD_FAILURE() << "72 letters were taken";
    } catch (const PPrimerLengthError& error) {
        EXPECT_STREQ(error.what(), "A primer can have at most 71 letters; this one has 72.");
    }
}

TEST(PrimerRecord, PrimerOfSeventyOneLettersIsFullyAnalysed)
{
    // A hairpin at the 3' end of a 71-letter primer on a template that holds it.
    const std::string primerLetters = std::string(48, 'A') + "CAGTCGGATCCGTTTTCGGATCC";
    ASSERT_EQ(primerLetters.size(), 71u);
    const PTestDesignDocument document("TTTTT" + primerLetters + "TTTTT");
    PCPrimer primer(RWCString(primerLetters), 5, 1, 0, 1);
    ASSERT_TRUE(primer.IsAnalyzed());
    EXPECT_GT(primer.GetTm(), 0.0f);
    EXPECT_GT(primer.GetGcPercent(), 0.0f);
    EXPECT_GT(primer.GetNmolesPerOD(), 0.0f);
    EXPECT_GT(primer.GetMolecularWeight(), 0.0f);
    std::string reverseComplement;
    for (auto letter = primerLetters.rbegin(); letter != primerLetters.rend(); ++letter) {
        reverseComplement += std::string("TGCA")[std::string("ACGT").find(*letter)];
    }
    EXPECT_EQ(primer.GetReverseComplement(), RWCString(reverseComplement));
    EXPECT_FALSE(primer.GetHairpins()->isEmpty());
    EXPECT_FALSE(primer.GetFalsePrimingSites()->isEmpty()) << "the template holds the primer";
}

TEST(PrimerRecord, CopiesOwnTheirStructuresAndName)
{
    const PTestDesignDocument document("");
    const RWCString name("hairpin");
    PCPrimer analyzed(&name, RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 1, 0);
    analyzed.Analyze(document, 0);
    const PCPrimer copied(analyzed);
    ASSERT_TRUE(copied.IsAnalyzed());
    ASSERT_EQ(copied.GetDimers()->entries(), 3u);
    EXPECT_NE(copied.GetDimers()->first(), analyzed.GetDimers()->first());
    EXPECT_EQ(static_cast<const PStructure*>(copied.GetDimers()->first())->GetLine1(),
              static_cast<const PStructure*>(analyzed.GetDimers()->first())->GetLine1());
    EXPECT_NE(copied.GetName(), analyzed.GetName());
    EXPECT_EQ(copied.GetRating(), analyzed.GetRating());

    const PCPrimer unanalysed(RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 0, 0);
    const PCPrimer plainCopy(unanalysed);
    EXPECT_FALSE(plainCopy.IsAnalyzed());
    EXPECT_EQ(plainCopy.GetHairpins(), nullptr);
}

TEST(PrimerRecord, AssignmentReplacesNameAndStructures)
{
    const PTestDesignDocument document("");
    const RWCString name("named");
    PCPrimer target(&name, RWCString("GGATCCGTTTTCGGATCCAA"), 0, 1, 1, 0);
    target.Analyze(document, 0);
    const PCPrimer source(RWCString("ACGTTGCAAGGCTTAG"), 9, 0, 4, 0);
    target = source;
    EXPECT_EQ(target.GetName(), nullptr);
    EXPECT_FALSE(target.IsAnalyzed());
    EXPECT_EQ(target.GetDimers(), nullptr);
    EXPECT_TRUE(target.IsSamePrimer(source));
    EXPECT_EQ(target.GetCarriedFlag(), 4);
    PCPrimer& self = target;
    target = self;
    EXPECT_TRUE(target.IsSamePrimer(source));
}

TEST(PrimerRecord, SamePrimerNeedsLettersPositionAndStrand)
{
    const PCPrimer sense(RWCString("ACGTTGCAAGGCTT"), 10, 1, 0, 0);
    EXPECT_TRUE(sense.IsSamePrimer(PCPrimer(RWCString("ACGTTGCAAGGCTT"), 10, 1, 7, 0)));
    EXPECT_FALSE(sense.IsSamePrimer(PCPrimer(RWCString("TTCGGAACGTTGCA"), 10, 0, 0, 0)));
    EXPECT_FALSE(sense.IsSamePrimer(PCPrimer(RWCString("ACGTTGCAAGGCTT"), 11, 1, 0, 0)));
}

TEST(PrimerRecord, SeqNoIsTheUsersNumberOfTheFivePrimeBase)
{
    const PCPrimer antisense(RWCString(std::string(20, 'A')), 100, 0, 0, 0);
    EXPECT_EQ(antisense.GetSeqNo(1), 120);
    EXPECT_EQ(antisense.GetSeqNo(-150), -31);
    const PCPrimer sense(RWCString(std::string(20, 'A')), 119, 1, 0, 0);
    EXPECT_EQ(sense.GetSeqNo(1), 120);
    EXPECT_EQ(sense.GetSeqNo(-119), 1);
}

class PrimerOrderTest : public testing::Test {
protected:
    PrimerOrderTest() : document("") {}
    ~PrimerOrderTest() override
    {
        PCPrimer::SetSortByName(0);
        PCPrimer::SetSortByCriterion(0);
    }

    static PCPrimer Named(const char* name, int position = 0)
    {
        const RWCString text(name ? name : "");
        return PCPrimer(name ? &text : nullptr, RWCString("ACGTACGTACGT"), position, 1, 1, 0);
    }

    PTestDesignDocument document;
};

TEST_F(PrimerOrderTest, ByName)
{
    PCPrimer::SetSortByName(1);
    const PCPrimer unnamed = Named(nullptr, 5);
    const PCPrimer earlier = Named(nullptr, 2);
    const PCPrimer a = Named("A");
    const PCPrimer upper = Named("AB", 1);
    const PCPrimer lower = Named("Ab");
    const PCPrimer upperElsewhere = Named("AB", 9);
    EXPECT_LT(unnamed.compareTo(&a), 0);
    EXPECT_GT(a.compareTo(&unnamed), 0);
    EXPECT_GT(unnamed.compareTo(&earlier), 0);  // on to the position
    EXPECT_LT(upper.compareTo(&lower), 0);
    EXPECT_EQ(upper.compareTo(&upperElsewhere), 0);
}

TEST_F(PrimerOrderTest, ByCriterion)
{
    PCPrimer::SetSortByCriterion(1);
    PCPrimer high(RWCString("ACGTACGTACGTAAAA"), 30, 1, 0, 0);
    PCPrimer low(RWCString("ACGTACGTACGT"), 10, 1, 0, 0);
    for (PCPrimer* primer : {&high, &low})
        primer->Analyze(document, 0);
    document.sortCriterion = 2;
    EXPECT_LT(low.compareTo(&high), 0);
    document.sortCriterion = 3;
    EXPECT_LT(high.compareTo(&low), 0);
    // Tm and GC%: the higher value sorts first.
    document.sortCriterion = 4;
    ASSERT_GT(high.GetTm(), low.GetTm());
    EXPECT_LT(high.compareTo(&low), 0);
    EXPECT_GT(low.compareTo(&high), 0);
    document.sortCriterion = 5;
    ASSERT_GT(low.GetGcPercent(), high.GetGcPercent());
    EXPECT_LT(low.compareTo(&high), 0);
    EXPECT_GT(high.compareTo(&low), 0);
    document.sortCriterion = 9;  // falls through to position
    EXPECT_LT(low.compareTo(&high), 0);
}

TEST_F(PrimerOrderTest, ByRatingWithEqualRatingsEqual)
{
    PCPrimer::SetSortByCriterion(1);
    document.sortCriterion = 1;
    PCPrimer first(RWCString("ACGTTGCAAGGCTTAG"), 3, 1, 0, 0);
    PCPrimer second(RWCString("ACGTTGCAAGGCTTAG"), 40, 1, 0, 0);
    PCPrimer hairpin(RWCString("GGATCCGTTTTCGGATCCAA"), 1, 1, 0, 0);
    for (PCPrimer* primer : {&first, &second, &hairpin})
        primer->Analyze(document, 0);
    ASSERT_GT(first.GetRating(), hairpin.GetRating());
    EXPECT_LT(first.compareTo(&hairpin), 0);
    EXPECT_EQ(first.compareTo(&second), 0);
}

TEST_F(PrimerOrderTest, ByPositionThenLetters)
{
    const PCPrimer acg(RWCString("ACGAAAAAAA"), 10, 1, 0, 0);
    const PCPrimer act(RWCString("ACTAAAAAAA"), 10, 1, 0, 0);
    EXPECT_LT(acg.compareTo(&act), 0);
    EXPECT_GT(act.compareTo(&acg), 0);
    EXPECT_LT(PCPrimer(RWCString("T"), 9, 1, 0, 0).compareTo(&acg), 0);
}

TEST_F(PrimerOrderTest, CriterionWithoutDesignDocumentFallsBackToPosition)
{
    PCPrimer::SetSortByCriterion(1);
    PAnalysisSettings::Current().SetDesignDocument(nullptr);
    const PCPrimer left(RWCString("ACGAAAAAAA"), 1, 1, 0, 0);
    const PCPrimer right(RWCString("ACGAAAAAAA"), 2, 1, 0, 0);
    EXPECT_LT(left.compareTo(&right), 0);
}

}  // namespace
