#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include "PTestDesignDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Orientations = PFalsePrimingScan::Orientations;

std::string RandomBases(std::mt19937& random, std::size_t length, const char* alphabet = "ACGT")
{
    const std::string letters = alphabet;
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string text(length, 'A');
    for (char& letter : text)
        letter = letters[pick(random)];
    return text;
}

std::string Repeat(const std::string& unit, std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += unit;
    return text.substr(0, length);
}

// The indexed scan must give the plain scan's sites, in its order, and so
// the same records.
void ExpectSameSites(const std::string& text, const std::string& primer, int position)
{
    SCOPED_TRACE("primer " + primer);
    const PPrimerTemplate primerTemplate(text, ComplementStrand(text));
    const PPrimerStrings strings(primer);
    const PStructureSearch search(strings, 298.15f);
    for (Orientations orientations :
         {Orientations::both, Orientations::directOnly, Orientations::reverseComplementOnly}) {
        const PFalsePrimingScan scan(strings, position, orientations);
        const std::vector<PFalsePrimingHit> reference = scan.FindByFullScan(primerTemplate);
        const std::vector<PFalsePrimingHit> indexed = scan.Find(primerTemplate);
        ASSERT_EQ(indexed, reference);
        // What the rating reads, found without records, is the least energy of the records.
        std::optional<float> least;
        for (const float energy : search.FalsePrimingEnergies(reference))
            if (!least || energy < *least)
                least = energy;
        EXPECT_EQ(search.MostStableSite(indexed), least);
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const auto expected = search.MakeFalsePrimingSite(reference[i], primerTemplate, -7);
            const auto found = search.MakeFalsePrimingSite(indexed[i], primerTemplate, -7);
            EXPECT_EQ(found->GetFreeEnergy(), expected->GetFreeEnergy());
            EXPECT_EQ(found->GetLine1(), expected->GetLine1());
            EXPECT_EQ(found->GetLine2(), expected->GetLine2());
            EXPECT_EQ(found->GetLine3(), expected->GetLine3());
        }
    }
}

// Primers cut from the template (so that sites exist), their reverse
// complements, and random ones.
void ExpectSameSitesForPrimersOf(const std::string& text, std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> length(10, 30);
    for (int i = 0; i < count; ++i) {
        const int n = length(random);
        std::uniform_int_distribution<int> start(0, int(text.size()) - n);
        const int position = start(random);
        std::string primer = text.substr(std::size_t(position), std::size_t(n));
        ExpectSameSites(text, primer, position);
        const std::string complement = ComplementStrand(primer);
        ExpectSameSites(text, std::string(complement.rbegin(), complement.rend()), position);
        ExpectSameSites(text, RandomBases(random, std::size_t(n)), -1);
    }
}

TEST(FalsePrimingScan, IndexedScanEqualsPlainScanOnRandomTemplates)
{
    std::mt19937 random(7);
    for (std::size_t length : {5u, 25u, 400u, 3000u})
        ExpectSameSitesForPrimersOf(RandomBases(random, std::max<std::size_t>(length, 31)), random, 20);
    // Few letters make long runs common.
    ExpectSameSitesForPrimersOf(RandomBases(random, 2000, "AT"), random, 20);
}

TEST(FalsePrimingScan, IndexedScanEqualsPlainScanOnRepetitiveTemplates)
{
    std::mt19937 random(11);
    for (const std::string& text : {std::string(500, 'A'), Repeat("CA", 600), Repeat("ACGTTGCAT", 700),
                                    std::string(200, 'G') + Repeat("AAT", 300) + std::string(200, 'C')}) {
        ExpectSameSitesForPrimersOf(text, random, 10);
        ExpectSameSites(text, std::string(20, 'A'), 3);
        ExpectSameSites(text, std::string(20, 'T'), 3);
    }
}

TEST(FalsePrimingScan, IndexedScanEqualsPlainScanWithOddLetters)
{
    std::mt19937 random(13);
    const std::string mixed = RandomBases(random, 1500, "ACGTN-acgt");
    ExpectSameSitesForPrimersOf(mixed, random, 20);
    // A template holding the fillers of the primer strings is scanned whole.
    std::string filled = RandomBases(random, 800);
    filled.replace(100, 20, "ACGT*&GGCCATATGC*&AA");
    ExpectSameSites(filled, "ACGTNYGGCCATATGCNRAA", -1);
    ExpectSameSites(filled, "TTRNGCATATGGCCRNACGT", -1);
    ExpectSameSitesForPrimersOf(filled, random, 10);
}

TEST(FalsePrimingScan, TemplateShorterThanThePrimerHasNoSites)
{
    const PPrimerTemplate primerTemplate("ACGTACGTA", ComplementStrand("ACGTACGTA"));
    const PPrimerStrings strings("ACGTACGTAC");
    const PFalsePrimingScan scan(strings, -1, Orientations::both);
    EXPECT_TRUE(scan.Find(primerTemplate).empty());
    EXPECT_TRUE(scan.FindByFullScan(primerTemplate).empty());
}

TEST(FalsePrimingScan, TemplateStrandsMustBeEquallyLong)
{
    EXPECT_THROW(PPrimerTemplate("ACGT", "TGC"), std::invalid_argument);
}

}  // namespace
