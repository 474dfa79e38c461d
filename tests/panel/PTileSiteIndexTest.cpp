#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"
#include "panel/PTileSiteIndex.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Primers of 18 to 24 bases taken from a seeded sequence, each planted again elsewhere on
// either strand with 0 to 4 changed bases anywhere, some at the 3' end, and a few letters of
// the sequence made N: the sites looked up are those the in-silico PCR's pass over the sequence
// finds.
TEST(PTileSiteIndex, FindsTheSitesTheInSilicoPcrFinds)
{
    std::mt19937 engine(99u);
    std::string letters(30000, 'A');
    for (char& letter : letters)
        letter = "ACGT"[engine() % 4];
    std::vector<std::string> primers;
    for (int i = 0; i < 60; ++i) {
        const std::size_t length = 18 + engine() % 7;
        std::string primer = letters.substr(std::size_t(engine() % 14000), length);
        std::string copy = primer;
        for (std::size_t changes = engine() % 5; changes > 0; --changes) {
            char& base = copy[engine() % length];
            base = base == 'A' ? 'T' : 'A';
        }
        if (engine() % 2 == 0)
            copy = PSequenceAlphabet::ReverseComplement(copy);
        letters.replace(15000 + std::size_t(i) * 240, length, copy);
        primers.push_back(primer);
    }
    for (int i = 0; i < 300; ++i)
        letters[engine() % letters.size()] = 'N';
    PBackgroundIndex index;
    index.BeginRecord("seeded");
    for (const char letter : letters)
        index.AddLetter(letter);
    index.EndRecord();
    const POffTargetLimits limits;
    const std::vector<POffTargetFinder::StrandStarts> scanned = POffTargetFinder(index, limits).SiteStarts(primers);
    const PTileSiteIndex sites(letters, limits);
    int planted = 0;
    for (std::size_t p = 0; p < primers.size(); ++p) {
        ASSERT_TRUE(sites.CanLookUp(primers[p]));
        const PTileSiteIndex::Sites found = sites.LookUp(primers[p]);
        EXPECT_EQ(std::vector<std::uint64_t>(found.plus.begin(), found.plus.end()), scanned[p].plus) << primers[p];
        EXPECT_EQ(std::vector<std::uint64_t>(found.minus.begin(), found.minus.end()), scanned[p].minus) << primers[p];
        planted += int(found.plus.size() + found.minus.size()) > 1;
    }
    // Most copies anneal, some do not.
    EXPECT_GT(planted, 20);
    EXPECT_LT(planted, 60);
}

// With three mismatches allowed a primer is cut in two pieces of a word each at least.
TEST(PTileSiteIndex, LooksUpPrimersOfTwoWordsAndMore)
{
    const PTileSiteIndex sites(std::string(100, 'A'), POffTargetLimits{});
    EXPECT_TRUE(sites.CanLookUp(std::string(2 * PTileSiteIndex::kWord, 'A')));
    EXPECT_FALSE(sites.CanLookUp(std::string(2 * PTileSiteIndex::kWord - 1, 'A')));
    EXPECT_TRUE(sites.LookUp("ACGTRACGTACGTACGTACGT").plus.empty());
}

// A site that ends on the reference's last base, with two mismatches near the primer's 5' end, is
// found: only the word at its 3' end can find it, and the last words are indexed too.
TEST(PTileSiteIndex, FindsSitesThatEndOnTheLastBase)
{
    std::mt19937 engine(5u);
    std::string letters(200, 'A');
    for (char& letter : letters)
        letter = "ACGT"[engine() % 4];
    const std::string last = letters.substr(180, 20);
    for (const std::size_t at : {181u, 184u})
        letters[at] = letters[at] == 'A' ? 'T' : 'A';
    const PTileSiteIndex sites(letters, POffTargetLimits{});
    EXPECT_EQ(sites.LookUp(last).plus, std::vector<int64_t>{180});
}

}  // namespace
