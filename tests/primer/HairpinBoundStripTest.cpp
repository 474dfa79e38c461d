#include "primer/HairpinBound.h"
#include "primer/HairpinBoundStrip.h"
#include "support/SeededBases.h"
#include "support/UnifiedReaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A strand of the stretches that fold most beside random ones: stems around loops of 3 to 40
// bases, self-complementary halves, short repeats, GC- and AT-rich runs, some in lower case.
std::string StrandOfKinds(std::mt19937& random, int length)
{
    std::string strand;
    while (int(strand.size()) < length) {
        std::string piece;
        switch (random() % 6) {
        case 0: piece = BasesFrom(random, 5 + int(random() % 30)); break;
        case 1: {
            const std::string stem = BasesFrom(random, 3 + int(random() % 10));
            piece = stem + BasesFrom(random, 3 + int(random() % 38)) + PairedStrandOf(stem);
            break;
        }
        case 2: {
            const std::string half = BasesFrom(random, 4 + int(random() % 12));
            piece = half + PairedStrandOf(half);
            break;
        }
        case 3: {
            const std::string unit = BasesFrom(random, 2 + int(random() % 3));
            for (int copies = 3 + int(random() % 6); copies > 0; --copies)
                piece += unit;
            break;
        }
        case 4: piece = BasesFrom(random, 8 + int(random() % 20), "GGCCGCA"); break;
        default: piece = BasesFrom(random, 8 + int(random() % 20), "AATTATG"); break;
        }
        if (random() % 5 == 0)
            std::transform(piece.begin(), piece.end(), piece.begin(),
                           [](char letter) { return char(std::tolower(static_cast<unsigned char>(letter))); });
        strand += piece;
    }
    strand.resize(std::size_t(length));
    return strand;
}

using Windows = std::vector<std::pair<int, int>>;  // start, length

// As a search asks: starts going up a few bases at a time, lengths between shortest and longest.
Windows RisingWindows(std::mt19937& random, int strandLength, int shortest, int longest)
{
    Windows windows;
    for (int start = 0;;) {
        const int length = shortest + int(random() % unsigned(longest - shortest + 1));
        if (start + length > strandLength)
            return windows;
        windows.emplace_back(start, length);
        start += int(random() % 4);
        // Now and then a gap the stretch cannot grow over.
        if (random() % 40 == 0)
            start += longest + int(random() % 30);
    }
}

// Any order: windows that lie inside the stretch, touch it at either side, overlap it or lie apart.
Windows ScatteredWindows(std::mt19937& random, int strandLength, int longest, int count)
{
    Windows windows;
    for (int k = 0; k < count; ++k) {
        const int length = 1 + int(random() % unsigned(longest));
        windows.emplace_back(int(random() % unsigned(strandLength - length + 1)), length);
    }
    return windows;
}

void ExpectSameAsEachWindowAlone(const AnalysisConditions& conditions, const std::string& strand, int longest,
                                 const Windows& windows)
{
    auto bound = std::make_shared<HairpinBound>(conditions);
    HairpinBound alone(conditions);
    HairpinBoundStrip strip(bound, strand, longest);
    for (const auto& [start, length] : windows)
        ASSERT_EQ(strip.Of(start, length), alone.Of(std::string_view(strand).substr(std::size_t(start), std::size_t(length))))
            << strand.substr(std::size_t(start), std::size_t(length)) << " at " << start;
}

}  // namespace

// The strip's bound of a window is the bound of the window's bases alone, to the bit, however the
// windows are asked for: going up as a search asks, going down, and scattered.
TEST(HairpinBoundStrip, GivesEachWindowTheBoundOfItsBasesAlone)
{
    std::mt19937 random(4);
    for (const AnalysisConditions& conditions :
         {UnifiedReaction(50, 1.5, 0.8, 37), UnifiedReaction(10, 0, 0, 25), UnifiedReaction(1000, 10, 2, 60)}) {
        for (int round = 0; round < 6; ++round) {
            const std::string strand = StrandOfKinds(random, 1500);
            const int longest = round % 2 == 0 ? 24 : 60;
            Windows rising = RisingWindows(random, int(strand.size()), longest - 6, longest);
            ExpectSameAsEachWindowAlone(conditions, strand, longest, rising);
            std::reverse(rising.begin(), rising.end());
            ExpectSameAsEachWindowAlone(conditions, strand, longest, rising);
            ExpectSameAsEachWindowAlone(conditions, strand, longest,
                                        ScatteredWindows(random, int(strand.size()), longest, 600));
        }
    }
}

// The stretch's edges: a window that touches it at either side grows it, one a base apart starts it
// anew, one inside reads it, and the shortest windows fold nothing.
TEST(HairpinBoundStrip, GrowsOnlyOverTheBasesOfTheWindowsAsked)
{
    std::mt19937 random(12);
    const std::string strand = StrandOfKinds(random, 300);
    const Windows windows = {{100, 24}, {124, 20}, {80, 20}, {40, 39}, {150, 24}, {143, 24}, {60, 24},
                             {200, 5},  {205, 4},  {0, 1},   {299, 1}, {276, 24}, {101, 22}, {196, 24}};
    ExpectSameAsEachWindowAlone(UnifiedReaction(50, 1.5, 0.8, 37), strand, 39, windows);
}

// Windows rising over a stretch of strand, then those of its start again; the same falling, then
// those of its end again. The stretch is made anew where it would pass its longest, so that windows
// asked again are not read from pairs since made at the same places for the bases beyond. The reaches
// lie a factor two apart, so that whatever the longest stretch, one passes it by less than itself.
TEST(HairpinBoundStrip, StartsAnewPastItsLongestStretch)
{
    std::mt19937 random(30);
    const std::string strand = StrandOfKinds(random, 5000);
    for (const int reach : {200, 400, 800, 1600, 3200, 5000}) {
        Windows windows;
        for (int start = 0; start + 24 <= reach; start += 2)
            windows.emplace_back(start, 18 + start % 7);
        const Windows firstOnes(windows.begin(), windows.begin() + 50);
        Windows again = windows;
        again.insert(again.end(), firstOnes.begin(), firstOnes.end());
        ExpectSameAsEachWindowAlone(UnifiedReaction(50, 1.5, 0.8, 37), strand, 24, again);
        std::reverse(windows.begin(), windows.end());
        const Windows lastOnes(windows.begin(), windows.begin() + 50);
        windows.insert(windows.end(), lastOnes.begin(), lastOnes.end());
        ExpectSameAsEachWindowAlone(UnifiedReaction(50, 1.5, 0.8, 37), strand, 24, windows);
    }
}

// Without ions nothing folds, in the strip as alone.
TEST(HairpinBoundStrip, ClearsEveryWindowWithoutIons)
{
    const std::string strand = "GGGGGGAAAACCCCCCTTTTGGGGGGAAAACCCCCC";
    HairpinBoundStrip strip(std::make_shared<HairpinBound>(UnifiedReaction(0, 0, 0, 37)), strand, 36);
    EXPECT_GT(strip.Of(0, 36), 1e6);
    EXPECT_GT(strip.Of(0, 16), 1e6);
}
