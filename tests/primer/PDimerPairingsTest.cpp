#include "primer/CalcDuplexStability.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kelvin = 298.15f;

struct Run {
    int end;
    int length;
    bool threePrime;
};

// The dimer scan letter by letter: the first run of pairing places that
// is four long, or three long near a 3' end. The 3' family pairs place a
// with n - 1 + offset - a, the 5' family place x with offset - x.
std::optional<Run> FirstRun(const PPrimerStrings& strings, int offset, bool threePrimeFamily)
{
    const int n = strings.Length();
    const int first = threePrimeFamily ? offset : 0;
    const int last = threePrimeFamily ? n : offset + 1;
    int run = 0;
    for (int a = first; a <= last; ++a) {
        const int c = threePrimeFamily ? n - 1 + offset - a : offset - a;
        const bool pairs = a < last && strings.Pairs(std::size_t(a), std::size_t(c));
        const int ended = run;
        run = pairs ? run + 1 : 0;
        if (pairs || ended < 3)
            continue;
        const bool threePrime =
            (threePrimeFamily ? a >= n - 3 : a >= n - 3 && a <= n - 2) || c >= n - 6;
        if (ended >= 4 || threePrime)
            return Run{a, ended, threePrime};
    }
    return std::nullopt;
}

void ExpectDimer(const PStructure* found, const std::optional<Run>& expected, const std::string& primer,
                 int firstMarkColumn)
{
    ASSERT_EQ(found != nullptr, expected.has_value());
    if (!expected)
        return;
    const int first = expected->end - expected->length;
    EXPECT_EQ(found->GetPairedLength(), expected->length);
    EXPECT_EQ(found->GetThreePrimeFlag(), expected->threePrime ? 1 : 0);
    EXPECT_EQ(found->GetFreeEnergy(),
              -CalcDuplexStability(primer.substr(std::size_t(first), std::size_t(expected->length)), kelvin) -
                  (expected->threePrime ? PStructureSearch::threePrimePenalty : 0.0f));
    EXPECT_EQ(found->GetLine3().str().find('|'), std::size_t(firstMarkColumn + first));
}

// The dimers come by offset, the 3' family's before the 5' family's.
void ExpectDimersOf(const std::string& primer)
{
    SCOPED_TRACE("primer " + primer);
    const PPrimerStrings strings(primer);
    const PStructureSearch search(strings, kelvin);
    std::vector<std::unique_ptr<PStructure>> hairpins;
    std::vector<std::unique_ptr<PStructure>> dimers;
    search.FindOwnStructures(hairpins, dimers);
    const int n = strings.Length();
    std::size_t found = 0;
    const auto expect = [&](int offset, bool threePrimeFamily) {
        const std::optional<Run> expected = FirstRun(strings, offset, threePrimeFamily);
        if (!expected)
            return;
        ASSERT_LT(found, dimers.size()) << "offset " << offset;
        ExpectDimer(dimers[found++].get(), expected, primer, threePrimeFamily ? 3 : n - offset + 2);
    };
    for (int offset = 0; offset < n; ++offset) {
        if (offset <= n - 3)
            expect(offset, true);
        if (offset >= 3 && offset <= n - 2)
            expect(offset, false);
    }
    EXPECT_EQ(found, dimers.size());
    // The most stable of each kind, found without records, is the least energy of the records.
    const PStructureSearch::MostStable mostStable = search.FindMostStableOwnStructures();
    const auto least = [](const std::vector<std::unique_ptr<PStructure>>& records) {
        std::optional<float> lowest;
        for (const auto& record : records)
            if (!lowest || record->GetFreeEnergy() < *lowest)
                lowest = record->GetFreeEnergy();
        return lowest;
    };
    EXPECT_EQ(mostStable.dimer, least(dimers));
    EXPECT_EQ(mostStable.hairpin, least(hairpins));
}

std::string RandomLetters(std::mt19937& random, std::size_t length, const std::string& letters)
{
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string text(length, 'A');
    for (char& letter : text)
        letter = letters[pick(random)];
    return text;
}

// The dimer search steps from run to run of pairing places held as bits:
// it must find the runs the letter-by-letter scan finds, up to 70 letters.
TEST(DimerPairings, RunsEqualTheLetterByLetterScan)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<std::size_t> length(10, 70);
    for (const char* letters : {"ACGT", "AT", "GC", "ACGTN", "ACGTRY"})
        for (int i = 0; i < 60; ++i)
            ExpectDimersOf(RandomLetters(random, length(random), letters));
    for (const std::string& primer : {std::string("GGATCCGTTTTCGGATCCAA"), std::string(70, 'A'),
                                     std::string(35, 'A') + std::string(35, 'T'), std::string("ACGT") + "ACGTACGTAC"})
        ExpectDimersOf(primer);
}

}  // namespace
