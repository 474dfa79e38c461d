/*
 * Runs the structure search on small primers and compares the hairpins, dimers and false priming
 * sites it finds with worked results. Each test first builds a design document, which becomes the
 * open one and supplies the template, then analyses a primer against it and reads the sorted
 * lists. An empty template leaves only the structures a primer forms with itself. The last tests
 * cover the analysis as a whole: the ten-letter minimum, the flag that stops a repeated run, and
 * the derived figures.
 */
#include "AnalyzedPrimer.h"
#include "PalindromicPrimer.h"
#include "PTestDesignDocument.h"
#include "StructureAt.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/CalcDuplexStability.h"
#include "primer/HairpinLoopTable.h"
#include "primer/PCPrimer.h"
#include "primer/PStructure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast needs a list that holds nothing but PStructure records. The lengths are copied out, so
// the result stays valid when the primer was a temporary.
std::vector<int> PairedLengths(const RWSortedVector* list)
{
    std::vector<int> lengths;
    for (const RWCollectable* record : *list)
        lengths.push_back(static_cast<const PStructure*>(record)->GetPairedLength());
    return lengths;
}

TEST(HairpinSearch, FindsTheOneHairpinOfTheWorkedPrimer)
{
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    // In GGATCCGTTTTCGGATCCAA the first seven letters pair with CGGATCC at index 11 to 17, leaving
    // the four letters TTTT as the loop.
    ASSERT_EQ(primer.GetHairpins()->entries(), 1u);
    const PStructure& hairpin = StructureAt(primer.GetHairpins(), 0);
    EXPECT_EQ(hairpin.GetLoopSize(), 4);
    EXPECT_EQ(hairpin.GetPairedLength(), 7);
    EXPECT_EQ(hairpin.GetThreePrimeFlag(), 1);
    // Loop cost minus stem stability, minus 1.0 for a structure with the 3' flag: 4.5 - 14.37 -
    // 1.0 = -10.87.
    EXPECT_NEAR(hairpin.GetFreeEnergy(), 4.5f - CalcDuplexStability("GGATCCG", 298.15f) - 1.0f, 1e-5);
    EXPECT_NEAR(hairpin.GetFreeEnergy(), -10.87f, 0.01f);
    EXPECT_EQ(hairpin.GetLine1(), " TTGCCTAGG 5'");
    EXPECT_EQ(hairpin.GetLine2(), " TTCGGATCCAA 3'");
    EXPECT_EQ(hairpin.GetLine3(), "   |||||||");
    EXPECT_EQ(hairpin.GetLine4(), "|");
}

TEST(HairpinSearch, LoopsOverTwentyThreeArePricedAsTwentyThree)
{
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer("GGGGC" + std::string(30, 'A') + "GCCCC", document);
    const RWSortedVector* hairpins = primer.GetHairpins();
    // The stem is looked up by its five pairs, so the test does not depend on its place in the
    // list or on shorter stems beside it.
    const auto stem = std::find_if(hairpins->begin(), hairpins->end(), [](const RWCollectable* record) {
        return static_cast<const PStructure*>(record)->GetPairedLength() == 5;
    });
    // Must stop the test here, since the next line would otherwise dereference the end iterator.
    ASSERT_NE(stem, hairpins->end());
    const PStructure& hairpin = *static_cast<const PStructure*>(*stem);
    // The real loop is 30 letters, but the record holds the limited size, which also sets the 7.7
    // used as loop cost.
    EXPECT_EQ(hairpin.GetLoopSize(), 23);
    EXPECT_NEAR(hairpin.GetFreeEnergy(), 7.7f - CalcDuplexStability("GGGGC", 298.15f) - 1.0f, 1e-5);
}

TEST(HairpinSearch, ThreePairStemCountsOnlyNearTheThreePrimeEnd)
{
    const PTestDesignDocument document("");
    // GCA pairs with TGC around TTTT. With ten N behind it the same three-pair stem no longer
    // counts, while the four pairs of GCAG and CTGC still do at that distance.
    EXPECT_EQ(PairedLengths(AnalyzedPrimer("GCATTTTTGC", document).GetHairpins()), std::vector<int>{3});
    EXPECT_TRUE(AnalyzedPrimer("GCATTTTTGCNNNNNNNNNN", document).GetHairpins()->isEmpty());
    EXPECT_EQ(PairedLengths(AnalyzedPrimer("GCAGTTTTCTGCNNNNNNNNNN", document).GetHairpins()), std::vector<int>{4});
}

TEST(DimerSearch, FindsTheThreeDimersOfTheWorkedPrimerInOrder)
{
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    const RWSortedVector* dimers = primer.GetDimers();
    ASSERT_EQ(dimers->entries(), 3u);
    struct Expected {
        int pairs;
        int flag;
        float energy;
        const char* line1;
    };
    // Most stable first. The second and third dimers pair the same GGATCC, once near the 3' ends
    // and once at the 5' ends; the 3' flag alone makes the second 1.0 lower.
    const Expected expected[] = {
        {7, 0, -14.37f, "  5' GGATCCGTTTTCGGATCCAA 3'"},  // family B, offset 17
        {6, 1, -11.76f, "5' GGATCCGTTTTCGGATCCAA 3'"},    // family A, offset 10
        {6, 0, -10.76f, "              5' GGATCCGTTTTCGGATCCAA 3'"},  // family B, offset 5
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StructureAt(dimers, i).GetPairedLength(), expected[i].pairs);
        EXPECT_EQ(StructureAt(dimers, i).GetThreePrimeFlag(), expected[i].flag);
        EXPECT_NEAR(StructureAt(dimers, i).GetFreeEnergy(), expected[i].energy, 0.01f);
        EXPECT_EQ(StructureAt(dimers, i).GetLine1(), expected[i].line1);
        EXPECT_EQ(StructureAt(dimers, i).GetLine4(), " ");
    }
    EXPECT_EQ(StructureAt(dimers, 1).GetLine2(), "          3' AACCTAGGCTTTTGCCTAGG 5'");
    // The bars mark the run of six, and each @ a single pair apart from it: T over A at column 13
    // and A over T at column 22.
    EXPECT_EQ(StructureAt(dimers, 1).GetLine3(), "             @ |||||| @");
    EXPECT_EQ(StructureAt(dimers, 0).GetLine2(), "3' AACCTAGGCTTTTGCCTAGG 5'");
}

// The template is padded with N, which matches no primer letter.
class FalsePrimingTest : public testing::Test {
protected:
    static std::string Pad(int count) { return std::string(std::size_t(count), 'N'); }
    const std::string primer = "ACGTTGCAAGGCTTAGCATC";
};

TEST_F(FalsePrimingTest, SecondCopyOfThePrimerIsAWholeThreePrimeSite)
{
    const PTestDesignDocument document(Pad(4) + primer + Pad(6) + primer + Pad(3));
    // The first copy starts at index 4, the position given for the primer itself, so it is not
    // listed and only the copy at index 30 remains.
    const PCPrimer analyzed = AnalyzedPrimer(primer, document, 4);
    const RWSortedVector* sites = analyzed.GetFalsePrimingSites();
    ASSERT_EQ(sites->entries(), 1u);
    const PStructure& site = StructureAt(sites, 0);
    EXPECT_EQ(site.GetPairedLength(), 20);
    EXPECT_EQ(site.GetThreePrimeFlag(), 1);
    EXPECT_NEAR(site.GetFreeEnergy(), -CalcDuplexStability(primer, 298.15f) - 1.0f, 1e-5);
    // Template index 30 is base 31, index 49 base 50.
    EXPECT_EQ(site.GetLine1(), "       5' ACGTTGCAAGGCTTAGCATC 3'");
    // The primer anneals to the complement strand, so this row shows the complement of the copy,
    // with the base numbers of its two ends.
    EXPECT_EQ(site.GetLine2(), "3'  (31)  TGCAACGTTCCGAATCGTAG (50) 5'");
    EXPECT_EQ(site.GetLine3(), "          ||||||||||||||||||||");
    EXPECT_EQ(site.GetLine4(), " ");
}

TEST_F(FalsePrimingTest, SevenLettersCountOnlyAtTheThreePrimeEnd)
{
    // Both templates have 25 letters and keep seven matching letters where they would lie under
    // the whole primer: the last seven at index 13, or the first seven at index 5.
    const std::string threePrimeEnd = Pad(13) + primer.substr(13) + Pad(5);
    const std::string fivePrimeEnd = Pad(5) + primer.substr(0, 7) + Pad(13);
    const PTestDesignDocument threePrimeDocument(threePrimeEnd);
    // Position 100 lies beyond the template, so no site can be taken for the primer's own place.
    EXPECT_EQ(PairedLengths(AnalyzedPrimer(primer, threePrimeDocument, 100).GetFalsePrimingSites()),
              std::vector<int>{7});
    const PTestDesignDocument fivePrimeDocument(fivePrimeEnd);
    EXPECT_TRUE(AnalyzedPrimer(primer, fivePrimeDocument, 100).GetFalsePrimingSites()->isEmpty());
}

TEST_F(FalsePrimingTest, ReverseComplementSitesAndOwnOrientation)
{
    const std::string reverseComplement = "GATGCTAAGCCTTGCAACGT";
    const PTestDesignDocument document(Pad(12) + reverseComplement + Pad(2), -10);
    const PCPrimer both = AnalyzedPrimer(primer, document);
    ASSERT_EQ(both.GetFalsePrimingSites()->entries(), 1u);
    const PStructure& site = StructureAt(both.GetFalsePrimingSites(), 0);
    EXPECT_EQ(site.GetThreePrimeFlag(), 1);
    // Index 12 is base 3 and index 31 base 22 when the first base is -10.
    EXPECT_EQ(site.GetLine1(), "      3' CTACGATTCGGAACGTTGCA 5'");
    EXPECT_EQ(site.GetLine2(), "5'  (3)  GATGCTAAGCCTTGCAACGT (22) 3'");
    // The last argument limits the search to the primer's own orientation. The template holds only
    // the reverse complement, so nothing is found.
    EXPECT_TRUE(AnalyzedPrimer(primer, document, 0, 1, 1).GetFalsePrimingSites()->isEmpty());
    // An anti-sense primer compares only its reverse complement.
    const PCPrimer antisense(RWCString(std::string(primer.rbegin(), primer.rend())), 0, 0, 0, 0);
    PCPrimer ownOnly = antisense;
    ownOnly.Analyze(document, 1);
    EXPECT_EQ(ownOnly.GetFalsePrimingSites()->entries(), 1u);
}

TEST(PrimerAnalysis, PrimersUnderTenLettersGetEmptyListsAndNoFigures)
{
    // The template repeats the nine-letter primer three times, so the empty site list comes from
    // the primer's length and not from a lack of matches.
    const PTestDesignDocument document("GGATCCGTTGGATCCGTTGGATCCGTT");
    const PCPrimer primer = AnalyzedPrimer("GGATCCGTT", document);
    // A primer that is too short still counts as analysed; its figures keep their starting values.
    EXPECT_TRUE(primer.IsAnalyzed());
    EXPECT_TRUE(primer.GetHairpins()->isEmpty());
    EXPECT_TRUE(primer.GetDimers()->isEmpty());
    EXPECT_TRUE(primer.GetFalsePrimingSites()->isEmpty());
    EXPECT_EQ(primer.GetDegeneracy(), 1.0f);
    EXPECT_EQ(primer.GetRating(), 0);
    EXPECT_EQ(primer.GetReverseComplement(), "");
}

TEST(PrimerAnalysis, SecondAnalysisDoesNothingUntilTheFlagIsCleared)
{
    const std::string primer = "ACGTTGCAAGGCTTAGCATC";
    const PTestDesignDocument empty("");
    PCPrimer analyzed = AnalyzedPrimer(primer, empty);
    {
        // This document is the open one until the block ends, when its destructor brings back the
        // settings with the empty one. The copy at index 2 is not at the primer's own position, so
        // it counts as a site.
        const PTestDesignDocument withSite("NN" + primer);
        analyzed.Analyze(withSite, 0);
        // The flag is still set, so the new template is not looked at and the old empty list
        // stays.
        EXPECT_TRUE(analyzed.GetFalsePrimingSites()->isEmpty());
        analyzed.SetAnalyzed(0);
        analyzed.Analyze(withSite, 0);
        EXPECT_EQ(analyzed.GetFalsePrimingSites()->entries(), 1u);
    }
}

TEST(PrimerAnalysis, ComputesReverseComplementDegeneracyAndActivity)
{
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer("ACGTACGTACGTNRAC", document);
    // N and R have no plain complement here and each becomes an ampersand. They also give the
    // degeneracy below: 4 x 2 = 8.
    EXPECT_EQ(primer.GetReverseComplement(), "GT&&ACGTACGTACGT");
    EXPECT_EQ(primer.GetDegeneracy(), 8.0f);
    EXPECT_GT(primer.GetNmolesPerOD(), 0.0f);
    // Grams per mole times nanomoles gives nanograms, and 0.001 turns those into micrograms.
    EXPECT_NEAR(primer.GetMicrogramsPerOD(), primer.GetMolecularWeight() * primer.GetNmolesPerOD() * 0.001f, 1e-4);
}

}  // namespace
