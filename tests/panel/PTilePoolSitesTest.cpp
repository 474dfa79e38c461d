#include "panel/PTilePoolSites.h"
#include "panel/PTileReference.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace {

constexpr int32_t kLongestAmplicon = 440;

std::string SeededLetters(std::size_t length)
{
    std::mt19937 engine(7u);
    std::string letters(length, 'A');
    for (char& letter : letters)
        letter = "ACGT"[engine() % 4];
    return letters;
}

class PTilePoolSitesTest : public ::testing::Test {
protected:
    PTilePoolSitesTest() : letters(SeededLetters(3000)) {}

    // The 20 bases from start, 0-based, as a left primer or, reverse complemented, a right one.
    std::string Left(int32_t start) const { return letters.substr(std::size_t(start), 20); }
    std::string Right(int32_t start) const { return PSequenceAlphabet::ReverseComplement(Left(start)); }
    // The amplicon of the left primer at one start and the right primer at the other.
    PTilePoolSites::Pair PairOf(int32_t left, int32_t right) const
    {
        return {Left(left), Right(right), left, right + 20};
    }

    std::string letters;
};

// Pool 1 holds the amplicon of the primers at 100 and 480 (400 bases). A product is a
// plus-strand site and a minus-strand site facing it, shorter than the longest amplicon: the
// candidates below each make one with a primer of the pool or none, whichever primer of theirs
// stands where; pool 2 holds nothing, so each fits there. The far primers (2500, 2800) make
// nothing with anything.
TEST_F(PTilePoolSitesTest, APairFitsOnlyWhereItMakesNoProductShorterThanTheLongestAmplicon)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 2, kLongestAmplicon);
    sites.Add(1, PairOf(100, 480));
    struct Case {
        const char* what;
        PTilePoolSites::Pair pair;
        bool fits;
    };
    const std::vector<Case> cases{
        {"left primer facing the pool's right", PairOf(130, 2800), false},
        {"right primer faced by the pool's left", PairOf(2500, 450), false},
        // From 100 to the end of the site at 519: 439 bases, one under the longest amplicon.
        {"product one base shorter than the longest amplicon", PairOf(2500, 519), false},
        {"product as long as the longest amplicon", PairOf(2500, 520), true},
        // A site facing another from the same base makes a product as long as the primers.
        {"left primer on the pool's right one's site", PairOf(480, 2800), false},
        // One of a pool's amplicons on another's bases would anneal within it, primer on primer too.
        {"left primer a base past the pool's right one's start", PairOf(481, 2800), false},
        {"left primer on the pool's amplicon's last base", PairOf(499, 2800), false},
        {"left primer from the pool's amplicon's end", PairOf(500, 2800), true},
        {"right primer on the pool's left one's site", PairOf(2500, 100), false},
        {"right primer a base before the pool's left one", PairOf(2500, 99), true},
        {"the pool's own amplicon again", PairOf(100, 480), false},
        {"primers of the pool's own amplicon, each with another", PairOf(100, 2800), false},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(sites.Fits(1, one.pair), one.fits) << one.what;
        EXPECT_TRUE(sites.Fits(2, one.pair)) << one.what;
    }
}

// A primer alone is judged against the pool as a pair's primers are; one too short to be looked
// up may fit until its pair is judged, when its sites are found.
TEST_F(PTilePoolSitesTest, APrimerMayFitUnlessItMakesAProductWithThePool)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 2, kLongestAmplicon);
    sites.Add(1, PairOf(100, 480));
    struct Case {
        const char* what;
        std::string primer;
        bool mayFit;
    };
    const std::vector<Case> cases{
        {"left primer facing the pool's right", Left(130), false},
        {"left primer on the pool's right one's site", Left(480), false},
        {"left primer a base past the pool's right one", Left(481), true},
        {"right primer faced by the pool's left", Right(450), false},
        // From 100 to the end of the site at 519: 439 bases; to 520 as long as the longest.
        {"right primer one base short of the longest product", Right(519), false},
        {"right primer as far as the longest product", Right(520), true},
        {"right primer a base before the pool's left one", Right(99), true},
        {"short left primer facing the pool's right", letters.substr(130, 10), true},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(sites.MayFit(1, one.primer), one.mayFit) << one.what;
        EXPECT_TRUE(sites.MayFit(2, one.primer)) << one.what;
    }
    EXPECT_FALSE(sites.Fits(1, {letters.substr(130, 10), Right(2800), 130, 2820}));
}

// Pool 1 holds the amplicon of the primers at 100 and 480, one on 1000-1400 whose left primer
// is the 20 bases at 2000 (a stray site, off its own amplicon) and one on 600-1000 whose right
// primer anneals on 2950-2970 (a stray site of a right primer). A primer's products are put down
// to the amplicons whose stray sites make them; where an amplicon's own site makes one, to none,
// as only moving that amplicon would clear it. Asked for all its makers, the primer names the
// amplicons whose sites, their own too, make one.
TEST_F(PTilePoolSitesTest, AProductIsPutDownToTheAmpliconsWhoseStraySitesMakeIt)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 2, kLongestAmplicon);
    sites.Add(1, PairOf(100, 480));
    sites.Add(1, {Left(2000), Right(1380), 1000, 1400});
    sites.Add(1, {Left(600), Right(2950), 600, 1000});
    using Owners = std::vector<PTilePoolSites::Owner>;
    struct Case {
        const char* what;
        std::string primer;
        std::optional<Owners> strayMakers;
        Owners makers;
    };
    const std::vector<Case> cases{
        {"right primer faced by the stray site", Right(2300), Owners{{1000, 1400}}, Owners{{1000, 1400}}},
        // From 2000 to the end of the site at 2439: 439 bases, one under the longest amplicon.
        {"right primer one base short of the longest product", Right(2419), Owners{{1000, 1400}},
         Owners{{1000, 1400}}},
        {"right primer as far as the longest product", Right(2420), Owners{}, Owners{}},
        {"right primer faced by the pool's own left", Right(450), std::nullopt, Owners{{100, 500}}},
        {"left primer facing the pool's own right", Left(1200), std::nullopt, Owners{{1000, 1400}}},
        {"left primer facing nothing", Left(2500), Owners{}, Owners{}},
        {"left primer faced by a right primer's stray site", Left(2700), Owners{{600, 1000}}, Owners{{600, 1000}}},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(sites.StrayProductMakers(1, one.primer), one.strayMakers) << one.what;
        EXPECT_EQ(sites.StrayProductMakers(2, one.primer), Owners{}) << one.what;
        EXPECT_EQ(sites.ProductMakers(1, one.primer), one.makers) << one.what;
        EXPECT_EQ(sites.ProductMakers(2, one.primer), Owners{}) << one.what;
    }
    EXPECT_TRUE(sites.MakeProductTogether(Left(2000), Right(2300)));
    EXPECT_TRUE(sites.MakeProductTogether(Right(2300), Left(2000)));
    EXPECT_TRUE(sites.MakeProductTogether(Left(2000), Right(2419)));
    EXPECT_FALSE(sites.MakeProductTogether(Left(2000), Right(2420)));
    EXPECT_FALSE(sites.MakeProductTogether(Right(2300), Left(2301)));
    EXPECT_FALSE(sites.MakeProductTogether(Left(130), Left(2000)));
}

// A right primer at 450 is faced by the left sites of two of the pool's amplicons, 100-500's own
// (a product of 370 bases) and 300-800's (170 bases): both are its makers, each once.
TEST_F(PTilePoolSitesTest, APrimerFacedByTwoAmpliconsSitesNamesBothAsItsMakers)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 2, kLongestAmplicon);
    sites.Add(1, PairOf(100, 480));
    sites.Add(1, PairOf(300, 780));
    std::vector<PTilePoolSites::Owner> makers = sites.ProductMakers(1, Right(450));
    std::sort(makers.begin(), makers.end(), [](const auto& left, const auto& right) { return left.start < right.start; });
    EXPECT_EQ(makers, (std::vector<PTilePoolSites::Owner>{{100, 500}, {300, 800}}));
}

// A pair removed from the pool takes only its own sites: a primer two amplicons of the pool
// share keeps its sites while the other holds it, and the amplicon that stays keeps its
// products.
// An amplicon removed from its pool no longer keeps its bases from the pool's next ones, and one
// removed beside another starting at the same base leaves that one's bases kept.
TEST_F(PTilePoolSitesTest, ARemovedAmpliconTakesOnlyItsOwnBasesFromThePool)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 1, kLongestAmplicon);
    // Its left primer on the last base of the amplicon 100-500, clear of its sites.
    const PTilePoolSites::Pair onTheLastBase = PairOf(499, 2800);
    sites.Add(1, PairOf(100, 480));
    sites.Remove(1, PairOf(100, 480));
    EXPECT_TRUE(sites.Fits(1, onTheLastBase));
    sites.Add(1, PairOf(100, 480));
    sites.Add(1, PairOf(100, 380));
    sites.Remove(1, PairOf(100, 380));
    EXPECT_FALSE(sites.Fits(1, onTheLastBase));
}

TEST_F(PTilePoolSitesTest, ARemovedPairTakesOnlyItsOwnSitesFromThePool)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 1, kLongestAmplicon);
    sites.Add(1, PairOf(100, 480));
    sites.Add(1, PairOf(1000, 1380));
    sites.Add(1, PairOf(1000, 1390));
    // Faces the right primer at 1380, and the left one at 1000 which two amplicons share.
    const PTilePoolSites::Pair facingTheShared = PairOf(2500, 1350);
    const PTilePoolSites::Pair facingTheFirst = PairOf(130, 2800);
    sites.Remove(1, PairOf(1000, 1390));
    EXPECT_FALSE(sites.Fits(1, facingTheShared));
    EXPECT_FALSE(sites.Fits(1, PairOf(1030, 2800)));
    sites.Remove(1, PairOf(1000, 1380));
    EXPECT_TRUE(sites.Fits(1, facingTheShared));
    EXPECT_TRUE(sites.Fits(1, PairOf(1030, 2800)));
    EXPECT_FALSE(sites.Fits(1, facingTheFirst));
}

// Alone, a pair makes its own amplicon, which is no stray product; a primer that anneals on
// both strands close enough makes one with itself, and a pair of primers that face each other
// at other places than the amplicon's makes one too.
TEST_F(PTilePoolSitesTest, APairAloneMakesNoProductButItsAmplicon)
{
    const std::string primer = Left(700);
    letters.replace(900, 20, PSequenceAlphabet::ReverseComplement(primer));
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 1, kLongestAmplicon);
    EXPECT_TRUE(sites.Fits(1, PairOf(100, 480)));
    // The same primers said to make an amplicon a base longer: theirs is then a stray product.
    EXPECT_FALSE(sites.Fits(1, {Left(100), Right(480), 100, 501}));
    EXPECT_FALSE(sites.Fits(1, {primer, Right(2800), 700, 2820}));
    EXPECT_FALSE(sites.Fits(1, {Right(2800), primer, 700, 2820}));
}

// The sites are those of the in-silico PCR: up to three mismatches, none among the last two
// bases of the 3' end. A right primer reads its site's first bases at its 3' end.
TEST_F(PTilePoolSitesTest, SitesFollowTheInSilicoPcrsMismatchRules)
{
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 1, kLongestAmplicon);
    sites.Add(1, PairOf(100, 2800));
    const auto changed = [](std::string primer, std::vector<std::size_t> places) {
        for (const std::size_t place : places)
            primer[place] = primer[place] == 'A' ? 'C' : 'A';
        return primer;
    };
    const std::string right = Right(300);
    struct Case {
        const char* what;
        std::string right;
        bool fits;
    };
    const std::vector<Case> cases{
        {"exact", right, false},
        {"three mismatches at the 5' end", changed(right, {0, 1, 2}), false},
        {"three mismatches spread, the third base from the 3' end", changed(right, {0, 9, 17}), false},
        {"four mismatches", changed(right, {0, 1, 2, 3}), true},
        {"a mismatch at the next-to-last base", changed(right, {18}), true},
        {"a mismatch at the last base", changed(right, {19}), true},
    };
    for (const Case& one : cases)
        EXPECT_EQ(sites.Fits(1, {Left(1500), one.right, 1500, 320}), one.fits) << one.what;
}

// A primer that anneals again further along keeps the pool's later amplicons off the bases
// around that site; one that anneals again only before its amplicon does not.
TEST_F(PTilePoolSitesTest, APairLeavesAheadClearOnlyWithoutSitesFurtherAlong)
{
    letters.replace(2000, 20, letters.substr(700, 20));
    letters.replace(100, 20, letters.substr(1200, 20));
    letters.replace(2700, 20, letters.substr(1500, 20));
    const PTileReference reference("seeded", letters);
    PTilePoolSites sites(reference, 1, kLongestAmplicon);
    EXPECT_TRUE(sites.LeavesAheadClear(PairOf(300, 650)));
    EXPECT_FALSE(sites.LeavesAheadClear(PairOf(700, 1050)));
    EXPECT_TRUE(sites.LeavesAheadClear(PairOf(1200, 1550)));
    EXPECT_FALSE(sites.LeavesAheadClear(PairOf(1100, 1500)));
}

}  // namespace
