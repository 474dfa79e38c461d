#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include "PTestDesignDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// A site as a failure shows it: start, orientation, end and run.
static void PrintTo(const PFalsePrimingHit& hit, std::ostream* out)
{
    *out << "{" << hit.start << (hit.reverseComplement ? ", reverse complement" : ", direct") << ", ends at "
         << int(hit.end) << ", run " << int(hit.run) << (hit.threePrime ? ", 3' end}" : "}");
}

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

// Pieces of a long primer (or of its reverse complement) laid at chosen starts of a template
// of N, each run of equal letters known by hand. No six letters of the primer recur in it or
// in its reverse complement, so no other run reaches six letters.
struct LaidPiece {
    int start;
    bool reverseComplement;
    int first;  // the primer places the piece covers
    int last;
};

std::string TemplateOfPieces(const PPrimerStrings& strings, const std::vector<LaidPiece>& pieces, int length)
{
    std::string text(std::size_t(length), 'N');
    for (const LaidPiece& piece : pieces) {
        const std::string_view letters = piece.reverseComplement ? strings.ReverseComplement() : strings.Paired();
        for (int k = piece.first; k <= piece.last; ++k)
            text[std::size_t(piece.start + k)] = letters[std::size_t(k)];
    }
    return text;
}

TEST(FalsePrimingScan, SitesOfPrimersOfSixtyFourToSeventyLettersComeInOrder)
{
    const std::string longest = "GGATCACAGTCTACACTGCTCACTCCAACCCCGGCCCCTGAGTCCGAGGAGAGGGTGCTTCAGAGTATGT";
    for (const int n : {64, 65, 70}) {
        SCOPED_TRACE(n);
        const PPrimerStrings strings(std::string_view(longest).substr(0, std::size_t(n)));
        const int ownStart = n + 60;
        const std::vector<LaidPiece> pieces = {
            {3, false, 10, 19},           // a run of 10 inside the primer
            {3, false, n - 9, n - 1},     // a run of 9 to the 3' end, at the same odd start
            {4, false, 0, 7},             // a run of 8, the shortest inside the primer
            {4, false, 28, 34},           // 7 inside: no site
            {41, true, 0, 6},             // 7 at the 3' end of the reverse complement
            {41, true, 8, 13},            // 6 of the reverse complement away from its 3' end: no site
            {41, false, 40, 49},
            {41, true, n - 10, n - 1},    // to the last place, which is not the 3' end
            {50, false, n - 5, n - 1},    // 5 at the 3' end: no site
            {ownStart, false, 0, n - 1},  // the primer's own place
        };
        const std::string text = TemplateOfPieces(strings, pieces, ownStart + n);
        const PPrimerTemplate primerTemplate(text, ComplementStrand(text));
        // By start, then by the place where the run ends.
        const std::vector<PFalsePrimingHit> expected = {
            {3, false, 20, 10, false}, {3, false, n, 9, true},      {4, false, 8, 8, false},
            {41, true, 7, 7, true},    {41, false, 50, 10, false}, {41, true, n, 10, false},
        };
        const PFalsePrimingScan scan(strings, ownStart, Orientations::both);
        EXPECT_EQ(scan.Find(primerTemplate), expected);
        EXPECT_EQ(scan.FindByFullScan(primerTemplate), expected);
        std::vector<PFalsePrimingHit> reversed(expected.rbegin(), expected.rend());
        PFalsePrimingScan::Sort(reversed);
        EXPECT_EQ(reversed, expected);
    }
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
